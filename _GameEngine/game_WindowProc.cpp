#include "_GameEngine/game_Window.h"

#include "_GameEngine/game_Screenshot.h"
#include "_Graphics/gfx_FrameRateOverlay.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_Menus.h"
#include "_Sound/snd_Music.h"
#include "platform/plt_Keys.h"
#include "platform/plt_Paths.h"
#include "platform/plt_Services.h"

#include <ctime>
#include <string>

namespace {

constexpr size_t kLongestName = 10;
constexpr uint32_t kF3 = 114;
constexpr uint32_t kF12 = 123;
// Bit 30 of a key message's lParam: sent again by auto-repeat.
constexpr int32_t kRepeated = 1 << 30;

bool isNameCharacter(uint32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

// Escape skips the opening screens, is the Back button of the options, the
// best times, the level choice and the credits, and pauses or resumes a
// level; on every other screen it does nothing.
void Window::escape() {
    if (!g_menus) return;
    switch (g_menus->GameState) {
    case 0:
    case 1:
        g_menus->setState(2);
        break;
    case 8:
        if (g_hud) g_hud->pause();
        break;
    case 12:
        if (g_hud) g_hud->resume();
        break;
    default:
        // The menus know which screens have a Back button; elsewhere this
        // does nothing.
        g_menus->back();
        break;
    }
}

// Only key messages carry F3 and F12 (a character message with 114 or 123 is
// "r" or "{"); held down, they act once.
void Window::keyDown(uint32_t code, int32_t lParam) {
    if (code == 27) {
        escape();
        return;
    }
    if ((lParam & kRepeated) != 0) return;
    if (code == kF3 && overlay_) overlay_->toggle();
    // The runner has no window to take a picture of: it has its own pictures.
    if (code == kF12 && !plt::services().headless) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        TakeScreenshot(plt::userDataDir(), local);
    }
}

// A level whose window goes to the back pauses, as Escape pauses it; coming
// back leaves the pause screen up until the player resumes.
void Window::activate(bool active) {
    if (!active && g_menus && g_menus->GameState == 8 && g_hud) g_hud->pause();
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
    default:
        break;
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
