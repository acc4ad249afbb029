/*
 * Checks a chest that opens when the hero comes near and reports touching him, which ends the
 * level, when he is nearer still. The chest learns the hero's place from a function set with
 * Object::setHeroLocator(), so the tests steer it by moving g_hero or by setting a locator that
 * finds nobody. That function is shared by all objects, so the fixture sets it before each test
 * and clears it afterwards.
 */
#include "_GameObjects/obj_GoalChest.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "tests/props/props_World.h"

#include <gtest/gtest.h>

namespace {

// The hero's centre as the test puts it.
Vector2D g_hero;
bool testHero(Vector2D& centre) {
    centre = g_hero;
    return true;
}
// Returning false means there is no hero; the centre is left as it was.
bool noHero(Vector2D&) {
    return false;
}

class GoalChestTest : public PropsWorld {
  protected:
    void SetUp() override {
        PropsWorld::SetUp();
        Object::setHeroLocator(&testHero);
        // Box 305 x 200 with its top-left corner at (1000, 1000).
        chest = static_cast<GoalChest*>(g_objectFactory->create(GoalChest::kType, 1000, 1000));
        ASSERT_NE(chest, nullptr);
    }
    // Clears the locator before the base class takes the world down, the reverse of the order in
    // SetUp().
    void TearDown() override {
        Object::setHeroLocator(nullptr);
        PropsWorld::TearDown();
    }
    GoalChest* chest = nullptr;
};

TEST_F(GoalChestTest, SitsCentredInItsBoxAndStartsClosed) {
    EXPECT_FLOAT_EQ(chest->getX(), 1152.5f);
    EXPECT_FLOAT_EQ(chest->getY(), 900.0f);
    EXPECT_FALSE(chest->isOpened());
    EXPECT_EQ(chest->getAnim().getAnimationName(), "ChestClosed");
}

// Hero offsets from the chest's centre: the lid opens strictly inside
// half-size + 150, the level ends strictly inside half-size + 16.
struct Reach {
    float dx;
    float dy;
    bool opens;
    bool ends;
};

TEST_F(GoalChestTest, OpensFrom150AndEndsTheLevelOnlyWithin16) {
    const float hw = 152.5f;
    const float hh = 100.0f;
    const Reach cases[] = {
        {hw + 151.0f, 0.0f, false, false},    {hw + 150.0f, 0.0f, false, false},
        {hw + 149.0f, 0.0f, true, false},     {0.0f, -(hh + 150.0f), false, false},
        {0.0f, hh + 149.5f, true, false},     {-(hw + 16.0f), 0.0f, true, false},
        {-(hw + 15.5f), 0.0f, true, true},    {hw + 10.0f, hh + 16.0f, true, false},
        {hw + 10.0f, hh + 15.0f, true, true}, {hw + 149.0f, hh + 151.0f, false, false},
    };
    for (const Reach& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        // A new chest for each case, because an opened one stays open and would spoil the cases
        // after it.
        GoalChest* fresh =
            static_cast<GoalChest*>(g_objectFactory->create(GoalChest::kType, 1000, 1000));
        g_hero.set(fresh->getX() + c.dx, fresh->getY() + c.dy);
        // Updates this chest alone, without a frame of the whole world.
        fresh->update();
        EXPECT_EQ(fresh->isOpened(), c.opens);
        EXPECT_EQ(fresh->getAnim().getAnimationName(), c.opens ? "ChestOpen" : "ChestClosed");
        // Both axes must be inside the limit: at dx = hw + 10, dy = hh + 16 the second is exactly
        // on it, so the lid opens but the level goes on.
        EXPECT_EQ(fresh->touchesHero(), c.ends);
        g_objectFactory->scheduleDestroy(fresh);
    }
}

TEST_F(GoalChestTest, StaysOpenWhenTheHeroLeavesAndNeverOpensWithoutHero) {
    Object::setHeroLocator(&noHero);
    frames(5);
    EXPECT_FALSE(chest->isOpened());
    EXPECT_FALSE(chest->touchesHero());

    Object::setHeroLocator(&testHero);
    // 200 above the centre is inside the opening limit of 100 + 150 = 250.
    g_hero.set(chest->getX(), chest->getY() + 200.0f);
    frame();
    ASSERT_TRUE(chest->isOpened());
    g_hero.set(chest->getX() + 5000.0f, chest->getY());
    frames(5);
    EXPECT_TRUE(chest->isOpened());
    EXPECT_EQ(chest->getAnim().getAnimationName(), "ChestOpen");
}

} // namespace
