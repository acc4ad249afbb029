#include "_GameEngine/game_Window.h"

#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_Menus.h"
#include "_Sound/snd_Music.h"
#include "platform/plt_Keys.h"

#include <string>

namespace {

constexpr size_t kLongestName = 10;

bool isNameCharacter(uint32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

// Escape skips the opening screens and the credits, and pauses or resumes a
// level; on every other screen it does nothing.
void Window::escape() {
    if (!g_menus) return;
    switch (g_menus->GameState) {
    case 0:
    case 1:
    case 4: g_menus->setState(2); break;
    case 8:
        if (g_hud) g_hud->pause();
        break;
    case 12:
        if (g_hud) g_hud->resume();
        break;
    default: break;
    }
}

void Window::keyUp(uint32_t code, int32_t lParam) {
    const int state = CurrentGameState();
    switch (code) {
    case 27:
        // A released Escape only leaves the opening screens; it never pauses.
        if (g_menus && (state == 0 || state == 1 || state == 4)) g_menus->setState(2);
        break;
    case 78:
        // The N key and the character "N" both skip: Shift+N skips twice.
        if (g_music && g_music->nextKeyAllowed(state)) g_music->next();
        break;
    case 112:
        // 112 is both F1 and the character "p": only the F1 key itself counts.
        if (plt::scanCodeToVirtualKey(plt::scanCodeOf(lParam)) == 112 && g_hud) {
            g_hud->setControlsVisible(!g_hud->controlsVisible());
        }
        break;
    default: break;
    }
}

// The first key typed wipes the preset name; a name holds at most 10 letters
// and digits.
bool Window::nameEntry(uint32_t c) {
    if (!g_menus || g_menus->GameState != 11) return false;
    if (c == 8) {
        std::string name = g_menus->nameText();
        if (name.empty()) return true;
        if (!nameTyped_) {
            nameTyped_ = true;
            name.clear();
        } else {
            name.pop_back();
        }
        g_menus->setNameText(name);
        return true;
    }
    if (c == 13) {
        if (g_menus->nameText().empty()) return true;
        nameTyped_ = false;
        g_menus->submitName(g_menus->nameText());
        return true;
    }
    if (isNameCharacter(c)) {
        std::string name = g_menus->nameText();
        if (!nameTyped_) {
            nameTyped_ = true;
            name.clear();
        }
        if (name.size() < kLongestName) {
            name.push_back(static_cast<char>(c));
            g_menus->setNameText(name);
        }
    }
    return false;
}
