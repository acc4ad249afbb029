/*
 * Checks the five fish that swim behind the menus: their sprites, their speed, their return after
 * leaving the view, and their survival when a screen change clears the objects. Each fish is a
 * record in g_menus that holds position and heading and points to a sprite, and moveFish has to
 * keep the two in step. Every test starts on the main menu, reached by clicking through the
 * opening.
 */
#include "_GameEngine/game_Random.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "tests/frontend/fe_Fixture.h"

#include <cmath>

namespace {

class FishTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        toMainMenu();
    }
};

bool isFishPicture(const std::string& path) {
    return path.find("_particles/fish") != std::string::npos;
}

TEST_F(FishTest, FiveFishSwimOnTheirOwnLayersWithTheirKindsSize) {
    ASSERT_EQ(g_menus->fish().size(), 5u);
    for (const FishRecord& f : g_menus->fish()) {
        ASSERT_NE(f.sprite, nullptr);
        EXPECT_TRUE(f.layer == 3 || f.layer == 23);
        auto* q = static_cast<TxtredQuad*>(f.sprite);
        EXPECT_EQ(q->getLayer(), f.layer);
        EXPECT_TRUE(isFishPicture(q->getTexturePath()));
        EXPECT_FLOAT_EQ(q->getWidth(), f.kind < 6 ? 53.0f : 39.0f);
        EXPECT_FLOAT_EQ(q->getHeight(), f.kind < 6 ? 40.0f : 27.0f);
        EXPECT_EQ(q->isFlipped(), f.mirrored);
        EXPECT_EQ(f.mirrored, f.dx < 0.0f) << "a mirrored fish swims towards -x";
        EXPECT_GE(std::fabs(f.dx), 0.5f);
        EXPECT_LE(std::fabs(f.dx), 1.49f + 1e-5f);
        EXPECT_GE(f.dy, 0.1f - 1e-6f);
        EXPECT_LE(f.dy, 0.98f + 1e-5f);
        // The first fish start spread over the view, not outside it.
        EXPECT_GE(f.x, 512.0f - 600.0f - 2.0f);
        EXPECT_LE(f.x, 512.0f + 600.0f);
    }
}

TEST_F(FishTest, AFishLeavingTheBandComesBackFromOutsideTheViewHeadingIn) {
    // These two are the view's centre, where the fixture puts the camera, not a velocity.
    const float vx = 512.0f;
    const float vy = 384.0f;
    for (int round = 0; round < 40; ++round) {
        g_menus->setState(2);
        // fish() gives read-only access, so the cast lets the test put a live fish just past the
        // band's edge. Over 40 rounds each of the five leaves four times on either side.
        FishRecord& f = const_cast<FishRecord&>(g_menus->fish()[round % 5]);
        f.x = round % 2 ? vx + 800.5f : vx - 800.5f;
        f.dx = round % 2 ? 0.5f : -0.5f;
        g_menus->moveFish();
        const float off = std::fabs(f.x - vx);
        // 600 is the edge of the view and 800 that of the band: the fish must reappear unseen, yet
        // not so far out that it would count as leaving again.
        EXPECT_GE(off, 600.0f) << "round " << round;
        EXPECT_LE(off, 799.0f) << "round " << round;
        EXPECT_EQ(f.x<vx, f.dx> 0.0f) << "it heads inwards";
        EXPECT_GE(f.y, vy - 400.0f);
        EXPECT_LT(f.y, vy + 400.0f);
        EXPECT_FLOAT_EQ(f.sprite->getX(), f.x);
        EXPECT_FLOAT_EQ(f.sprite->getY(), f.y);
    }
}

TEST_F(FishTest, ClearsReplaceTheSpritesButKeepPlaceAndHeading) {
    frames(20);
    // A copy, so the old values outlast the clear. Its sprite pointers do not, which is why only
    // kind, heading and position are compared.
    std::vector<FishRecord> before = g_menus->fish();
    g_menus->setState(3); // a light clear
    frame();
    for (size_t i = 0; i < before.size(); ++i) {
        const FishRecord& f = g_menus->fish()[i];
        EXPECT_EQ(f.kind, before[i].kind);
        EXPECT_EQ(f.mirrored, before[i].mirrored);
        ASSERT_NE(f.sprite, nullptr);
        EXPECT_TRUE(g_objectFactory->isLive(f.sprite));
        EXPECT_EQ(f.sprite->isFlipped(), f.mirrored);
        // One move happened since.
        EXPECT_NEAR(f.x, before[i].x + before[i].dx, 1e-3f);
    }
    int fishSprites = 0;
    // The type is tested before the cast, which checks nothing itself. Sprites left over from
    // before the clear would push the count above five.
    for (Object* o : g_objectFactory->liveObjects())
        if (o->getType() == 14 && isFishPicture(static_cast<TxtredQuad*>(o)->getTexturePath()))
            ++fishSprites;
    EXPECT_EQ(fishSprites, 5) << "the old sprites are gone, the new ones there";
}

TEST_F(FishTest, FishMoveOnThePauseScreenButNotOnTheSplashScreens) {
    g_menus->setState(12);
    const float x = g_menus->fish()[0].x;
    frame();
    EXPECT_NE(g_menus->fish()[0].x, x);
    g_menus->setState(0);
    // Read after setState, so that only a move made by update() could change it.
    const float still = g_menus->fish()[0].x;
    g_menus->update();
    EXPECT_EQ(g_menus->fish()[0].x, still);
}

} // namespace

namespace {

// The fish swim on a sequence of their own: however long they swam in the
// menus, a level started afterwards draws what its seed gives.
TEST_F(FishTest, TheFishLeaveTheGamesRandomNumbersAlone) {
    Random expected(77);
    SeedGameRand(77);
    // At 1.49 a step a fish covers 2980 in this loop, more than the 1600 width of the band, so the
    // draws for putting fish back are exercised too. A single draw from the game's generator would
    // make GameRand() differ from the untouched twin.
    for (int i = 0; i < 2000; ++i)
        g_menus->moveFish();
    g_menus->createFish();
    EXPECT_EQ(GameRand(), expected.next());
}

} // namespace
