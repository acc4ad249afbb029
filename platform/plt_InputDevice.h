#pragma once
#include <cstdint>

namespace plt {

// One reading of the mouse: movement since the last reading in picture pixels
// (y grows downwards), the wheel (120 per notch, positive away from the user)
// and the buttons (0 left, 1 right, 2 middle).
struct MouseState {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t wheel = 0;
    // Bit 7 set while held.
    uint8_t buttons[8] = {};
    // How often each button went down since the last reading: a click whose
    // press and release both fall between two readings still counts once.
    uint8_t presses[8] = {};
    // While the mouse is released, where the system pointer last moved to, in
    // pixels of the 1024 x 768 picture from its top-left corner (outside it
    // over the letterbox bars); `pointerMoved` is false when it did not move.
    bool pointerMoved = false;
    int32_t x = 0;
    int32_t y = 0;
};

// The keyboard and mouse, read once per pass. While the game's window is in
// the background the device is lost: reads fail until acquire() succeeds.
class InputDevice {
  public:
    virtual ~InputDevice() = default;
    virtual bool acquire() = 0;
    // 256 bytes by set-1 scan code: bit 7 set while the key is held, bit 0
    // set when it went down since the last reading (a tap between two
    // readings is not lost).
    virtual bool readKeyboard(uint8_t keys[256]) = 0;
    virtual bool readMouse(MouseState& out) = 0;
    // Captured: the pointer is hidden and every movement belongs to the game
    // (a level is played). Released: the game's cursor follows the pointer.
    // The window losing focus releases the mouse until it is back.
    virtual void setMouseCaptured(bool captured) = 0;
    // Where the game's cursor is, in picture pixels. While released (and in
    // the foreground) the system pointer is moved there if it is elsewhere;
    // otherwise the place is kept, and the pointer appears there the moment
    // the mouse is released, so the two never disagree.
    virtual void placePointer(int x, int y) = 0;
};

} // namespace plt
