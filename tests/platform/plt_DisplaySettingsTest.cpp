#include "platform/plt_DisplaySettings.h"
#include "tests/platform/plt_FilesTestDir.h"

#include <gtest/gtest.h>

namespace {

using plt::DisplaySettings;

TEST(DisplaySettings, ReadsItsLinesAndKeepsTheDefaultForAnythingElse) {
    struct Case {
        const char* text;
        int width, height;
        bool fullscreen;
    } cases[] = {
        {"width 1600\nheight 1200\nfullscreen 1\n", 1600, 1200, true},
        {"fullscreen 0\r\n  width\t800 \r\nheight 600", 800, 600, false},
        {"", 1024, 768, false},
        {"width 100\nheight 99999\nfullscreen 2\n", 1024, 768, false}, // out of range
        {"width 12x\nheight -600\nfullscreen yes\n", 1024, 768, false},
        {"depth 32\nwidth\n\n1280 960\n", 1024, 768, false},
        {"width 1280\nwidth 640\n", 640, 768, false}, // the last line wins
    };
    for (const Case& c : cases) {
        const DisplaySettings d = DisplaySettings::parse(c.text);
        EXPECT_EQ(d.width, c.width) << c.text;
        EXPECT_EQ(d.height, c.height) << c.text;
        EXPECT_EQ(d.fullscreen, c.fullscreen) << c.text;
    }
}

TEST(DisplaySettings, SavesAndLoadsTheSameAndAMissingFileIsNoSettings) {
    TestDir dir;
    const std::string path = dir.file("sub/display.txt");
    DisplaySettings loaded;
    EXPECT_FALSE(DisplaySettings::load(path, loaded));
    DisplaySettings d;
    d.width = 1440;
    d.height = 1080;
    d.fullscreen = true;
    std::string error;
    ASSERT_TRUE(d.save(path, error)) << error;
    EXPECT_EQ(TestDir::read(path), "width 1440\nheight 1080\nfullscreen 1\n");
    ASSERT_TRUE(DisplaySettings::load(path, loaded));
    EXPECT_EQ(loaded, d);
}

TEST(DisplaySettings, TheFirstWindowFitsTheDesktopAtFourToThree) {
    // The frame needs 16 x 64 pixels around the inside.
    struct Case {
        int usableW, usableH, wantW, wantH, w, h;
    } cases[] = {
        {1920, 1050, 1024, 768, 1024, 768}, // fits
        {1040, 832, 1024, 768, 1024, 768},  // fits exactly
        {1366, 728, 1024, 768, 884, 663},   // a low laptop screen: 664 high room
        {1024, 768, 1024, 768, 936, 702},   // the desktop is the picture's size
        {800, 600, 1024, 768, 712, 534},
        {1920, 1050, 3000, 3000, 1312, 984}, // a remembered size too big
        {1920, 1050, 1280, 720, 1280, 720},  // any shape that fits is kept
        {300, 200, 1024, 768, 320, 240},     // never below the smallest window
    };
    for (const Case& c : cases) {
        int w = c.wantW, h = c.wantH;
        plt::fitWindow(c.usableW, c.usableH, w, h);
        EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
    }
}

} // namespace
