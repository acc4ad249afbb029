#include "platform/plt_System.h"

#include "platform/plt_Services.h"

#include <SDL.h>

namespace plt {

bool initSystem(std::string& error) {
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

void shutdownSystem() { SDL_Quit(); }

unsigned tickCount() { return SDL_GetTicks(); }

} // namespace plt
