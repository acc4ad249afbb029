/*
 * Turns input script text, one "FRAME COMMAND ..." per line, into Commands in order of their
 * frame. loadScript reads a whole file and passes its text to parseScript, which splits each line
 * into words and leaves everything after the frame number to parseCommand. Runner also calls
 * parseScript directly, with one line at a time from standard input. The first bad line ends the
 * parse, and the caller's list is replaced only when every line was good.
 */
#include "sim/sim_Script.h"

#include "platform/plt_InputFile.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

bool toLong(const std::string& s, long& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// The limit keeps the value well inside an int, so the cast loses nothing.
bool toInt(const std::string& s, int& out) {
    long v = 0;
    if (!toLong(s, v) || v < -1'000'000 || v > 1'000'000) return false;
    out = static_cast<int>(v);
    return true;
}

bool toFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // NaN is unequal to itself, and infinity minus itself is NaN, so the last two tests let only
    // finite numbers through.
    return ec == std::errc() && p == end && out == out && out - out == 0.0f;
}

// down is written only when the word is one of the two.
bool upDown(const std::string& s, bool& down) {
    if (s == "down" || s == "up") {
        down = s == "down";
        return true;
    }
    return false;
}

// Fills `c` from the words after the frame number; the reason on failure.
std::string parseCommand(const std::vector<std::string>& w, Command& c) {
    // The caller must pass at least two words; with fewer, this index and the unsigned subtraction
    // below would both go wrong.
    const std::string& verb = w[1];
    const size_t args = w.size() - 2;
    auto need = [&](size_t n) { return args == n; };
    using K = Command::Kind;
    if (verb == "mouse" || verb == "cursor") {
        c.kind = verb == "mouse" ? K::Mouse : K::Cursor;
        // need() must come first: it stops the || chain before w[2] and w[3] are read from a line
        // too short to have them.
        if (!need(2) || !toFloat(w[2], c.x) || !toFloat(w[3], c.y))
            return verb + " takes two numbers";
    } else if (verb == "button") {
        c.kind = K::Button;
        if (!need(2) || (w[2] != "left" && w[2] != "right") || !upDown(w[3], c.down))
            return "button takes left|right and down|up";
        c.code = w[2] == "left" ? 0 : 1;
    } else if (verb == "wheel") {
        c.kind = K::Wheel;
        // Negative turns are allowed, as in "wheel -1".
        if (!need(1) || !toInt(w[2], c.code)) return "wheel takes a whole number";
    } else if (verb == "key") {
        c.kind = K::Key;
        // For "30 key 17 down", w[2] is "17" and w[3] is "down". Code 0 is refused here but
        // accepted by the three commands below, which Runner posts as messages instead of setting
        // a key.
        if (!need(2) || !toInt(w[2], c.code) || c.code < 1 || c.code > 255 || !upDown(w[3], c.down))
            return "key takes a scan code 1..255 and down|up";
    } else if (verb == "char" || verb == "keydown" || verb == "keyup") {
        c.kind = verb == "char" ? K::Char : verb == "keydown" ? K::KeyDown : K::KeyUp;
        if (!need(1) || !toInt(w[2], c.code) || c.code < 0 || c.code > 255)
            return verb + " takes a code 0..255";
    } else if (verb == "quit") {
        c.kind = K::Quit;
        if (!need(0)) return "quit takes nothing";
    } else if (verb == "state") {
        c.kind = K::State;
        if (!need(0)) return "state takes nothing";
    } else {
        return "unknown command '" + verb + "'";
    }
    // An empty reason means success.
    return {};
}

} // namespace

bool parseScript(const std::string& text, const std::string& fileName, std::vector<Command>& out,
                 std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<Command> commands;
    while (std::getline(in, line)) {
        ++lineNo;
        // A # cuts the line wherever it stands: "12 quit # done" leaves "12 quit". A line with
        // nothing left is skipped but still counted, so the numbers in errors match the text.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty()) continue;
        Command c;
        std::string why;
        // The size test guards w[0] here and w[1] in parseCommand.
        if (w.size() < 2 || !toLong(w[0], c.frame) || c.frame < 0) {
            why = "expected FRAME COMMAND ...";
        } else {
            why = parseCommand(w, c);
        }
        if (!why.empty()) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        }
        commands.push_back(c);
    }
    // Commands of one pass keep their order in the file.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    // Handed over sorted because Runner::applyInput stops at the first command for a later pass;
    // an earlier one behind it would be held up.
    out = std::move(commands);
    return true;
}

// The path doubles as the name put before the line number in errors. On failure out is left as it
// was.
bool loadScript(const std::string& path, std::vector<Command>& out, std::string& error) {
    // A regular file only: a directory once ran with no input, /dev/zero
    // ran out of memory. The longest replay is under 1 MiB.
    std::string text;
    if (!plt::readFileCapped(path, kMaxScriptBytes, text, error)) return false;
    return parseScript(text, path, out, error);
}

} // namespace sim
