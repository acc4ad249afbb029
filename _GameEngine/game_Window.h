#pragma once
#include "platform/plt_Messages.h"

class FrameRateOverlay;

// The game's window as the game sees it: the handler of its messages. Apart
// from closing and focus, it carries the few keys not read through the input
// device: Escape, N (next song), F1 (the controls picture), F3 (the frame
// rate), F12 (a screenshot) and typing a name.
class Window final {
  public:
    void handleMessage(const plt::Message& m);
    // What F3 shows and hides; none: F3 does nothing.
    void setFrameRateOverlay(FrameRateOverlay* overlay) { overlay_ = overlay; }

    // Whether the player has begun editing the preset name of the current
    // name entry; only Enter clears it.
    bool nameTyped() const { return nameTyped_; }

    static constexpr uint32_t kGhostKey = 71; // G

  private:
    void escape();
    void activate(bool active);
    void keyDown(uint32_t code, int32_t lParam);
    void keyUp(uint32_t code, int32_t lParam);
    // True when the character was Backspace or Enter and is used up.
    bool nameEntry(uint32_t c);

    bool nameTyped_ = false;
    FrameRateOverlay* overlay_ = nullptr;
};
