// Images decoded ahead (side by side) and decoded once per frame load as
// they would one at a time.
#include "platform/plt_RenderDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kSolid = "tests/_Graphics/fixtures/solid.png";
const char* const kQuadrants = "tests/_Graphics/fixtures/quadrants.png";
const char* const kMissing = "tests/_Graphics/fixtures/no-such-picture.png";

std::unique_ptr<plt::RenderDevice> device() {
    std::string error;
    auto d = plt::createOffscreenRenderDevice(error);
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

} // namespace
