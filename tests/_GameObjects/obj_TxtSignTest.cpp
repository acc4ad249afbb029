/*
 * Checks a sign that owns no picture of its own text but shows a separate bubble quad while the
 * hero is near. The fake hero is static, so the fixture resets it and installs its locator before
 * each test. A test then moves the hero, calls update on the sign and reads the bubble's
 * visibility.
 */
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_TxtSign.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "tests/_LevelSpecific/lvl_LevelFixture.h"

namespace {

// Where the stand-in hero is; no hero while `present` is false.
struct FakeHero {
    static inline bool present = false;
    static inline Vector2D centre;
    // Writes the position only when there is a hero; otherwise `out` keeps what it held.
    static bool locate(Vector2D& out) {
        if (present) out = centre;
        return present;
    }
};

class TxtSignTest : public WorldFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the locator is only installed
        // while the world exists.
        WorldFixture::SetUp();
        FakeHero::present = false;
        Object::setHeroLocator(&FakeHero::locate);
    }
    void TearDown() override {
        Object::setHeroLocator(nullptr);
        WorldFixture::TearDown();
    }
};

TEST_F(TxtSignTest, TheBubbleStartsHiddenWithItsBottomOnTheSignsCentre) {
    TxtSign sign(400.0f, 300.0f, "art_lvl2wordBubble.png"); // 380 x 170
    EXPECT_EQ(sign.getType(), TxtSign::kType);
    EXPECT_EQ(sign.getWidth(), 120.0f);
    EXPECT_EQ(sign.getHeight(), 80.0f);
    TxtredQuad* bubble = sign.getBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getTexturePath(), "_Assets/_art/art_lvl2wordBubble.png");
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(bubble->getLayer(), TxtSign::kBubbleLayer);
    EXPECT_EQ(bubble->getX(), 400.0f);
    // The bubble is 170 high, so its centre must lie at 300 + 85 = 385.
    EXPECT_EQ(bubble->getY() - bubble->getHeight() / 2.0f, 300.0f);
    EXPECT_TRUE(g_objectFactory->isLive(bubble)) << "the factory owns the bubble";
}

TEST_F(TxtSignTest, TheBubbleShowsWithinReachBoundsIncluded) {
    TxtSign sign(400.0f, 300.0f, "art_lvl2wordBubble.png");
    struct Case {
        float dx, dy;
        bool shown;
    };
    // The hero may be up to 80 away across and 60 up or down, both included. At (80, 60) the
    // bubble still shows, so the reach is a box and not a circle.
    const Case cases[] = {
        {0, 0, true},     {80, 0, true},    {-80, 0, true},  {81, 0, false},  {-81, 0, false},
        {0, 60, true},    {0, -60, true},   {0, 61, false},  {0, -61, false}, {80, 60, true},
        {80, -60, true},  {81, 60, false},  {80, 61, false}, {-80.5f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        FakeHero::present = true;
        FakeHero::centre = Vector2D(400.0f + c.dx, 300.0f + c.dy);
        // Start from the opposite state, so that the update has to decide.
        sign.getBubble()->setVisible(!c.shown);
        sign.update();
        EXPECT_EQ(sign.getBubble()->isVisible(), c.shown);
    }
}

TEST_F(TxtSignTest, WithoutAHeroTheBubbleIsLeftAsItIs) {
    TxtSign sign(0.0f, 0.0f, "art_lvl2wordBubble.png");
    sign.getBubble()->setVisible(true);
    sign.update();
    EXPECT_TRUE(sign.getBubble()->isVisible());
}

TEST_F(TxtSignTest, TheFactoryMakesSignsFromABubbleName) {
    Object* o = g_objectFactory->create(TxtSign::kType, 10.0f, 20.0f,
                                        const_cast<char*>("art_lvl2wordBubble.png"), 0);
    ASSERT_NE(o, nullptr);
    // The cast below is unchecked, so a wrong type has to end the test here.
    ASSERT_EQ(o->getType(), TxtSign::kType);
    auto* sign = static_cast<TxtSign*>(o);
    EXPECT_EQ(sign->getX(), 10.0f) << "(x, y) is the centre";
    ASSERT_NE(sign->getBubble(), nullptr);
    // One call leaves two live objects, because the sign makes its bubble through the factory too.
    EXPECT_EQ(g_objectFactory->liveObjects().size(), 2u);
}

} // namespace
