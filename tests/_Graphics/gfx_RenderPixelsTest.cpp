/*
 * Renders real pictures on an offscreen device, reads the pixels back and compares colours at
 * chosen points. The sprites made by the fixture stand at the screen centre, and points are given
 * as offsets from there, so an offset is also a place within the sprite. The order is add, then
 * frame, then at, because at reads the copy that the last readback left in pixels. Quad shows red
 * and green above blue and white, so a turned or mirrored picture is told by its corners.
 */
#include "_Graphics/gfx_Graphics.h"

#include "platform/plt_RenderDevice.h"
#include "tests/_Graphics/gfx_TestScripts.h"
#include "tests/_Graphics/gfx_TestSprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};
// Within a little of each other, for the edges that linear filtering softens.
bool similar(const Rgb& a, const Rgb& b) {
    // Applies to each channel. It is narrow enough to keep the background (41, 87, 249) apart from
    // pure blue, which differs by 41 in red and 87 in green.
    constexpr int kTolerance = 24;
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}
// Lets a failed check print the colours as numbers.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Rgb kBackground{0x29, 0x57, 0xF9};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kWhite{255, 255, 255};

// Draws on the software renderer and reads the picture back.
class RenderPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        device = plt::createOffscreenRenderDevice(error);
        ASSERT_TRUE(device) << error;
        g = std::make_unique<Graphics>(device.get());
        ASSERT_TRUE(g->initDevice());
        ASSERT_TRUE(g->loadTexture("Quad", kQuadrantsPng));
        ASSERT_TRUE(g->loadTexture("Halves", kHalvesPng));
        ASSERT_TRUE(g->loadTexture("Solid", kSolidPng));
        g->createCamera(512, 384, -1, 0);
    }
    // The fixture owns the sprite and the render list gets a plain pointer. As each sprite is
    // allocated separately, growing the vector leaves that pointer and the returned reference
    // valid. All go to the same level, 6, so sprites overlap in the order they were added.
    TestSprite& add(float w, float h, int type = 5, float rotation = 0.0f, float z = 0.0f,
                    const char* texture = "Quad") {
        sprites.push_back(
            std::make_unique<TestSprite>(512, 384, w, h, type, rotation, z, texture));
        g->addToRenderList(sprites.back().get(), 6);
        return *sprites.back();
    }
    // Tests read the picture through at, so this has to run after the last change to the scene.
    void frame() {
        g->render();
        std::string error;
        ASSERT_TRUE(device->readPixels(pixels, error)) << error;
    }
    // Pixel at (dx, dy) from the screen centre, dy upwards.
    Rgb at(int dx, int dy) const {
        // Rows run downwards with 1024 pixels of 4 bytes each. The centre is row 384, column 512;
        // dx may go from -512 to 511 and dy from -383 to 384, where 384 is the top row.
        const size_t i = (static_cast<size_t>(384 - dy) * 1024 + static_cast<size_t>(512 + dx)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Checks one point in each quarter, d pixels out from the centre both ways; d has to lie well
    // inside the sprite's half size.
    void expectQuadrants(const Rgb& tl, const Rgb& tr, const Rgb& bl, const Rgb& br, int d) {
        EXPECT_PRED2(similar, at(-d, d), tl) << at(-d, d);
        EXPECT_PRED2(similar, at(d, d), tr) << at(d, d);
        EXPECT_PRED2(similar, at(-d, -d), bl) << at(-d, -d);
        EXPECT_PRED2(similar, at(d, -d), br) << at(d, -d);
    }

    // Graphics holds a plain pointer to the device, so the device is declared first and outlives
    // it.
    std::unique_ptr<plt::RenderDevice> device;
    std::unique_ptr<Graphics> g;
    std::vector<std::unique_ptr<TestSprite>> sprites;
    std::vector<uint8_t> pixels;
};

TEST_F(RenderPixelsTest, AnEmptyFrameIsTheGameBlue) {
    frame();
    EXPECT_PRED2(similar, at(0, 0), kBackground);
    EXPECT_PRED2(similar, at(-511, 383), kBackground);
}

TEST_F(RenderPixelsTest, ASpriteShowsItsImageTheRightWayUp) {
    add(200, 200);
    frame();
    expectQuadrants(kRed, kGreen, kBlue, kWhite, 50);
    // The right edge lies at 100, so 105 shows the background and 95 still the sprite.
    EXPECT_PRED2(similar, at(105, 10), kBackground);
    EXPECT_PRED2(similar, at(95, 10), kGreen);
    // The image is not squeezed: its middle is the sprite's middle.
    EXPECT_PRED2(similar, at(-4, 50), kRed);
    EXPECT_PRED2(similar, at(4, 50), kGreen);
    EXPECT_PRED2(similar, at(50, 4), kGreen);
    EXPECT_PRED2(similar, at(50, -5), kWhite);
    EXPECT_PRED2(similar, at(-98, 98), kRed);
    EXPECT_PRED2(similar, at(98, -98), kWhite);
}

TEST_F(RenderPixelsTest, RotationNinetyTurnsAQuarterCounterClockwise) {
    add(200, 200, 5, 90.0f);
    frame();
    // The top-right corner comes round to the top left.
    expectQuadrants(kGreen, kWhite, kRed, kBlue, 50);
}

TEST_F(RenderPixelsTest, AFlippedSpriteIsMirroredLeftToRight) {
    // Left and right change places while the upper and lower rows stay: green now comes before
    // red, white before blue.
    add(200, 200).flip();
    frame();
    expectQuadrants(kGreen, kRed, kWhite, kBlue, 50);
}

TEST_F(RenderPixelsTest, ASpriteAtDepthOneIsDrawnAtHalfSize) {
    add(200, 200, 5, 0.0f, 1.0f);
    frame();
    expectQuadrants(kRed, kGreen, kBlue, kWhite, 25);
    // At half size the 200 units become 100 pixels with the edge at 50, so 45 is inside and 55
    // outside.
    EXPECT_PRED2(similar, at(45, 10), kGreen);
    EXPECT_PRED2(similar, at(55, 10), kBackground);
    EXPECT_PRED2(similar, at(0, 55), kBackground);
}

TEST_F(RenderPixelsTest, ABlockShowsItsTextureTwiceAcrossAndOnceDown) {
    add(128, 64, 18, 0.0f, 0.0f, "Halves");
    frame();
    // Red then blue every 32 pixels: two whole copies across.
    const Rgb expected[] = {kRed, kBlue, kRed, kBlue};
    for (int i = 0; i < 4; ++i) {
        // The centres of the four stripes: -48, -16, 16 and 48.
        const int dx = -48 + 32 * i;
        for (int dy : {-24, 0, 24}) EXPECT_PRED2(similar, at(dx, dy), expected[i]) << dx << "," << dy;
    }
    EXPECT_PRED2(similar, at(0, 40), kBackground);
    EXPECT_PRED2(similar, at(70, 0), kBackground);
}

TEST_F(RenderPixelsTest, BatchedTexturesStillDrawInListOrder) {
    // Solid, then Halves over it, then Solid again over both: the two Solid
    // draws must not be merged past the Halves one.
    add(300, 100, 5, 0.0f, 0.0f, "Solid");
    add(200, 100, 5, 0.0f, 0.0f, "Halves");
    add(40, 40, 5, 0.0f, 0.0f, "Solid");
    frame();
    // The three sprites reach 150, 100 and 20 to each side. So -130 shows the first alone, 60
    // either way the second over it, and 10 either way the last one on top.
    EXPECT_PRED2(similar, at(-130, 10), kWhite);
    EXPECT_PRED2(similar, at(-60, 30), kRed);
    EXPECT_PRED2(similar, at(60, 30), kBlue);
    EXPECT_PRED2(similar, at(-10, 10), kWhite);
    EXPECT_PRED2(similar, at(10, 10), kWhite);
}

TEST_F(RenderPixelsTest, AFullScreenQuadOfAFullScreenImageShowsItWhole) {
    // Large triangles of a large texture are where the software filler's
    // fixed-point steps overflow.
    constexpr int kW = 1024, kH = 768;
    std::vector<uint8_t> image(static_cast<size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &image[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4];
            // The top quarter is green, and below it the left half is red and the right half blue.
            // The border is at row 192, so an offset of 200 falls in the green and 180 in the red.
            const bool top = y < kH / 4;
            p[0] = !top && x < kW / 2 ? 255 : 0;
            p[1] = top ? 255 : 0;
            p[2] = !top && x >= kW / 2 ? 255 : 0;
            p[3] = 255;
        }
    auto t = g->createTexture(kW, kH, image.data());
    ASSERT_TRUE(t);
    // The hook runs during render, so the texture must stay alive until frame has returned.
    g->setHook(Graphics::Hook::Hero, [&] {
        Sprite s;
        s.x = 512;
        s.y = 384;
        s.width = 1024;
        s.height = 768;
        g->drawSprite(t.get(), s);
    });
    frame();
    EXPECT_PRED2(similar, at(-500, 370), kGreen);
    EXPECT_PRED2(similar, at(500, 200), kGreen);
    EXPECT_PRED2(similar, at(-500, 180), kRed);
    EXPECT_PRED2(similar, at(-10, -380), kRed);
    EXPECT_PRED2(similar, at(10, -380), kBlue);
    EXPECT_PRED2(similar, at(505, 0), kBlue);
    // The corner pixels of the picture are the image's too.
    EXPECT_PRED2(similar, at(-512, 384), kGreen);
    EXPECT_PRED2(similar, at(511, 384), kGreen);
    EXPECT_PRED2(similar, at(-512, -383), kRed);
    EXPECT_PRED2(similar, at(511, -383), kBlue);
}

TEST_F(RenderPixelsTest, HalfTransparentColourBlendsWithWhatIsBehind) {
    Sprite s;
    s.x = 512;
    s.y = 384;
    s.width = 50;
    s.height = 50;
    // Alpha is the top byte, 0x80, about one half. White over the background should then give
    // about (148, 171, 252).
    s.colour = 0x80FFFFFF;
    g->setHook(Graphics::Hook::Hero, [&] { g->drawSprite(g->findTexture("Solid"), s); });
    frame();
    const Rgb c = at(0, 0);
    // out = a * src + (1 - a) * dst with a = 128 / 255
    EXPECT_PRED2(similar, c, (Rgb{(255 + 0x29) / 2, (255 + 0x57) / 2, (255 + 0xF9) / 2}));
}

TEST_F(RenderPixelsTest, DrawingDisabledLeavesThePictureAlone) {
    add(200, 200);
    device->setDrawingEnabled(false);
    // Called directly and not through frame, so that drawing is switched on again before the
    // picture is read. The second half then shows that the same scene does appear once drawing is
    // enabled.
    g->render();
    device->setDrawingEnabled(true);
    std::string error;
    ASSERT_TRUE(device->readPixels(pixels, error)) << error;
    EXPECT_FALSE(similar(at(50, 50), kGreen)) << "nothing was rasterized";
    frame();
    EXPECT_PRED2(similar, at(50, 50), kGreen);
}

TEST_F(RenderPixelsTest, ATextureMadeFromPixelsDraws) {
    // Four pixels in the order red, green, blue, alpha, all alike, so filtering cannot change the
    // colour.
    const uint8_t magenta[4 * 4] = {255, 0, 255, 255, 255, 0, 255, 255,
                                    255, 0, 255, 255, 255, 0, 255, 255};
    auto t = g->createTexture(2, 2, magenta);
    ASSERT_TRUE(t);
    // Here the position is the top-left corner in screen pixels, with y downwards. The middle of
    // the quad is pixel (110, 110), which the check turns into the offsets -402 and 274.
    g->setHook(Graphics::Hook::Hero, [&] { g->drawScreenQuad(t.get(), 100, 100, 20, 20); });
    frame();
    EXPECT_PRED2(similar, at(100 + 10 - 512, 384 - 110), (Rgb{255, 0, 255}));
}

TEST_F(RenderPixelsTest, ASavedScreenshotIsAPng) {
    add(200, 200);
    frame();
    const std::string path = ::testing::TempDir() + "gloamby_shot.png";
    std::string error;
    ASSERT_TRUE(device->saveScreenshot(path, error)) << error;
    // Loading the file again shows that it is a readable image of the full screen size; its
    // colours are not compared.
    auto back = device->loadImage(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 1024);
    EXPECT_EQ(back->height(), 768);
}

} // namespace
