#pragma once
#include <cstdint>

namespace plt {

// The window messages the game handles, with the Windows numbering the game's
// rules are written in: key messages carry a virtual-key code in wParam and
// the set-1 scan code in bits 16..23 of lParam; character messages carry the
// character in wParam and the scan code of the key that typed it.
enum class MessageType : uint8_t {
    Quit,      // wParam: exit code
    Close,     // the user closed the window
    Destroy,   // the window is going away
    Activate,  // wParam: 1 gained the foreground, 0 lost it
    KeyDown,
    KeyUp,
    Char,
};

struct Message {
    MessageType type = MessageType::Quit;
    uint32_t wParam = 0;
    int32_t lParam = 0;
};

inline int32_t keyLParam(int scanCode) { return (scanCode & 0xFF) << 16 | 1; }
inline int scanCodeOf(int32_t lParam) { return (lParam >> 16) & 0xFF; }

// The message queue of the game's window.
class MessageQueue {
public:
    virtual ~MessageQueue() = default;
    // Takes the next pending message, if any.
    virtual bool peek(Message& out) = 0;
    // Ends the main loop once the messages before it have been taken.
    virtual void postQuit(int exitCode) = 0;
};

} // namespace plt
