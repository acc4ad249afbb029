// Which rectangles of an image are clear, opaque or neither, as the
// renderer asks before it copies, blends or leaves out what it draws.
#include "platform/plt_CoverMap.h"
#include "platform/plt_RenderDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 16 x 12 alpha picture: columns 0..7 clear, 8..15 opaque, except one
// half-transparent texel at (13, 9).
std::vector<uint8_t> halves() {
    std::vector<uint8_t> a(16 * 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            a[y * 16 + x] = x < 8 ? 0x00 : 0xFF;
    a[9 * 16 + 13] = 0x80;
    return a;
}

TEST(CoverMapTest, ARectangleIsClearOpaqueOrMixedByEveryTexelItTouches) {
    const std::vector<uint8_t> alpha = halves();
    const plt::CoverMap exact(alpha.data(), 16, 12, 1, 16); // small: texel by texel
    const plt::CoverMap blocks(alpha.data(), 16, 12, 1, 16, 4);
    struct Case {
        const char* what;
        plt::TexelRect r;
        plt::Cover want;
        plt::Cover wantByBlocks;
    };
    const Case cases[] = {
        {"the clear half", {0, 0, 8, 12}, plt::Cover::Clear, plt::Cover::Clear},
        {"the opaque half above the faint texel", {8, 0, 16, 8}, plt::Cover::Opaque,
         plt::Cover::Opaque},
        {"across the two halves", {4, 0, 12, 4}, plt::Cover::Mixed, plt::Cover::Mixed},
        {"one column either side of the edge", {7, 0, 9, 12}, plt::Cover::Mixed,
         plt::Cover::Mixed},
        {"the faint texel alone", {13, 9, 14, 10}, plt::Cover::Mixed, plt::Cover::Mixed},
        // Blocks err towards Mixed: the faint texel shares a block with these.
        {"opaque beside the faint texel", {14, 8, 16, 12}, plt::Cover::Opaque,
         plt::Cover::Mixed},
        {"three clear columns, part of a block", {5, 0, 8, 4}, plt::Cover::Clear,
         plt::Cover::Clear},
        {"past the right edge: reads the opaque edge", {15, 0, 40, 4}, plt::Cover::Opaque,
         plt::Cover::Opaque},
        {"past the left edge: reads the clear edge", {-9, 0, 2, 4}, plt::Cover::Clear,
         plt::Cover::Clear},
        {"wholly above the image: its top row", {8, -6, 12, -2}, plt::Cover::Opaque,
         plt::Cover::Opaque},
        {"empty rectangle: the texel at its corner", {2, 2, 2, 2}, plt::Cover::Clear,
         plt::Cover::Clear},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exact.coverOf(c.r), c.want) << c.what;
        EXPECT_EQ(blocks.coverOf(c.r), c.wantByBlocks) << c.what << ", by blocks";
    }
}

TEST(CoverMapTest, AMapWithoutAnImageKnowsNothing) {
    EXPECT_EQ(plt::CoverMap().coverOf({0, 0, 4, 4}), plt::Cover::Mixed);
    EXPECT_EQ(plt::CoverMap(nullptr, 4, 4, 4, 16).coverOf({0, 0, 4, 4}), plt::Cover::Mixed);
}

// Texels are read by linear samples: floor(c n - 0.5) and the next.
TEST(CoverMapTest, TheTexelsASpanOfCoordinatesReads) {
    struct Case {
        const char* what;
        float u0, v0, u1, v1;
        plt::TexelRect want;
    };
    const Case cases[] = {
        // Drawn 1:1, the last pixel centre samples at 7.5: texel 7 and,
        // with no weight, texel 8.
        {"texels 0..7 of 16, 1:1", 0.0f, 0.0f, 0.5f, 0.5f, {-1, -1, 9, 9}},
        {"mirrored reads the same", 0.5f, 0.5f, 0.0f, 0.0f, {-1, -1, 9, 9}},
        {"one texel's centre", 4.5f / 16, 4.5f / 16, 4.5f / 16, 4.5f / 16, {4, 4, 6, 6}},
    };
    for (const Case& c : cases) {
        const plt::TexelRect r = plt::texelsRead(c.u0, c.v0, c.u1, c.v1, 16, 16);
        EXPECT_EQ((std::vector<int>{r.x0, r.y0, r.x1, r.y1}),
                  (std::vector<int>{c.want.x0, c.want.y0, c.want.x1, c.want.y1}))
            << c.what;
    }
}

} // namespace
