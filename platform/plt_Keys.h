#pragma once

namespace plt {

// Windows virtual-key codes the game's rules name.
enum VirtualKey : int {
    VK_Back = 8,
    VK_Return = 13,
    VK_Escape = 27,
    VK_Space = 32,
    VK_N = 78,
    VK_F1 = 112,
};

// PC set-1 scan codes (the numbering of the game's key table, 1 to 57).
enum ScanCode : int {
    SC_Escape = 1,
    SC_Backspace = 14,
    SC_Enter = 28,
    SC_N = 49,
    SC_Space = 57,
    SC_F1 = 59,
};

// Scan code to virtual-key code, as the keyboard layout maps them (US layout);
// 0 when the scan code has no key.
int scanCodeToVirtualKey(int scanCode);
// The inverse for the keys the table knows; 0 for an unknown virtual key.
int virtualKeyToScanCode(int virtualKey);

} // namespace plt
