/*
 * Chooses the animation of a menu button from a table indexed by button id and look. The setup
 * call fixes the size, screen and id and shows the first picture; later setLook calls change the
 * look through the same table lookup.
 */
#include "_GameObjects/obj_MenuButton.h"

namespace {

// Sizes the table and bounds the lookup, so a new id needs both a higher count here and a row at
// its own index.
constexpr int kIds = 21;

// Normal, over and disabled look of each button id; null where a button has
// no picture for that look. BLANK (0) is invisible and keeps its creation look.
constexpr const char* kLooks[kIds][3] = {
    {nullptr, nullptr, nullptr},
    {"ButtonNewGame", "ButtonNewGameOver", nullptr},
    {"ButtonOptions", "ButtonOptionsOver", nullptr},
    {"ButtonCredits", "ButtonCreditsOver", nullptr},
    {"ButtonHighscore", "ButtonHighscoreOver", nullptr},
    {"ButtonExit", "ButtonExitOver", nullptr},
    {"ButtonBackMain", "ButtonBackMainOver", nullptr},
    {"ButtonForward", "ButtonForwardOver", nullptr},
    {"ButtonBackward", "ButtonBackwardOver", nullptr},
    {"ButtonLevel1", "ButtonLevel1Over", "ButtonLevel1No"},
    {"ButtonLevel2", "ButtonLevel2Over", "ButtonLevel2No"},
    {"ButtonLevel3", "ButtonLevel3Over", "ButtonLevel3No"},
    {"ButtonTutorial", "ButtonTutorialOver", nullptr},
    {"ButtonUp", "ButtonUpOver", "ButtonUpNo"},
    {"ButtonDown", "ButtonDownOver", "ButtonDownNo"},
    {"ButtonUp", "ButtonUpOver", "ButtonUpNo"},
    {"ButtonDown", "ButtonDownOver", "ButtonDownNo"},
    {"ButtonNextSong", "ButtonNextSongOver", "ButtonNextSongNo"},
    {"ButtonContinue", "ButtonContinueOver", nullptr},
    {"ButtonNextSongPaused", "ButtonNextSongPausedOver", "ButtonNextSongPausedNo"},
    {"ButtonQuitLevel", "ButtonQuitLevelOver", nullptr},
};

constexpr const char* kInvisible = "ButtonInvisible";

} // namespace

AnimationList& MenuButton::animations() {
    static AnimationList list;
    return list;
}

MenuButton::MenuButton(float x, float y) : Object(x, y, 0.0f, 0.0f, 0.0f, 0.0f) {
    anim.loadAnimations(kAnimationKind, animations());
    anim.setOwner(this);
}

const char* MenuButton::lookName(int buttonId, int look) {
    // Callers get an empty string, never null, for a bad id or look as well as for a missing
    // picture, so setLook can test the first character directly.
    if (buttonId < 0 || buttonId >= kIds || look < 0 || look > 2) return "";
    const char* name = kLooks[buttonId][look];
    return name ? name : "";
}

void MenuButton::setup(float w, float h, int screen, int buttonId) {
    width = w;
    height = h;
    screen_ = screen;
    buttonId_ = buttonId;
    look_ = kNormal;
    // Id 0 has a row of nulls, so its picture has to be named here.
    anim.setAnimation(buttonId == 0 ? kInvisible : lookName(buttonId, kNormal));
}

void MenuButton::setLook(int look) {
    // The look is stored even without a picture: button 1 set to kDisabled reports that look but
    // keeps the animation it had.
    look_ = look;
    const char* name = lookName(buttonId_, look);
    if (*name) anim.setAnimation(name);
}
