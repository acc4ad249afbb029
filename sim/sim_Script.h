#pragma once
#include <string>
#include <vector>

namespace sim {

// One line of an input script: at the start of pass `frame`, do this.
struct Command {
    enum class Kind { Mouse, Cursor, Button, Wheel, Key, Char, KeyDown, KeyUp, Quit, State };
    long frame = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0; // Mouse (dx, dy), Cursor (world x, y)
    int code = 0;       // button (0 left, 1 right), wheel notches, scan code, character, VK
    bool down = false;  // Button, Key
};

// Parses a script; on a malformed line returns false with "FILE:LINE: why".
bool parseScript(const std::string& text, const std::string& fileName, std::vector<Command>& out,
                 std::string& error);
// Input scripts are read whole; the longest replay is 160 KiB.
constexpr unsigned long long kMaxScriptBytes = 16ull << 20;

bool loadScript(const std::string& path, std::vector<Command>& out, std::string& error);

} // namespace sim
