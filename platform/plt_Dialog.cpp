#include "platform/plt_Dialog.h"

#include "platform/plt_Services.h"

#include <SDL.h>

#include <cstdio>

namespace plt {

void reportFatal(const std::string& title, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    // A game started from a desktop menu has no terminal to read: the box is
    // its only report. SDL shows one before any window exists (before video
    // is started, too); without a display it fails at once and standard
    // error remains.
    if (!services().headless) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
    }
}

} // namespace plt
