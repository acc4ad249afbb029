/*
 * Reads and writes the window's size and full-screen flag as lines of a key and a number, and
 * shrinks a window size to fit a screen. Parsing starts from the defaults and changes only what a
 * well-formed line sets, so a damaged file still yields usable settings. text() writes the same
 * keys that parse() reads.
 */
#include "platform/plt_DisplaySettings.h"

#include "platform/plt_Files.h"

#include <algorithm>
#include <charconv>

namespace plt {

namespace {

// Room left for a window manager's title bar and borders, which are not
// known before the window exists.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 64;

bool readInt(std::string_view s, int lo, int hi, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number within the range: "800x" is refused, and a value out of
    // range is refused rather than clamped. `out` is written only on success.
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

std::string_view trim(std::string_view s) {
    // Carriage return counts as blank, so files with Windows line ends read the same.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

DisplaySettings DisplaySettings::parse(std::string_view text) {
    DisplaySettings d;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        const std::string_view line = trim(text.substr(0, eol));
        // A last line without a newline leaves the text empty, which ends the loop.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        const size_t gap = line.find_first_of(" \t");
        // Skips empty lines and keys without a value. If a key comes twice, the later valid line
        // wins.
        if (gap == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, gap);
        const std::string_view value = trim(line.substr(gap));
        int v = 0;
        if (key == "width" && readInt(value, kMinWidth, kMaxSide, v))
            d.width = v;
        else if (key == "height" && readInt(value, kMinHeight, kMaxSide, v))
            d.height = v;
        else if (key == "fullscreen" && readInt(value, 0, 1, v))
            d.fullscreen = v == 1;
    }
    return d;
}

std::string DisplaySettings::text() const {
    return "width " + std::to_string(width) + "\nheight " + std::to_string(height) +
           "\nfullscreen " + (fullscreen ? "1" : "0") + "\n";
}

bool DisplaySettings::load(const std::string& path, DisplaySettings& out) {
    std::string bytes, error;
    // Far more than three lines could need: anything bigger is not ours.
    if (!readFile(path, 4096, bytes, error)) return false;
    out = parse(bytes);
    return true;
}

bool DisplaySettings::save(const std::string& path, std::string& error) const {
    return writeFileAtomically(path, text(), error);
}

void fitWindow(int usableW, int usableH, int& width, int& height) {
    const int roomW = usableW - kFrameWidth;
    const int roomH = usableH - kFrameHeight;
    width = std::clamp(width, DisplaySettings::kMinWidth, DisplaySettings::kMaxSide);
    height = std::clamp(height, DisplaySettings::kMinHeight, DisplaySettings::kMaxSide);
    // A size that fits is kept in whatever shape it has; only one too large is forced to 4:3.
    if (width <= roomW && height <= roomH) return;
    // The largest w x 3w/4 inside the room: w = min(roomW, 4 roomH / 3).
    const int w = std::max(std::min(roomW, roomH * 4 / 3), DisplaySettings::kMinWidth);
    // Rounding down to a multiple of 4 makes the height exact. A usable area of 1366 x 768 leaves
    // room for 1350 x 704, so w = min(1350, 938) = 938, which becomes 936 x 702.
    width = w - w % 4;
    height = width * 3 / 4;
}

} // namespace plt
