/*
 * Runs the manatee, the guide bubble beside its manatee and the chase boss, and checks where they
 * go and which state they end in. Objects come from the factory that PropsWorld sets up and are
 * moved on by frame(). A manatee has two positions: a home point, which follows the path, and its
 * own position, which swings about home. Loops that wait for an event carry a frame limit, so a
 * failure ends in an assertion and not in a hang.
 */
#include "_GameObjects/obj_Manatee.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_Random.h"
#include "_GameObjects/obj_ChaseBoss.h"
#include "_GameObjects/obj_GuideBubble.h"
#include "_GameObjects/obj_Path.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "tests/props/props_World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

class ManateeTest : public PropsWorld {
  protected:
    // x and top give the upper left corner of the box, while getX() and getY() report its centre:
    // a manatee made at (1000, 1000) stands at (1125, 900), as y grows upwards.
    Manatee* makeManatee(float x, float top) {
        return static_cast<Manatee*>(g_objectFactory->create(Manatee::kType, x, top));
    }
    // A patrol from the manatee's home point to (x, y) and back.
    Path* patrol(Manatee* m, float x, float y) {
        Path* p =
            g_objectFactory->createPath(OrbitPnt(m->getHome().getX(), m->getHome().getY(), 1.0f));
        p->addWaypoint(OrbitPnt(x, y, 1.0f));
        return p;
    }
    float distance(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }
    // Runs frames until the manatee ends its trip (or the limit), returning how many ran.
    int untilTripEnds(Manatee* m, int limit) {
        // A result equal to limit means the trip did not end in time, which is why the caller
        // asserts that the count is below it.
        int n = 0;
        while (m->isOneShot() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    Camera& camera() { return *g_graphics->getCamera(); }
};

TEST_F(ManateeTest, BackIsSolidGroundOfSixLevelLines) {
    Manatee* m = makeManatee(1000, 1000);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->getX(), 1125.0f);
    EXPECT_FLOAT_EQ(m->getY(), 900.0f);
    int n = 0;
    Line** lines = m->getLines(n);
    ASSERT_EQ(n, 6);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(lines[i]->getKind(), Line::kKindLevel);
    // Point 0 on top of the back, point 3 the lowest, 10 above 0.4 of the height.
    EXPECT_FLOAT_EQ(m->getPoints()[0].getPosition().getY(), 1000.0f - 150.0f);
    EXPECT_FLOAT_EQ(m->getPoints()[3].getPosition().getY(), 1000.0f - 80.0f + 10.0f);
    EXPECT_EQ(m->getAnim().getOwner(), m);
    EXPECT_EQ(m->getAnim().getAnimationName(), "Man_Swim");
    EXPECT_EQ(m->getState(), Manatee::kIdle);
}

// A frame counts as a move if either coordinate changed. One in seven of 2100 frames is 300, and
// the bounds of 150 and 600 leave a factor of two on both sides. The fixed seed keeps the random
// draws the same from run to run.
TEST_F(ManateeTest, IdleManateeCreepsOnAboutOneFrameInSeven) {
    SeedGameRand(11);
    Manatee* m = makeManatee(1000, 1000);
    int moves = 0;
    const int kFrames = 2100;
    for (int i = 0; i < kFrames; ++i) {
        const float x = m->getX();
        const float y = m->getY();
        frame();
        moves += (m->getX() != x || m->getY() != y) ? 1 : 0;
    }
    EXPECT_GT(moves, kFrames / 7 / 2);
    EXPECT_LT(moves, kFrames / 7 * 2);
    EXPECT_LT(distance(m->getX(), m->getY(), 1125.0f, 900.0f), 150.0f) << "strays from home";
}

// The path runs from x 1125 to 1525. Passing 1500 sets wasFar, and dropping below 1140 counts one
// return and clears it, so lingering near the start cannot count twice.
TEST_F(ManateeTest, PatrolsBackAndForthForEver) {
    Manatee* m = makeManatee(1000, 1000);
    m->setPath(patrol(m, 1525.0f, 900.0f));
    float maxX = 0.0f;
    int returns = 0;
    bool wasFar = false;
    for (int i = 0; i < 6000; ++i) {
        frame();
        maxX = std::max(maxX, m->getHome().getX());
        if (m->getHome().getX() > 1500.0f) wasFar = true;
        if (wasFar && m->getHome().getX() < 1140.0f) {
            ++returns;
            wasFar = false;
        }
        ASSERT_TRUE(m->getState() == Manatee::kForward || m->getState() == Manatee::kBackward);
    }
    EXPECT_GT(maxX, 1515.0f);
    EXPECT_GE(returns, 2) << "should swim out and back more than once";
    EXPECT_FALSE(m->isOneShot());
}

TEST_F(ManateeTest, SwimToReplacesThePatrolAndIdlesAtTheTarget) {
    Manatee* m = makeManatee(1000, 1000);
    m->setPath(patrol(m, 1525.0f, 900.0f));
    frames(100);
    m->swimTo(700.0f, 1200.0f, 4.0f);
    EXPECT_TRUE(m->isOneShot());
    EXPECT_FLOAT_EQ(m->getSpeed(), 4.0f);
    const int ran = untilTripEnds(m, 5000);
    ASSERT_LT(ran, 5000) << "never arrived";
    EXPECT_EQ(m->getState(), Manatee::kIdle);
    EXPECT_EQ(m->getPath(), nullptr) << "the patrol is not resumed";
    EXPECT_FLOAT_EQ(m->getSpeed(), 1.0f);
    EXPECT_LT(distance(m->getHome().getX(), m->getHome().getY(), 700.0f, 1200.0f), 10.0f);
    // Idle at the target: it swings about its home point there for good.
    frames(1500);
    EXPECT_EQ(m->getState(), Manatee::kIdle);
    // The body may swing up to 150 from the target, but the home point has to stay within 10, or
    // idling would slowly carry the manatee away.
    EXPECT_LT(distance(m->getX(), m->getY(), 700.0f, 1200.0f), 150.0f);
    EXPECT_LT(distance(m->getHome().getX(), m->getHome().getY(), 700.0f, 1200.0f), 10.0f);
}

// Dropping the path brings the home point to the body's x and zeroes the horizontal speed of both.
// After 300 frames of patrol the two may differ, so the equality shows that home was really reset.
TEST_F(ManateeTest, SetPathNoneStopsItWhereItIs) {
    Manatee* m = makeManatee(1000, 1000);
    m->setPath(patrol(m, 1525.0f, 900.0f));
    frames(300);
    m->setPath(nullptr);
    EXPECT_EQ(m->getState(), Manatee::kIdle);
    EXPECT_FLOAT_EQ(m->getHome().getX(), m->getX());
    EXPECT_FLOAT_EQ(m->getHome().getVX(), 0.0f);
    EXPECT_FLOAT_EQ(m->getVX(), 0.0f);
}

TEST_F(ManateeTest, TurnsToFaceTheWayItsPointSwims) {
    Manatee* m = makeManatee(1000, 1000);
    ASSERT_FALSE(m->isFacingRight());
    m->setPath(patrol(m, 1525.0f, 900.0f));
    bool turned = false;
    // The turn is spread over frames, so turned gathers isTurning() on the way. On the first frame
    // that faces right the looping swim animation must already be back.
    for (int i = 0; i < 2000 && !m->isFacingRight(); ++i) {
        frame();
        turned = turned || m->isTurning();
    }
    EXPECT_TRUE(turned);
    EXPECT_TRUE(m->isFacingRight()) << "the turn never finished";
    EXPECT_TRUE(m->isFlipped());
    EXPECT_EQ(m->getAnim().getAnimationName(), "Man_Swim");
    EXPECT_TRUE(m->getAnim().isLooping());
}

class GuideBubbleTest : public ManateeTest {
  protected:
    // The factory has to exist before the bubble can be made, so the base set-up runs first. A
    // failed ASSERT here keeps the test body from running with null pointers.
    void SetUp() override {
        ManateeTest::SetUp();
        bubble = static_cast<GuideBubble*>(g_objectFactory->create(GuideBubble::kType, 0, 0));
        ASSERT_NE(bubble, nullptr);
        ASSERT_NE(bubble->getManatee(), nullptr);
    }
    GuideBubble* bubble = nullptr;
};

// Texture coordinates are fractions of 1024 units, so a frame a quarter wide gives a bubble 256
// wide. The position is checked after a frame because the bubble's update places it 100 left of
// and 140 above its manatee.
TEST_F(GuideBubbleTest, SizedFromItsFrameAt1024AndBesideItsManatee) {
    const FrameRect f = bubble->frameRect();
    EXPECT_FLOAT_EQ(bubble->getWidth(), (f.u1 - f.u0) * 1024.0f);
    EXPECT_FLOAT_EQ(bubble->getHeight(), (f.v1 - f.v0) * 1024.0f);
    EXPECT_GT(bubble->getWidth(), 0.0f);
    EXPECT_TRUE(g_objectFactory->isLive(bubble->getManatee()));
    frame();
    Manatee* m = bubble->getManatee();
    EXPECT_FLOAT_EQ(bubble->getX(), m->getX() - 100.0f);
    EXPECT_FLOAT_EQ(bubble->getY(), m->getY() + 140.0f);
}

TEST_F(GuideBubbleTest, ShowNextStopsAtTheSixthMessage) {
    for (int i = 1; i <= 6; ++i) {
        bubble->showNext();
        EXPECT_EQ(bubble->getMessage(), i);
        EXPECT_EQ(bubble->getAnim().getAnimationName(), "GuideSays" + std::to_string(i));
    }
    bubble->step(); // somewhere into message 6
    const FrameRect before = bubble->frameRect();
    bubble->showNext();
    EXPECT_EQ(bubble->getMessage(), 6);
    EXPECT_EQ(bubble->getAnim().getAnimationName(), "GuideSays6");
    const FrameRect after = bubble->frameRect();
    EXPECT_FLOAT_EQ(after.u0, before.u0) << "the message was restarted";
    EXPECT_FLOAT_EQ(after.v0, before.v0);
}

// With N frames, N - 1 steps reach the last one and the Nth hides the bubble: three frames stay
// visible through steps 1 and 2 and vanish at step 3.
TEST_F(GuideBubbleTest, StepWalksTheFramesAndHidesAtTheEnd) {
    const size_t frameCount = bubble->getAnim().getAnimation().frames.size();
    ASSERT_GE(frameCount, 2u);
    for (size_t i = 1; i < frameCount; ++i) {
        bubble->step();
        EXPECT_TRUE(bubble->isVisible()) << "hidden at frame " << i;
    }
    bubble->step();
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(bubble->isDrawn());
}

TEST_F(GuideBubbleTest, HiddenExactlyWhileItsManateeIsOnATrip) {
    Manatee* m = bubble->getManatee();
    frame();
    EXPECT_TRUE(bubble->isVisible());
    m->swimTo(m->getHome().getX() + 300.0f, m->getHome().getY(), 3.0f);
    int hiddenFrames = 0;
    // The condition is tested before the frame, so the last pass is the one in which the trip
    // ends, and the check inside covers the bubble's return as well.
    for (int i = 0; i < 5000 && m->isOneShot(); ++i) {
        frame();
        // The bubble is updated after its manatee: hidden as long as the trip lasts.
        EXPECT_EQ(bubble->isVisible(), !m->isOneShot()) << "frame " << i;
        hiddenFrames += bubble->isVisible() ? 0 : 1;
    }
    ASSERT_FALSE(m->isOneShot());
    EXPECT_GT(hiddenFrames, 10);
    EXPECT_TRUE(bubble->isVisible()) << "back on the first frame after the trip";
}

TEST_F(GuideBubbleTest, FollowsTheCameraLeftAndFacesThatWay) {
    Manatee* m = bubble->getManatee();
    bubble->faceHero = false;
    bubble->setFollowCamera(true);
    // Face right first, so that a move left has to turn it.
    m->turn();
    for (int i = 0; i < 2000 && m->isTurning(); ++i)
        frame();
    ASSERT_TRUE(m->isFacingRight());
    const float homeX = m->getHome().getX();
    const float startX = m->getX();
    camera().setX(camera().getX() - 40.0f);
    camera().setY(camera().getY() + 8.0f);
    // Updates the bubble alone and not the whole world, so the manatee adds no swimming of its own
    // and its x and home x both move by exactly the camera's 40.
    bubble->update();
    EXPECT_TRUE(m->isTurning());
    EXPECT_FLOAT_EQ(m->getX(), startX - 40.0f);
    EXPECT_FLOAT_EQ(m->getHome().getX(), homeX - 40.0f);
    EXPECT_FLOAT_EQ(bubble->getX(), m->getX() - 100.0f);
    EXPECT_FLOAT_EQ(bubble->getY(), m->getY() + 140.0f);
    for (int i = 0; i < 2000 && m->isTurning(); ++i)
        frame();
    EXPECT_FALSE(m->isFacingRight());
}

// The corner (1000, 1000) puts the boss's centre at (1250, 750). Without a path it must hold that
// place; with one it swims to the far end and finishes in kDone, where a patrolling manatee would
// turn back.
TEST_F(ManateeTest, ChaseBossShowsItsArtAndWaitsWithoutAPath) {
    auto* boss = static_cast<ChaseBoss*>(g_objectFactory->create(ChaseBoss::kType, 1000, 1000));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getAnim().getAnimationName(), "BossSwim");
    EXPECT_TRUE(boss->isDrawn());
    EXPECT_EQ(boss->getCount(), 0);
    frames(200);
    EXPECT_EQ(boss->getState(), ChaseBoss::kWaiting);
    EXPECT_LT(distance(boss->getX(), boss->getY(), 1250.0f, 750.0f), 10.0f);

    Path* p =
        g_objectFactory->createPath(OrbitPnt(boss->getHome().getX(), boss->getHome().getY(), 1.0f));
    p->addWaypoint(OrbitPnt(2250.0f, 750.0f, 1.0f));
    boss->setPath(p);
    for (int i = 0; i < 6000 && boss->getState() != ChaseBoss::kDone; ++i)
        frame();
    EXPECT_EQ(boss->getState(), ChaseBoss::kDone);
    EXPECT_TRUE(boss->isFacingRight());
    EXPECT_GT(boss->getX(), 2100.0f);
}

// The boss reacts to the hero in its own update, so a change of state is checked after one more
// frame. At 10 ms a frame, the limit of 1000 gives the hero ten seconds to recover.
TEST_F(ManateeTest, ChaseBossWaitsWhileTheHeroRecovers) {
    auto* boss = static_cast<ChaseBoss*>(g_objectFactory->create(ChaseBoss::kType, 1000, 1000));
    Path* p =
        g_objectFactory->createPath(OrbitPnt(boss->getHome().getX(), boss->getHome().getY(), 1.0f));
    p->addWaypoint(OrbitPnt(2250.0f, 750.0f, 1.0f));
    boss->setPath(p);
    frames(50);
    ASSERT_EQ(boss->getState(), ChaseBoss::kChasing);
    g_player->hurt(Vector2D(g_player->centreX() + 50.0f, g_player->centreY()));
    ASSERT_TRUE(g_player->isRecovering());
    frame();
    EXPECT_EQ(boss->getState(), ChaseBoss::kWaiting);
    frames(100); // one second: still recovering
    EXPECT_EQ(boss->getState(), ChaseBoss::kWaiting);
    for (int i = 0; i < 1000 && g_player->isRecovering(); ++i)
        frame();
    ASSERT_FALSE(g_player->isRecovering());
    frame();
    EXPECT_EQ(boss->getState(), ChaseBoss::kChasing) << "does not take up the chase again";
}

TEST_F(GuideBubbleTest, IdleGuideTurnsToFaceTheHero) {
    Manatee* m = bubble->getManatee();
    // The hero (at 2000) is to the right of the guide's manatee (at 1125).
    ASSERT_LT(m->getX(), kHeroX);
    for (int i = 0; i < 2000 && !m->isFacingRight(); ++i)
        frame();
    EXPECT_TRUE(m->isFacingRight());
    // With faceHero off it keeps facing where it was put.
    bubble->faceHero = false;
    m->setX(kHeroX + 800.0f);
    // Home goes along with the body, since an idle manatee swims about its home point. The hero is
    // now 800 to the left, so facing the hero would need a turn.
    m->getHome().setX(kHeroX + 800.0f);
    frames(500);
    EXPECT_TRUE(m->isFacingRight());
    EXPECT_FALSE(m->isTurning());
}

} // namespace
