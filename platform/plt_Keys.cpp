/*
 * Translates between PC scan codes and Windows virtual-key codes through one table: forward by
 * index, backward by linear search, with 0 meaning no key in both directions.
 */
#include "platform/plt_Keys.h"

#include <array>
#include <cstddef>

namespace plt {

namespace {

// Virtual-key code of each set-1 scan code 0..88 on a US keyboard.
constexpr std::array<int, 89> kScanToVk = {
    0,    27,   '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  '0',
    0xBD, 0xBB, 8,    9,    'Q',  'W',  'E',  'R',  'T',  'Y',  'U',  'I',
    'O',  'P',  0xDB, 0xDD, 13,   17,   'A',  'S',  'D',  'F',  'G',  'H',
    'J',  'K',  'L',  0xBA, 0xDE, 0xC0, 16,   0xDC, 'Z',  'X',  'C',  'V',
    'B',  'N',  'M',  0xBC, 0xBE, 0xBF, 16,   0x6A, 18,   32,   20,   112,
    113,  114,  115,  116,  117,  118,  119,  120,  121,  144,  145,  0x24,
    0x26, 0x21, 0x6D, 0x25, 0x0C, 0x27, 0x6B, 0x23, 0x28, 0x22, 0x2D, 0x2E,
    0,    0,    0,    122,  123,
};

} // namespace

int scanCodeToVirtualKey(int scanCode) {
    if (scanCode < 0 || scanCode >= static_cast<int>(kScanToVk.size())) return 0;
    return kScanToVk[static_cast<std::size_t>(scanCode)];
}

int virtualKeyToScanCode(int virtualKey) {
    if (virtualKey == 0) return 0;
    // The lowest matching scan code wins. Virtual key 16 stands at both 42 and 54, so it gives 42,
    // and a round trip that starts at 54 ends at 42.
    for (std::size_t s = 0; s < kScanToVk.size(); ++s) {
        if (kScanToVk[s] == virtualKey) return static_cast<int>(s);
    }
    return 0;
}

} // namespace plt
