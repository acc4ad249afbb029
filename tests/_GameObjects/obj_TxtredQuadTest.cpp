/*
 * Checks a textured quad from its image to what is drawn: the size it takes, the texture
 * coordinates it spans, and when it has a texture at all. Most tests build quads directly from two
 * images of known size, and the last one goes through the factory. The fixture's device counts
 * loaded images, which shows whether a path was read again.
 */
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "tests/_LevelSpecific/lvl_LevelFixture.h"
#include <cmath>

namespace {

using TxtredQuadTest = WorldFixture;

// 380 x 170 and 512 x 512 pixels.
constexpr const char* kBubble = "_Assets/_art/art_lvl2wordBubble.png";
constexpr const char* kWater = "_Assets/_art/art_waterBackground3.png";

TEST_F(TxtredQuadTest, SizeZeroTakesTheImageSizeAndAGivenSizeStays) {
    TxtredQuad natural(kBubble, 10.0f, 20.0f, 0.0f, 0.0f, 0.0f, 0.0f, 7);
    EXPECT_EQ(natural.getWidth(), 380.0f);
    EXPECT_EQ(natural.getHeight(), 170.0f);
    EXPECT_EQ(natural.getImageWidth(), 380u);
    EXPECT_EQ(natural.getLayer(), 7);
    EXPECT_EQ(natural.getType(), TxtredQuad::kType);

    // Each side is decided by itself: the width stays 100 while the zero height becomes 170.
    // resetSize then drops the given width for the image's 380.
    TxtredQuad sized(kBubble, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(sized.getWidth(), 100.0f);
    EXPECT_EQ(sized.getHeight(), 170.0f) << "only the zero side takes the image's";
    sized.resetSize();
    EXPECT_EQ(sized.getWidth(), 380.0f);
}

TEST_F(TxtredQuadTest, RepeatsSpanTheQuadInImageSizes) {
    struct Case {
        bool u, v;
        float u1, v1;
    };
    // A repeating axis spans quad size / image size: 1280 / 512 = 2.5 across and 256 / 512 = 0.5
    // down. An axis that does not repeat stretches one image over the quad and ends at 1.
    const Case cases[] = {{false, false, 1.0f, 1.0f},
                          {true, false, 1280.0f / 512.0f, 1.0f},
                          {false, true, 1.0f, 256.0f / 512.0f},
                          {true, true, 1280.0f / 512.0f, 256.0f / 512.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.u) + std::to_string(c.v));
        TxtredQuad q(kWater, 0.0f, 0.0f, 1280.0f, 256.0f, 0.0f, 0.0f);
        q.setRepeat(c.u, c.v);
        EXPECT_TRUE(q.buildQuad());
        const FrameRect r = q.frameRect();
        EXPECT_EQ(r.u0, 0.0f);
        EXPECT_EQ(r.v0, 0.0f);
        EXPECT_FLOAT_EQ(r.u1, c.u1);
        EXPECT_FLOAT_EQ(r.v1, c.v1);
        EXPECT_TRUE(q.isDrawn());
    }
}

TEST_F(TxtredQuadTest, TheSamePathDoesNotReloadTheImage) {
    TxtredQuad q(kBubble, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    // Taken after the constructor has loaded its image, so only loads made by setTexture count
    // from here.
    const int loaded = device_.imagesLoaded();
    const plt::Texture* first = q.drawTexture();
    EXPECT_TRUE(q.setTexture(kBubble));
    EXPECT_EQ(device_.imagesLoaded(), loaded);
    EXPECT_EQ(q.drawTexture(), first);
    EXPECT_TRUE(q.setTexture(kWater));
    EXPECT_EQ(device_.imagesLoaded(), loaded + 1);
    EXPECT_EQ(q.getTexturePath(), kWater);
    // The new image is 512 wide, but the size taken from the first one is no longer zero and so is
    // kept.
    EXPECT_EQ(q.getWidth(), 380.0f) << "a quad with a size keeps it on a new image";
}

TEST_F(TxtredQuadTest, AnImageThatFailsToLoadLeavesNothingToDraw) {
    TxtredQuad q(kBubble, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    // A failed change does not fall back to the previous image: the quad is left without a
    // texture.
    EXPECT_FALSE(q.setTexture("_Assets/_art/no-such-picture.png"));
    EXPECT_EQ(q.drawTexture(), nullptr);
    EXPECT_FALSE(q.isDrawn());
    EXPECT_EQ(q.textureOverride(), nullptr);
    // The old path is gone with its image, so asking for it again reloads it.
    EXPECT_TRUE(q.setTexture(kBubble));
    EXPECT_NE(q.drawTexture(), nullptr);

    TxtredQuad missing("_Assets/_art/no-such-picture.png", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(missing.isDrawn());
    // With no image there is no size to take, so the zero stays, and buildQuad reports failure.
    EXPECT_EQ(missing.getWidth(), 0.0f);
    EXPECT_FALSE(missing.buildQuad());
    EXPECT_TRUE(std::isfinite(missing.frameRect().u1)) << "no division by a zero image size";
}

TEST_F(TxtredQuadTest, AnInvisibleQuadHasNoTextureToDraw) {
    TxtredQuad q(kBubble, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(q.isVisible());
    q.setVisible(false);
    // Hiding only withholds the texture; showing the quad again brings it back without a new
    // setTexture.
    EXPECT_EQ(q.drawTexture(), nullptr);
    EXPECT_FALSE(q.isDrawn());
    q.setVisible(true);
    EXPECT_EQ(q.textureOverride(), q.drawTexture());
    EXPECT_NE(q.drawTexture(), nullptr);
}

TEST_F(TxtredQuadTest, TheBackgroundFormTakesItsRecord) {
    BackgroundRecord record;
    record.repeatU = 1;
    record.repeatV = 0;
    record.width = 2048.0f;
    record.height = 1024.0f;
    record.texture = kWater;
    TxtredQuad q(record, 100.0f, 200.0f);
    EXPECT_EQ(q.getType(), TxtredQuad::kType);
    EXPECT_EQ(q.getZ(), 1.0f);
    EXPECT_EQ(q.getX(), 100.0f);
    EXPECT_EQ(q.getWidth(), 2048.0f);
    EXPECT_TRUE(q.repeatsU());
    EXPECT_FALSE(q.repeatsV());
    // U repeats, so it ends at 2048 / 512 = 4. V does not, so it ends at 1 although the quad is
    // two images high.
    EXPECT_FLOAT_EQ(q.frameRect().u1, 4.0f);
    EXPECT_FLOAT_EQ(q.frameRect().v1, 1.0f);
}

TEST_F(TxtredQuadTest, TheFactoryMakesQuadsAtTheirOwnLayer) {
    // The factory takes a `char*`, hence the const_cast. The last argument arrives as the layer,
    // and the size is left to the image.
    Object* o = g_objectFactory->create(TxtredQuad::kType, 50.0f, 60.0f,
                                        const_cast<char*>(kBubble), 45);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->getType(), TxtredQuad::kType);
    auto* q = static_cast<TxtredQuad*>(o);
    EXPECT_EQ(q->getLayer(), 45);
    EXPECT_EQ(q->getX(), 50.0f) << "(x, y) is the centre";
    EXPECT_EQ(q->getWidth(), 380.0f);
    EXPECT_TRUE(g_objectFactory->isLive(o));
}

} // namespace
