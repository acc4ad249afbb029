/*
 * Checks how a screenshot is named, when it reaches the disk and what is printed about it.
 * TakeScreenshot returns the path at once, but the PNG appears when the render device installed in
 * plt::services() next presents a frame. The second test therefore clears and presents an
 * offscreen device by hand.
 */
#include "_GameEngine/game_Screenshot.h"
#include "platform/plt_Files.h"
#include "platform/plt_RenderDevice.h"
#include "platform/plt_Services.h"
#include "tests/platform/plt_FilesTestDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

// tm counts years from 1900 and months from 0, so December 2026 is held as 126 and 11.
std::tm at(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

TEST(Screenshot, NamesCarryTheLocalDateAndTime) {
    EXPECT_EQ(plt::screenshotName(at(2026, 12, 15, 9, 5, 7)), "gloamby-20261215-090507.png");
    EXPECT_EQ(plt::screenshotName(at(1999, 1, 31, 23, 59, 59)), "gloamby-19990131-235959.png");
}

// The picture is taken from the next frame, just before it is shown, by the
// same code that writes the runner's pictures.
TEST(Screenshot, TheNextFrameIsWrittenAsAPngAndTheOutputSaysWhere) {
    std::string error;
    std::unique_ptr<plt::RenderDevice> device = plt::createOffscreenRenderDevice(error);
    ASSERT_TRUE(device) << error;
    const plt::Services saved = plt::services();
    plt::services().render = device.get();
    TestDir dir;
    const std::tm when = at(2026, 12, 15, 16, 0, 1);
    const std::string first = TakeScreenshot(dir.path().string() + "/", when);
    ASSERT_EQ(first, (dir.path() / "screenshots" / "gloamby-20261215-160001.png").string());
    EXPECT_FALSE(plt::fileExists(first)) << "written only when the frame is done";
    // Capture has to begin before present(), which both writes the file and prints its path.
    testing::internal::CaptureStdout();
    device->clear(0x10, 0x80, 0xF0);
    device->present();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, "screenshot: " + first + "\n");
    SDL_Surface* png = IMG_Load(first.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1024);
    EXPECT_EQ(png->h, 768);
    SDL_FreeSurface(png);

    // The same time again collides with the file just written, so the name gains -2.
    const std::string second = TakeScreenshot(dir.path().string() + "/", when);
    EXPECT_EQ(second, (dir.path() / "screenshots" / "gloamby-20261215-160001-2.png").string())
        << "a second shot in the same second keeps the first";
    device->present();
    EXPECT_TRUE(plt::fileExists(second));
    // No request is pending now; a leftover one would take the next free name, -3.
    device->present();
    EXPECT_FALSE(plt::fileExists(dir.file("screenshots/gloamby-20261215-160001-3.png")))
        << "one request, one picture";
    EXPECT_EQ(TakeScreenshot("", when), "") << "no data directory, no picture";
    plt::services() = saved;
}

} // namespace
