#pragma once
#include "platform/plt_Messages.h"

// The game's window as the game sees it: the handler of its messages. Apart
// from closing, it carries the few keys not read through the input device:
// Escape, N (next song), F1 (the controls picture) and typing a name.
class Window final {
public:
    void handleMessage(const plt::Message& m);

    // Whether the player has begun editing the preset name of the current
    // name entry; only Enter clears it.
    bool nameTyped() const { return nameTyped_; }

private:
    void escape();
    void keyUp(uint32_t code, int32_t lParam);
    // True when the character was Backspace or Enter and is used up.
    bool nameEntry(uint32_t c);

    bool nameTyped_ = false;
};
