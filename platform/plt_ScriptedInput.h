#pragma once
#include "platform/plt_InputDevice.h"
#include "platform/plt_Messages.h"

#include <deque>

namespace plt {

// A keyboard, mouse and message queue driven by code: the headless runner's
// input scripts and the tests press keys and move the mouse through it.
class ScriptedInput final : public MessageQueue, public InputDevice {
  public:
    // Window messages.
    void post(const Message& m) { messages_.push_back(m); }
    bool peek(Message& out) override;
    void postQuit(int exitCode) override;
    bool quitPosted() const { return quitPosted_; }

    // A key of the keyboard: its state and its key message, like a real press.
    void setKey(int scanCode, bool down);
    // A key pressed and released before the next reading (no messages).
    void tapKey(int scanCode) {
        if (scanCode > 0 && scanCode < 256) keys_[scanCode] |= 0x01;
    }
    void moveMouse(int dx, int dy) { mouse_.dx += dx, mouse_.dy += dy; }
    void turnWheel(int notches) { mouse_.wheel += notches * 120; }
    void setButton(int button, bool down) { mouse_.buttons[button] = down ? 0x80 : 0; }
    // A press and release both before the next reading.
    void click(int button) { ++mouse_.presses[button]; }
    // The system pointer moved to (x, y) of the picture (a released mouse).
    void movePointer(int x, int y) {
        mouse_.pointerMoved = true;
        mouse_.x = x;
        mouse_.y = y;
    }
    // While lost, reads fail and acquire() does too (the window is in the back).
    void setLost(bool lost) { lost_ = lost; }

    bool acquire() override { return !lost_; }
    bool readKeyboard(uint8_t keys[256]) override;
    bool readMouse(MouseState& out) override;
    void setMouseCaptured(bool captured) override { captured_ = captured; }
    bool mouseCaptured() const { return captured_; }
    void placePointer(int x, int y) override {
        placedX_ = x;
        placedY_ = y;
    }
    int placedX() const { return placedX_; }
    int placedY() const { return placedY_; }

  private:
    std::deque<Message> messages_;
    bool quitPosted_ = false;
    int quitCode_ = 0;
    bool lost_ = false;
    bool captured_ = false;
    int placedX_ = 0;
    int placedY_ = 0;
    uint8_t keys_[256] = {};
    MouseState mouse_;
};

} // namespace plt
