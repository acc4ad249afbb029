#pragma once
#include <string>
#include <string_view>

namespace plt {

// How the game's window is shown, remembered between runs in display.txt in
// the player's data directory: a few "key value" lines,
//   width 1024
//   height 768
//   fullscreen 0
// The width and height are the window's inside when not full screen.
struct DisplaySettings {
    static constexpr const char* kFileName = "display.txt";
    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 240;
    static constexpr int kMaxSide = 16384;

    int width = 1024;
    int height = 768;
    bool fullscreen = false;

    // Lines that are not a known key with a sane value are skipped, keeping
    // the default: a damaged file never stops the game from opening.
    static DisplaySettings parse(std::string_view text);
    std::string text() const;

    // Reads the file; false (and `out` untouched) when there is none.
    static bool load(const std::string& path, DisplaySettings& out);
    // Replaces the file whole (written aside, then renamed over it).
    bool save(const std::string& path, std::string& error) const;

    bool operator==(const DisplaySettings&) const = default;
};

// The first window's inside for a wanted size on a desktop whose usable
// area is usableW x usableH: the wanted size when it fits with room for the
// window's frame, else the largest 4:3 size that does (never below 320 x 240).
void fitWindow(int usableW, int usableH, int& width, int& height);

} // namespace plt
