#include "platform/plt_System.h"

#include "platform/plt_Services.h"
#include "platform/plt_Version.h"

#include <SDL.h>

#include <cstdlib>

namespace plt {

bool initSystem(std::string& error) {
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
