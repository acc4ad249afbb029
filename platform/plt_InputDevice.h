#pragma once
#include <cstdint>

namespace plt {

// One reading of the mouse: movement since the last reading in screen pixels
// (y grows downwards), the wheel (120 per notch, positive away from the user)
// and the buttons (bit 7 set while held: 0 left, 1 right).
struct MouseState {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t wheel = 0;
    uint8_t buttons[8] = {};
};

// The keyboard and mouse, read once per frame. While the game's window is in
// the background the device is lost: reads fail until acquire() succeeds.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual bool acquire() = 0;
    // 256 bytes by set-1 scan code; bit 7 set while the key is held.
    virtual bool readKeyboard(uint8_t keys[256]) = 0;
    virtual bool readMouse(MouseState& out) = 0;
    // Captured: the pointer is hidden and every movement belongs to the game
    // (a level is played). Released: the game's cursor follows the pointer.
    virtual void setMouseCaptured(bool captured) = 0;
};

} // namespace plt
