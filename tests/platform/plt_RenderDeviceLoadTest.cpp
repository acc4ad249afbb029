// Images decoded ahead (side by side) and decoded once per frame load as
// they would one at a time; images decoded only when first drawn show what
// images decoded at once show.
#include "platform/plt_RenderDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kSolid = "tests/_Graphics/fixtures/solid.png";
const char* const kQuadrants = "tests/_Graphics/fixtures/quadrants.png";
const char* const kMissing = "tests/_Graphics/fixtures/no-such-picture.png";

std::unique_ptr<plt::RenderDevice> device(plt::Decoding decoding = plt::Decoding::OnLoad) {
    std::string error;
    auto d = plt::createOffscreenRenderDevice(error, decoding);
    EXPECT_TRUE(d) << error;
    return d;
}

// Size, opacity and visible part: what a texture tells of its image.
std::vector<int> traits(const plt::Texture& t) {
    const plt::TexelRect c = t.content();
    return {t.width(), t.height(), t.opaque() ? 1 : 0, c.x0, c.y0, c.x1, c.y1};
}

TEST(RenderDeviceLoadTest, PicturesDecodedAheadLoadAsPicturesDecodedAlone) {
    auto ahead = device();
    ahead->prefetchImages({kQuadrants, kMissing, kSolid, kQuadrants});
    auto alone = device();
    // The same file twice: the second load comes after the first took its copy.
    for (const char* path : {kQuadrants, kSolid, kSolid, kQuadrants}) {
        std::string error;
        auto a = ahead->loadImage(path, error);
        auto b = alone->loadImage(path, error);
        ASSERT_TRUE(a && b) << path << ": " << error;
        EXPECT_EQ(traits(*a), traits(*b)) << path;
    }
    // A file that cannot be decoded ahead is tried again, and its failure
    // names it as before.
    std::string error;
    EXPECT_FALSE(ahead->loadImage(kMissing, error));
    EXPECT_NE(error.find("no-such-picture.png"), std::string::npos) << error;
}

// Two textures of one file made in one frame share nothing: the second draws
// after the first is gone, and after the frame that forgot the decoded image.
TEST(RenderDeviceLoadTest, ASecondTextureOfOneFileStandsOnItsOwn) {
    auto d = device();
    std::string error;
    auto first = d->loadImage(kSolid, error);
    auto second = d->loadImage(kSolid, error);
    ASSERT_TRUE(first && second) << error;
    first.reset();
    d->clear(0, 0, 0);
    d->present();
    const plt::Vertex quad[3] = {{0, 0, 255, 255, 255, 255, 0, 0},
                                 {1024, 0, 255, 255, 255, 255, 1, 0},
                                 {0, 768, 255, 255, 255, 255, 0, 1}};
    d->clear(0, 0, 0);
    d->drawTriangles(second.get(), quad, 3);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(d->readPixels(rgba, error)) << error;
    // Pixel (10, 10), well inside the triangle: the white image.
    const size_t at = (10 * 1024 + 10) * 4;
    EXPECT_EQ((std::vector<int>{rgba[at], rgba[at + 1], rgba[at + 2]}),
              (std::vector<int>{255, 255, 255}));
}

// The whole picture after one frame drawing `texture` over the screen.
std::vector<uint8_t> drawnWhole(plt::RenderDevice& d, const plt::Texture* texture) {
    const plt::Vertex quad[6] = {{0, 0, 255, 255, 255, 255, 0, 0},
                                 {1024, 0, 255, 255, 255, 255, 1, 0},
                                 {0, 768, 255, 255, 255, 255, 0, 1},
                                 {1024, 0, 255, 255, 255, 255, 1, 0},
                                 {1024, 768, 255, 255, 255, 255, 1, 1},
                                 {0, 768, 255, 255, 255, 255, 0, 1}};
    d.clear(40, 80, 120);
    d.drawTriangles(texture, quad, 6);
    std::vector<uint8_t> rgba;
    std::string error;
    EXPECT_TRUE(d.readPixels(rgba, error)) << error;
    return rgba;
}

// Decoded when first drawn: the size, opacity, visible part and pixels of
// a picture decoded at once, for every texture of the file (they share one
// picture), and a missing file is still refused when loaded, by name.
// Decoded ahead on helper threads, the same, whether or not the decoding is
// done by the time the picture is drawn, and for a file named ahead that
// cannot be decoded, which is refused as before.
class RenderDeviceLateTest : public ::testing::TestWithParam<plt::Decoding> {};

TEST_P(RenderDeviceLateTest, PicturesDecodedLaterShowWhatPicturesDecodedAtOnceShow) {
    auto late = device(GetParam());
    late->prefetchImages({kQuadrants, kMissing, kSolid});
    auto early = device();
    for (const char* path : {kQuadrants, kSolid, kQuadrants}) {
        std::string error;
        auto a = late->loadImage(path, error);
        auto b = early->loadImage(path, error);
        ASSERT_TRUE(a && b) << path << ": " << error;
        EXPECT_EQ(a->width(), b->width()) << path;
        EXPECT_EQ(a->height(), b->height()) << path;
        EXPECT_EQ(drawnWhole(*late, a.get()), drawnWhole(*early, b.get())) << path;
        EXPECT_EQ(traits(*a), traits(*b)) << path;
    }
    std::string error;
    EXPECT_FALSE(late->loadImage(kMissing, error));
    EXPECT_NE(error.find("no-such-picture.png"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Decodings, RenderDeviceLateTest,
                         ::testing::Values(plt::Decoding::OnDraw, plt::Decoding::Ahead));

// A PNG whose header is whole but whose pixels are cut off: decoded at once
// it is refused; decoded when drawn its size is known, and it draws nothing
// (the screen keeps its clear colour), as does a texture whose device is gone.
TEST(RenderDeviceLoadTest, APictureThatFailsWhenDrawnDrawsNothing) {
    std::ifstream in(kQuadrants, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(bytes.size(), 60u);
    const std::string cut =
        (std::filesystem::temp_directory_path() / "gloamby-cut-picture.png").string();
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 60);
    std::string error;
    EXPECT_FALSE(device()->loadImage(cut, error));
    auto d = device(plt::Decoding::OnDraw);
    auto broken = d->loadImage(cut, error);
    auto whole = d->loadImage(kQuadrants, error);
    std::remove(cut.c_str());
    ASSERT_TRUE(broken && whole) << error;
    EXPECT_EQ(broken->width(), whole->width());
    EXPECT_EQ(broken->height(), whole->height());
    const std::vector<uint8_t> drawn = drawnWhole(*d, broken.get());
    size_t cleared = 0;
    for (size_t i = 0; i + 3 < drawn.size(); i += 4)
        cleared += drawn[i] == 40 && drawn[i + 1] == 80 && drawn[i + 2] == 120;
    EXPECT_EQ(cleared, drawn.size() / 4);
    auto orphan = device(plt::Decoding::OnDraw)->loadImage(kSolid, error);
    ASSERT_TRUE(orphan) << error;
    EXPECT_FALSE(orphan->opaque()) << "nothing is made once the device is gone";
}

} // namespace
