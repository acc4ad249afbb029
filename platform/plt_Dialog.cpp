#include "platform/plt_Dialog.h"

#include "platform/plt_Services.h"

#include <SDL.h>

#include <cstdio>

namespace plt {

void reportFatal(const std::string& title, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    if (!services().headless && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
    }
}

} // namespace plt
