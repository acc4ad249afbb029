// What the renderer leaves undrawn because it cannot be seen: layers under an
// opaque picture that fills the screen, and the empty part of a picture.
#include "_Graphics/gfx_Graphics.h"

#include "platform/plt_RecordingRenderDevice.h"
#include "platform/plt_RenderDevice.h"
#include "tests/_Graphics/gfx_TestSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// w x h RGBA pixels, opaque red, with the alpha of rows [clearFrom, clearTo) set to `alpha`.
std::vector<uint8_t> image(int w, int h, int clearFrom = 0, int clearTo = 0, uint8_t alpha = 0) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        const int row = i / w;
        px[4 * i] = 0xFF;
        px[4 * i + 3] = row >= clearFrom && row < clearTo ? alpha : 0xFF;
    }
    return px;
}

TEST(TextureCoverageTest, TheDeviceReadsWhichTexelsShow) {
    struct Case {
        const char* what;
        std::vector<uint8_t> pixels;
        bool opaque;
        plt::TexelRect content;
    };
    std::vector<uint8_t> dot = image(6, 5, 0, 5, 0);
    dot[4 * (2 * 6 + 4) + 3] = 0x40; // one faint texel at column 4, row 2
    const Case cases[] = {
        {"opaque throughout", image(6, 5), true, {0, 0, 6, 5}},
        {"top two rows clear", image(6, 5, 0, 2, 0), false, {0, 2, 6, 5}},
        {"half transparent row", image(6, 5, 4, 5, 0x80), false, {0, 0, 6, 5}},
        {"one faint texel", dot, false, {4, 2, 5, 3}},
        {"clear throughout", image(6, 5, 0, 5, 0), false, {0, 0, 0, 0}},
    };
    std::string error;
    auto device = plt::createOffscreenRenderDevice(error);
    ASSERT_TRUE(device) << error;
    for (const Case& c : cases) {
        auto t = device->createTexture(6, 5, c.pixels.data(), error);
        ASSERT_TRUE(t) << error;
        EXPECT_EQ(t->opaque(), c.opaque) << c.what;
        const plt::TexelRect r = t->content();
        EXPECT_EQ((std::vector<int>{r.x0, r.y0, r.x1, r.y1}),
                  (std::vector<int>{c.content.x0, c.content.y0, c.content.x1, c.content.y1}))
            << c.what;
    }
}

class DrawEconomyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g = std::make_unique<Graphics>(&device);
        ASSERT_TRUE(g->initDevice());
        g->createCamera(512, 384, -1, 0);
    }
    const plt::Texture* texture(const std::vector<uint8_t>& px, int w, int h) {
        std::string error;
        textures.push_back(device.createTexture(w, h, px.data(), error));
        return textures.back().get();
    }
    TestSprite& add(const plt::Texture* t, int layer, float w = 1024, float h = 768,
                    float rotation = 0.0f) {
        sprites.push_back(std::make_unique<TestSprite>(512, 384, w, h, 5, rotation));
        sprites.back()->ownTexture = t;
        g->addToRenderList(sprites.back().get(), layer);
        return *sprites.back();
    }
    std::vector<const plt::Texture*> drawnTextures() {
        device.reset();
        g->sortRenderList();
        g->render();
        std::vector<const plt::Texture*> out;
        for (const auto* d : device.draws())
            out.push_back(d->texture);
        return out;
    }
    // The corners of the one draw a frame makes, where cuts are exact or not.
    std::vector<plt::Vertex> onlyDraw(bool exact) {
        device.setCutsExactly(exact);
        drawnTextures();
        const auto draws = device.draws();
        EXPECT_EQ(draws.size(), 1u);
        return draws.size() == 1 ? draws[0]->vertices : std::vector<plt::Vertex>{};
    }

    plt::RecordingRenderDevice device;
    std::unique_ptr<Graphics> g;
    std::vector<std::unique_ptr<plt::Texture>> textures;
    std::vector<std::unique_ptr<TestSprite>> sprites;
};

TEST_F(DrawEconomyTest, WhatAnOpaquePictureHidesWholeIsNotDrawn) {
    const plt::Texture* under = texture(image(4, 4), 4, 4);
    const plt::Texture* wall = texture(image(4, 4), 4, 4);
    const plt::Texture* above = texture(image(4, 4, 0, 1, 0), 4, 4);
    add(under, 1);
    add(wall, 5, 1100, 800); // larger than the screen: still hides it all
    add(above, 6);
    EXPECT_EQ(drawnTextures(), (std::vector<const plt::Texture*>{wall, above}));
}

// Each of these leaves part of the screen to what is under it.
TEST_F(DrawEconomyTest, APictureThatMissesAPixelHidesNothing) {
    struct Case {
        const char* what;
        bool seeThrough;
        float w;
        float h;
        float rotation;
    };
    const Case cases[] = {
        {"a column short", false, 1023, 768, 0.0f},
        {"a row short", false, 1024, 767, 0.0f},
        {"turned", false, 1400, 1400, 10.0f},
        {"one clear row", true, 1024, 768, 0.0f},
    };
    for (const Case& c : cases) {
        sprites.clear();
        g->clearRenderList();
        const plt::Texture* under = texture(image(4, 4), 4, 4);
        const plt::Texture* wall = texture(c.seeThrough ? image(4, 4, 3, 4, 0) : image(4, 4), 4, 4);
        add(under, 1);
        add(wall, 5, c.w, c.h, c.rotation);
        EXPECT_EQ(drawnTextures(), (std::vector<const plt::Texture*>{under, wall})) << c.what;
    }
}

// A full-screen picture whose top half is empty: on a renderer that samples
// by pixel it is drawn from one texel above its first visible row down, with
// the same image coordinates at every pixel it still covers.
TEST_F(DrawEconomyTest, AnEmptyTopHalfIsNotDrawn) {
    const plt::Texture* t = texture(image(8, 8, 0, 4, 0), 8, 8);
    add(t, 5);
    for (const bool exact : {false, true}) {
        float top = 768.0f, vTop = 1.0f;
        for (const plt::Vertex& v : onlyDraw(exact)) {
            top = std::min(top, v.y);
            vTop = std::min(vTop, v.v);
            EXPECT_FLOAT_EQ(v.v, v.y / 768.0f) << "texel and pixel no longer line up";
        }
        // Rows 0..3 are clear: the cut is at row 3 of 8, y = 288.
        EXPECT_FLOAT_EQ(top, exact ? 288.0f : 0.0f);
        EXPECT_FLOAT_EQ(vTop, exact ? 3.0f / 8.0f : 0.0f);
    }
}

TEST_F(DrawEconomyTest, APictureWithNothingVisibleIsNotDrawnWhereCutsAreExact) {
    device.setCutsExactly(true);
    add(texture(image(4, 4, 0, 4, 0), 4, 4), 5);
    EXPECT_TRUE(drawnTextures().empty());
}

// A 256 x 256 picture like a level's cliffs: rows 0..129 clear, 130..133
// half transparent, the rest opaque. Its grid of 64-texel cells is clear
// in rows 0..127 (the texels their samples read included), mixed in
// 128..191 and opaque in 192..255.
std::vector<uint8_t> cliff() {
    std::vector<uint8_t> px = image(256, 256, 0, 130, 0);
    for (int y = 130; y < 134; ++y)
        for (int x = 0; x < 256; ++x)
            px[4 * (y * 256 + x) + 3] = 0x80;
    return px;
}

// Each quad of a draw (six corners): its top and bottom rows and image rows.
struct QuadRows {
    float top, bottom, vTop, vBottom;
};
std::vector<QuadRows> quadRows(const std::vector<plt::Vertex>& v) {
    std::vector<QuadRows> out;
    for (size_t q = 0; q + 6 <= v.size(); q += 6) {
        QuadRows r{768.0f, 0.0f, 1.0f, 0.0f};
        for (size_t i = q; i < q + 6; ++i) {
            r.top = std::min(r.top, v[i].y);
            r.bottom = std::max(r.bottom, v[i].y);
            r.vTop = std::min(r.vTop, v[i].v);
            r.vBottom = std::max(r.vBottom, v[i].v);
        }
        out.push_back(r);
    }
    return out;
}

// Where cuts are exact the clear part is left out and the mixed and opaque
// parts are drawn apart, so that the device copies the opaque one; texel
// and pixel still line up everywhere. Elsewhere the picture is drawn whole.
TEST_F(DrawEconomyTest, ALargePictureIsCutIntoItsClearMixedAndOpaqueParts) {
    const plt::Texture* t = texture(cliff(), 256, 256);
    add(t, 5);
    for (const bool exact : {false, true}) {
        const std::vector<plt::Vertex> corners = onlyDraw(exact);
        for (const plt::Vertex& v : corners)
            EXPECT_NEAR(v.v, v.y / 768.0f, 1e-6f) << "texel and pixel no longer line up";
        const std::vector<QuadRows> quads = quadRows(corners);
        if (!exact) {
            ASSERT_EQ(quads.size(), 1u);
            EXPECT_FLOAT_EQ(quads[0].top, 0.0f);
            continue;
        }
        ASSERT_EQ(quads.size(), 2u);
        // The opaque part first: the two do not overlap, and the device then
        // turns from copying to blending once.
        // The clear rows end one texel above the first visible row, 130.
        const float mixedTop = 768.0f * 129 / 256, opaqueTop = 768.0f * 192 / 256;
        EXPECT_FLOAT_EQ(quads[0].top, opaqueTop);
        EXPECT_FLOAT_EQ(quads[0].bottom, 768.0f);
        EXPECT_FLOAT_EQ(quads[1].top, mixedTop);
        EXPECT_FLOAT_EQ(quads[1].bottom, opaqueTop);
        const plt::TexelRect opaquePart =
            plt::texelsRead(0.0f, quads[0].vTop, 1.0f, quads[0].vBottom, 256, 256);
        EXPECT_EQ(t->coverOf(opaquePart), plt::Cover::Opaque);
    }
}

// The cliff's opaque rows paint over everything drawn before it there, from
// edge to edge: a picture under it is drawn down to its first opaque row
// only, with its texels where they were. Nothing is cut when the cliff is
// drawn first, turned, or short of an edge.
TEST_F(DrawEconomyTest, WhatALaterPictureCoversFromEdgeToEdgeIsNotDrawnUnderIt) {
    device.setCutsExactly(true);
    struct Case {
        const char* what;
        int cliffLayer;
        float cliffWidth;
        float rotation;
        float waterBottom; // the lowest row the water is drawn to
    };
    const Case cases[] = {
        {"cliff over the water", 5, 1024, 0.0f, 576.0f},
        {"cliff under the water", 0, 1024, 0.0f, 768.0f},
        {"cliff a pixel short of the right edge", 5, 1023, 0.0f, 768.0f},
        {"cliff turned", 5, 1024, 180.0f, 768.0f},
    };
    for (const Case& c : cases) {
        sprites.clear();
        g->clearRenderList();
        const plt::Texture* water = texture(image(4, 4), 4, 4);
        const plt::Texture* cliffs = texture(cliff(), 256, 256);
        add(water, 1);
        add(cliffs, c.cliffLayer, c.cliffWidth, 768, c.rotation);
        drawnTextures();
        bool seen = false;
        for (const auto* d : device.draws()) {
            if (d->texture != water) continue;
            seen = true;
            float bottom = 0.0f;
            for (const plt::Vertex& v : d->vertices) {
                bottom = std::max(bottom, v.y);
                EXPECT_NEAR(v.v, v.y / 768.0f, 1e-6f) << c.what;
            }
            EXPECT_FLOAT_EQ(bottom, c.waterBottom) << c.what;
        }
        EXPECT_TRUE(seen) << c.what;
    }
}

} // namespace
