// Start-up time of the real game, timed from outside: preloaded into it,
// this ends the process as soon as its first frame has been shown, so that a
// whole-command timer measures process start to first drawn frame.
//
//   LD_PRELOAD=build/libbench_first_frame_exit.so DISPLAY=:9 build/gloamby
//
// It needs nothing of the game's and works on any build that draws through
// SDL's renderer.
#include <dlfcn.h>
#include <unistd.h>

extern "C" void SDL_RenderPresent(void* renderer) {
    using Present = void (*)(void*);
    auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (present) present(renderer);
    _exit(0);
}
