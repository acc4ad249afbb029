#include "platform/plt_System.h"

#include "platform/plt_Services.h"
#include "platform/plt_Version.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>

namespace plt {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int sig) {
    g_stopSignal = sig;
    // A second one ends the process at once, as if nothing caught it.
    std::signal(sig, SIG_DFL);
}

} // namespace

// A file-size limit reached while saving makes write() fail with EFBIG,
// which the save reports ("cannot write ..."), instead of killing the game.
void ignoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void catchStopSignals() {
    g_stopSignal = 0;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

int stopSignal() {
    return g_stopSignal;
}

bool initSystem(std::string& error) {
    ignoreFileSizeLimitSignal();
    // The window's class is the application id, so a desktop matches the
    // window to its menu entry and icon (X11's WM_CLASS, Wayland's app id).
    // A value already in the environment is the player's and is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", appId(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId(), 0);
    if (SDL_Init(SDL_INIT_TIMER) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool initHeadless(std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // SDL's own handlers turn SIGINT and SIGTERM into a quit event that the
    // runner, reading its input from a script, never sees.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ignoreFileSizeLimitSignal();
    services().headless = true;
    if (SDL_Init(SDL_INIT_TIMER) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void shutdownSystem() {
    SDL_Quit();
}

unsigned tickCount() {
    return SDL_GetTicks();
}

} // namespace plt
