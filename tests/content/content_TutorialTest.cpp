#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_PlayerProc.h"
#include "_GameEngine/game_Tutorial.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_GuideBubble.h"
#include "_GameObjects/obj_Manatee.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"
#include "tests/frontend/fe_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

constexpr int kShoot = 7;
constexpr int kAim = 2;

// The tutorial built as the front end builds it, with the hero moved by hand
// between the controller's checks.
class TutorialTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        saved_ = g_physics;
        g_physics = &world;
        InstallPlayerHooks(); // objects find the hero as in the game
        ASSERT_TRUE(BuildLevel(LevelSteps::kTutorial));
        ASSERT_NE(g_tutorial, nullptr);
        g_menus->GameState = 8;
    }
    void TearDown() override {
        UnloadLevel();
        FrontEndTest::TearDown();
        g_physics = saved_;
    }
    TutorialController& tut() { return *g_tutorial; }

    // A new hero at (x, y), in the world in place of the old one.
    void moveHero(float x, float y) {
        StarFish& old = g_player->body();
        world.removeBody(&old);
        for (int i = 0; i < StarFish::kArms; ++i)
            world.removeBody(&old.arm(i));
        LevelSteps::placeHero(x, y);
        StarFish& body = g_player->body();
        world.setFocus(body.centrePoint(), LevelSteps::kFocusRadius, LevelSteps::kRebuildPeriod);
        world.addBody(&body);
        for (int i = 0; i < StarFish::kArms; ++i)
            world.addBody(&body.arm(i));
        world.rebuildActiveLines(true);
    }
    // Lets the guide finish its trip (the objects update, nothing else).
    void waitForGuide() {
        for (int i = 0; i < 3000 && tut().getGuide()->isOneShot(); ++i)
            g_objectFactory->update();
        ASSERT_FALSE(tut().getGuide()->isOneShot()) << "the guide never arrived";
    }
    // One pass of what moves the guide and its bubble: the objects, then the
    // script, as the game's update does.
    void pass() {
        g_objectFactory->update();
        tut().update();
    }
    Camera& camera() { return *g_graphics->getCamera(); }
    // The hero walks up to the guide, which speaks: its bubble stands up and
    // left of it.
    void guideSpeaks() {
        moveHero(tut().getGuide()->getX() - 100.0f, 580.0f);
        ask(4);
        pass();
        ASSERT_TRUE(tut().getBubble()->isVisible());
    }
    void ask(int type) { RaisePlayerEvent(type, nullptr); }
    // Shoots the arm nearest the direction (dx, dy) and steps the world until
    // it grips something; the arm's number, or -1.
    int gripToward(float dx, float dy) {
        const Vector2D aim(dx * 300.0f, dy * 300.0f);
        RaisePlayerEvent(kAim, &aim);
        RaisePlayerEvent(kShoot, nullptr);
        const int arm = g_player->getSelectedArm();
        for (int i = 0; i < 120; ++i) {
            world.step();
            if (g_player->body().arm(arm).state() == Arm::kAttached) return arm;
        }
        return -1;
    }
    bool anyArmOut() {
        for (int i = 0; i < StarFish::kArms; ++i)
            if (g_player->body().arm(i).state() != Arm::kIdle) return true;
        return false;
    }
    // Stage 0 to 2 as a player goes through them.
    void toStage2() {
        moveHero(tut().getGuide()->getX() - 100.0f, 580.0f);
        ask(4); // the guide speaks
        moveHero(TutorialController::kDoorX[0] - 140.0f, 580.0f);
        ask(4);
        ASSERT_EQ(tut().getStage(), 1);
        waitForGuide();
        moveHero(2110.0f, 715.0f); // on the hill: the guide starts to follow the screen
        pass();
        ask(4);
        ask(6);
        pass();
        moveHero(TutorialController::kDoorX[1] - 140.0f, 708.0f);
        pass();
        ask(4);
        ASSERT_EQ(tut().getStage(), 2);
        waitForGuide();
        moveHero(3000.0f, 708.0f); // on D2's slab, past D2 by 150
        ask(4);
    }

    // Through D6 to the chasm, where the guide waits and becomes solid (its
    // back asks for a grip).
    void toChasm() {
        ASSERT_NO_FATAL_FAILURE(toStage5());
        waitForGuide();
        moveHero(TutorialController::kDoorX[4] + 160.0f, 513.0f);
        ask(4);
        moveHero(TutorialController::kDoorX[5] - 140.0f, 838.0f);
        ask(4);
        ASSERT_EQ(tut().getStage(), 6);
        waitForGuide();
        moveHero(TutorialController::kDoorX[5] + 200.0f, 838.0f);
        ask(4);
    }

    void toRide();

    // On through D4, opened by hand as the key would, and D5.
    void toStage5() {
        ASSERT_NO_FATAL_FAILURE(toStage2());
        tut().getDoor(3)->open();
        tut().update();
        ASSERT_EQ(tut().getStage(), 4);
        moveHero(TutorialController::kDoorX[3] + 140.0f, 513.0f);
        waitForGuide();
        ask(4);
        moveHero(TutorialController::kDoorX[4] - 140.0f, 773.0f);
        ask(4);
        ASSERT_EQ(tut().getStage(), 5);
    }

    Physics world;
    Physics* saved_ = nullptr;
};

TEST_F(TutorialTest, BuilderPlacesWhatTheTutorialHolds) {
    g_objectFactory->update(); // the loading picture's leftovers go
    std::map<int, int> counts = g_objectFactory->liveCountsByType();
    // Vents 2, blocks 2, a jellyfish, the guide with its manatee, six doors,
    // the key with its bobber, the prop, the chest, and 31 decorations plus the
    // hero's bubble and the vents' two tanks as quads.
    EXPECT_EQ(counts[19], 2);
    EXPECT_EQ(counts[18], 2);
    EXPECT_EQ(counts[4], 1);
    EXPECT_EQ(counts[0] + counts[7] + counts[8] + counts[3] + counts[17], 0);
    EXPECT_EQ(counts[22], 1);
    EXPECT_EQ(counts[6], 1);
    EXPECT_EQ(counts[2], 6);
    EXPECT_EQ(counts[5], 1);
    EXPECT_EQ(counts[20], 1);
    EXPECT_EQ(counts[23], 1);
    EXPECT_EQ(counts[24], 1);
    // Quads: the decorations, the hero's bubble, the vents' tanks, the HUD's
    // controls picture.
    int decorations = 0;
    for (Object* o : g_objectFactory->liveObjects())
        if (o->getType() == 14 &&
            static_cast<TxtredQuad*>(o)->getTexturePath().rfind("_Assets/_art/deco_", 0) == 0)
            ++decorations;
    EXPECT_EQ(decorations, 31);
    EXPECT_EQ(g_objectFactory->backEffects().size(), 1u);
    // Each vent streams its bubbles in front.
    EXPECT_EQ(g_objectFactory->frontEffects().size(), 1u + 2u);
    EXPECT_EQ(g_currentLevel, 4);
    EXPECT_FLOAT_EQ(g_level->getGoal()->getX(), 8912.0f);
    EXPECT_FLOAT_EQ(g_level->getGoal()->getY(), 895.0f);
    // The level, the hero and five arms, six doors, two vents, two blocks, a jellyfish.
    EXPECT_EQ(world.getBodies().size(), 1u + 6u + 6u + 2u + 2u + 1u);
}

TEST_F(TutorialTest, StartingTwiceRebuildsFromScratch) {
    const size_t bodies = world.getBodies().size();
    const int lines = g_level->getGeometry().getCount();
    ASSERT_TRUE(BuildLevel(LevelSteps::kTutorial));
    EXPECT_NE(g_player, nullptr);
    EXPECT_EQ(world.getBodies().size(), bodies) << "no body of the first start is left";
    EXPECT_EQ(g_level->getGeometry().getCount(), lines);
    EXPECT_EQ(tut().getStage(), 0);
    EXPECT_EQ(CurrentPlayerGate(), g_tutorial);
}

TEST_F(TutorialTest, ObjectsPlacedAfterTheFirstRebuildCollide) {
    // The doors are made after the first rebuild; the hero pushed against D1
    // must stop at it.
    moveHero(TutorialController::kDoorX[0] - 60.0f, 560.0f);
    const std::vector<Line*>& active = world.getActiveLines();
    const Door* d1 = tut().getDoor(0);
    int count = 0;
    Line** lines = const_cast<Door*>(d1)->getLines(count);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i)
        EXPECT_NE(std::find(active.begin(), active.end(), lines[i]), active.end());
    for (int i = 0; i < 300; ++i) {
        g_player->body().pushAll(0.06f, 0.0f);
        world.step();
    }
    EXPECT_LT(g_player->centreX(), TutorialController::kDoorX[0]) << "walked through the door";
}

TEST_F(TutorialTest, StageZeroAllowsOnlyWalking) {
    struct Case {
        int type;
        bool allowed;
    };
    for (const Case& c :
         {Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, false},
          Case{6, false}, Case{7, false}, Case{10, false}, Case{13, false}}) {
        EXPECT_EQ(tut().allows(c.type), c.allowed) << "type " << c.type;
    }
    EXPECT_FALSE(tut().arrowAllowed());
    ask(kShoot);
    EXPECT_FALSE(anyArmOut()) << "a refused shot fires no arm";
}

TEST_F(TutorialTest, StageTwoRetractsAGripOffTheMark) {
    toStage2();
    ASSERT_EQ(tut().getStage(), 2);
    EXPECT_TRUE(tut().arrowAllowed());
    // From the hall's floor under the slab, grip the slope down from the walkway.
    moveHero(2420.0f, 448.0f);
    const int arm = gripToward(-1.0f, 0.0f);
    ASSERT_GE(arm, 0) << "the arm found the wall";
    tut().update();
    EXPECT_NE(g_player->body().arm(arm).state(), Arm::kAttached);
    ASSERT_TRUE(tut().getHeroBubble()->isVisible());
    EXPECT_EQ(tut().getHeroBubble()->getTexturePath(), TutorialController::kHeroSays[1]);
    EXPECT_FALSE(tut().spotGripped());
}

TEST_F(TutorialTest, StageTwoCountsTheMarkedCeiling) {
    toStage2();
    moveHero(3300.0f, 448.0f); // on the hall's floor under the mark
    const int arm = gripToward(0.0f, 1.0f);
    ASSERT_GE(arm, 0);
    tut().update();
    EXPECT_EQ(g_player->body().arm(arm).state(), Arm::kAttached);
    EXPECT_TRUE(tut().spotGripped());
    EXPECT_FALSE(tut().allows(kShoot)) << "no more shots until the guide is reached";
}

// While the guide asks for the mark, the screen shows it (its whole box,
// 125 x 120) wherever the hero stands to hear it: on the slab where the
// speech begins, or down in the hall below; once it is gripped the view
// goes back to the hero.
TEST_F(TutorialTest, TheMarkIsOnTheScreenWhileTheGuideAsksForIt) {
    ASSERT_NO_FATAL_FAILURE(toStage2());
    Vector2D mark;
    ASSERT_TRUE(tut().sightPoint(mark)) << "the guide asks for the mark";
    const struct {
        const char* where;
        float x, y;
    } heroes[] = {{"where the speech begins", TutorialController::kDoorX[1] + 152.0f, 708.0f},
                  {"at the slab's end", 3060.0f, 708.0f},
                  {"in the hall below the slab", 2900.0f, 400.0f},
                  {"under the mark", 3300.0f, 420.0f},
                  {"back by the door, below", 2600.0f, 420.0f},
                  {"by the guide, below the slab", 2740.0f, 420.0f}};
    for (const auto& h : heroes) {
        moveHero(h.x, h.y); // the screen on him
        for (int i = 0; i < 150; ++i)
            g_player->update();
        const float cx = camera().getX(), cy = camera().getY();
        EXPECT_GE(mark.getX() - 62.5f, cx - 512.0f) << h.where;
        EXPECT_LE(mark.getX() + 62.5f, cx + 512.0f) << h.where;
        EXPECT_GE(mark.getY() - 60.0f, cy - 384.0f) << h.where;
        EXPECT_LE(mark.getY() + 60.0f, cy + 384.0f) << h.where;
        // Nor under the clock or the health meter (screen pixels from the top left).
        const float r = mark.getX() + 62.5f - (cx - 512.0f), l = r - 125.0f;
        const float t = cy + 384.0f - (mark.getY() + 60.0f);
        EXPECT_FALSE(r > TutorialController::kClockLeft && t < TutorialController::kClockBottom)
            << h.where << ": under the clock";
        EXPECT_FALSE(l < TutorialController::kMeterRight && t < TutorialController::kMeterBottom)
            << h.where << ": under the health meter";
        EXPECT_LE(std::fabs(g_player->centreX() - cx), 512.0f - 100.0f) << h.where << ": hero";
        EXPECT_LE(std::fabs(g_player->centreY() - cy), 384.0f - 100.0f) << h.where << ": hero";
    }
    // Gripped: nothing more to show; the lead runs out, a few pixels a pass.
    moveHero(3300.0f, 448.0f);
    ASSERT_GE(gripToward(0.0f, 1.0f), 0);
    tut().update();
    ASSERT_TRUE(tut().spotGripped());
    EXPECT_FALSE(tut().sightPoint(mark));
    for (int i = 0; i < 150; ++i)
        g_player->update();
    EXPECT_EQ(g_player->getCameraLead().getX(), 0.0f);
    EXPECT_EQ(g_player->getCameraLead().getY(), 0.0f);
}

TEST_F(TutorialTest, StageFourKeepsOnlyGripsBelowTheCentre) {
    toStage2();
    tut().getDoor(3)->open(); // as the key would
    tut().update();
    ASSERT_EQ(tut().getStage(), 4);
    // On the current's floor at the foot of the slab: its face is above the
    // centre.
    moveHero(5680.0f, 513.0f);
    int arm = gripToward(1.0f, 1.0f);
    ASSERT_GE(arm, 0);
    ASSERT_GE(g_player->body().arm(arm).tip().getPosition().getY(), g_player->centreY())
        << "the grip is above the centre";
    tut().update();
    EXPECT_NE(g_player->body().arm(arm).state(), Arm::kAttached) << "a grip above lets go";
    // High in the current's column: the floor is below.
    moveHero(5600.0f, 760.0f);
    arm = gripToward(0.0f, -1.0f);
    ASSERT_GE(arm, 0);
    tut().update();
    EXPECT_EQ(g_player->body().arm(arm).state(), Arm::kAttached) << "a grip below stays";
}

// Through D6 to the guide waiting at the chasm, and an arm on its back.
void TutorialTest::toRide() {
    ASSERT_NO_FATAL_FAILURE(toChasm());
    Manatee& guide = *tut().getGuide();
    int n = 0;
    Line** back = guide.getLines(n);
    ASSERT_GT(n, 0);
    EXPECT_NEAR(back[0]->getA()->getPosition().getX(), guide.getX(), 150.0f);
    EXPECT_NEAR(back[0]->getA()->getPosition().getY(), guide.getY(), 150.0f);
    // From above its back (the arm flies out slantwise to the right).
    moveHero(guide.getX() - 60.0f, guide.getY() + 150.0f);
    ASSERT_GE(gripToward(0.0f, -1.0f), 0) << "an arm grips the guide";
    tut().update();
    ASSERT_TRUE(tut().guideCarries());
}

TEST_F(TutorialTest, TheGuideSpeaksAllTheRideToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(toRide());
    Manatee& guide = *tut().getGuide();
    GuideBubble& bubble = *tut().getBubble();
    const FrameRect words = bubble.frameRect(); // the ride's words
    const float x0 = guide.getX();
    EXPECT_FALSE(guide.isOneShot()) << "the ride is a path, not a trip";
    // 0.25 pixel a pass: the ride to its end takes some 2,000 passes.
    float far = x0;
    for (int i = 0; i < 2400; ++i) {
        pass();
        far = std::max(far, guide.getX());
        if (i % 200 == 0) {
            ASSERT_TRUE(bubble.isVisible())
                << "pass " << i << " of the ride: the guide says nothing";
            ASSERT_EQ(bubble.frameRect().u0, words.u0) << "pass " << i << ": other words";
            ASSERT_EQ(bubble.frameRect().v0, words.v0) << "pass " << i << ": other words";
        }
    }
    EXPECT_NEAR(far, TutorialController::kRideEndX, 40.0f)
        << "the ride ends over the chest's shelf";
}

// A hero hanging under the guide trails it, so the guide stops at the far
// end, over the chest's shelf, while he holds on or stands on its back, and
// swims back for him only once he is off: then a hero who let go over the
// chasm has it back at the ledge.
TEST_F(TutorialTest, AtTheRidesEndTheGuideWaitsUntilTheHeroIsOff) {
    ASSERT_NO_FATAL_FAILURE(toRide());
    Manatee& guide = *tut().getGuide();
    const float startX = guide.getX();
    for (int i = 0; i < 2400 && !tut().rideWaits(); ++i)
        pass();
    ASSERT_TRUE(tut().rideWaits()) << "the guide never stopped; it is at " << guide.getX();
    const float endX = guide.getX();
    EXPECT_NEAR(endX, TutorialController::kRideEndX, 20.0f);
    EXPECT_NEAR(guide.getY(), TutorialController::kRideEndY, 20.0f);
    StarFish& body = g_player->body();
    // Held by an arm, then stood on: the guide stays where it stopped.
    for (bool holding : {true, false}) {
        if (!holding) {
            for (int k = 0; k < StarFish::kArms; ++k)
                body.retractArm(k);
            moveHero(guide.getX(), guide.getY() + 80.0f);
        }
        for (int i = 0; i < 1000; ++i) {
            pass();
            ASSERT_NEAR(guide.getX(), endX, 15.0f)
                << (holding ? "held" : "stood on") << ", pass " << i << ": the guide swam off";
        }
    }
    // Off it, on the shelf short of the chest: it swims back all the way to
    // the ledge.
    moveHero(8660.0f, 885.0f);
    float nearest = guide.getX();
    for (int i = 0; i < 2400; ++i) {
        pass();
        nearest = std::min(nearest, guide.getX());
    }
    ASSERT_FALSE(tut().chestReached());
    EXPECT_FALSE(tut().rideWaits());
    EXPECT_NEAR(nearest, startX, 20.0f) << "the guide did not go back to the ledge";
}

TEST_F(TutorialTest, AtTheChestAimingStaysAndTwoClicksFinish) {
    ASSERT_NO_FATAL_FAILURE(toRide());
    moveHero(8912.0f, 903.0f);
    tut().update();
    ASSERT_TRUE(tut().chestReached());
    EXPECT_TRUE(tut().allows(kAim));
    EXPECT_FALSE(tut().allows(4)) << "walking is over";
    ask(kShoot);
    EXPECT_FALSE(tut().isFinished());
    EXPECT_FALSE(anyArmOut());
    ask(kShoot);
    EXPECT_TRUE(tut().isFinished());
    EXPECT_FALSE(anyArmOut());
}

TEST_F(TutorialTest, TheGuidesStopsAreOpenWater) {
    const float d1 = TutorialController::kDoorX[0], d2 = TutorialController::kDoorX[1];
    const float d3 = TutorialController::kDoorX[2], d4 = TutorialController::kDoorX[3];
    const float d5 = TutorialController::kDoorX[4];
    const float d3y = TutorialController::kDoorY[2], d4y = TutorialController::kDoorY[3];
    const float d5y = TutorialController::kDoorY[4];
    const Manatee& guide = *tut().getGuide();
    const struct {
        float x, y;
    } stops[] = {{guide.getX(), guide.getY()},
                 {d1 + 250.0f, 720.0f},
                 {d2 + 50.0f, 475.0f},
                 {3650.0f, 450.0f},
                 {d3 + 300.0f, d3y - 295.0f},
                 {d4 + 350.0f, d4y + 140.0f},
                 {d5 + 250.0f, d5y - 300.0f},
                 {8128.0f, 1088.0f},
                 {TutorialController::kRideEndX, TutorialController::kRideEndY}};
    for (const auto& s : stops)
        EXPECT_TRUE(TutorialController::guideFits(s.x, s.y))
            << "a stop in rock: " << s.x << ", " << s.y;
    // The test itself: a box across the floor does not fit.
    EXPECT_FALSE(TutorialController::guideFits(1000.0f, 520.0f));
    EXPECT_FALSE(TutorialController::guideFits(1000.0f, 300.0f)) << "inside the rock";
}

TEST_F(TutorialTest, AGuideCarriedWithTheScreenStaysInWater) {
    // The screen sinks or rises far past the room; the guide rides along as
    // far as the water goes and no further.
    for (float step : {-12.0f, 12.0f}) {
        BuildLevel(LevelSteps::kTutorial);
        Manatee& g = *tut().getGuide();
        tut().getBubble()->setFollowCamera(true);
        const float y0 = g.getY();
        bool moved = false;
        for (int i = 0; i < 150; ++i) {
            camera().setY(camera().getY() + step);
            pass();
            ASSERT_TRUE(TutorialController::guideFits(g.getX(), g.getY()))
                << "pass " << i << ": the guide at (" << g.getX() << ", " << g.getY() << ")";
            moved = moved || std::fabs(g.getY() - y0) > 20.0f;
        }
        EXPECT_TRUE(moved) << "the guide went along with the screen for a while";
    }
}

TEST_F(TutorialTest, TheBubbleNeverCoversTheHeroOrTheClock) {
    ASSERT_NO_FATAL_FAILURE(guideSpeaks());
    Manatee& guide = *tut().getGuide();
    GuideBubble& bubble = *tut().getBubble();
    const float bx = bubble.getX(), by = bubble.getY();
    auto overlaps = [&](float x0, float y0, float x1, float y1) {
        return bubble.getX() - bubble.getWidth() / 2 < x1 &&
               x0 < bubble.getX() + bubble.getWidth() / 2 &&
               bubble.getY() - bubble.getHeight() / 2 < y1 &&
               y0 < bubble.getY() + bubble.getHeight() / 2;
    };
    const float h = TutorialController::kHeroHalf;
    // The hero right where the bubble stood, and at its corners.
    for (float dx : {0.0f, -0.5f, 0.5f}) {
        for (float dy : {0.0f, -0.5f, 0.5f}) {
            camera().setX(512.0f);
            camera().setY(384.0f);
            const float hx = bx + dx * bubble.getWidth(), hy = by + dy * bubble.getHeight();
            moveHero(hx, hy);
            for (int i = 0; i < 3; ++i)
                pass();
            ASSERT_TRUE(bubble.isVisible());
            EXPECT_FALSE(overlaps(g_player->centreX() - h, g_player->centreY() - h,
                                  g_player->centreX() + h, g_player->centreY() + h))
                << "hero at bubble + (" << dx << ", " << dy << ")";
        }
    }
    // The screen turned so that the clock's corner falls on the bubble.
    moveHero(guide.getX() + 500.0f, 580.0f);
    for (float sx : {800.0f, 900.0f, 1000.0f}) {
        for (float sy : {20.0f, 60.0f, 100.0f}) {
            pass();
            camera().setX(bx + 512.0f - sx);
            camera().setY(by - 384.0f + sy);
            pass();
            const float cx = camera().getX(), cy = camera().getY();
            EXPECT_FALSE(overlaps(cx - 512.0f + TutorialController::kClockLeft,
                                  cy + 384.0f - TutorialController::kClockBottom, cx + 512.0f,
                                  cy + 384.0f))
                << "clock on the bubble at screen (" << sx << ", " << sy << ")";
        }
    }
}

TEST_F(TutorialTest, TheBubbleStaysOnTheScreenWhenItCan) {
    ASSERT_NO_FATAL_FAILURE(guideSpeaks());
    Manatee& guide = *tut().getGuide();
    GuideBubble& bubble = *tut().getBubble();
    const float w = bubble.getWidth(), h = bubble.getHeight();
    const float ox = bubble.getOffset().getX(), oy = bubble.getOffset().getY();
    ASSERT_LT(ox, 0.0f);
    ASSERT_GT(oy, 0.0f);
    moveHero(guide.getX() + 900.0f, 580.0f); // the hero well away
    // The guide where the scripted place sticks 40 pixels out of one edge of
    // the screen while a place beside it fits (screen pixels from the top left).
    const struct {
        const char* edge;
        float sx, sy;
    } cases[] = {{"left", w / 2.0f - ox - 40.0f, 500.0f},
                 {"top", 500.0f, oy + h / 2.0f - 40.0f},
                 {"left and top", w / 2.0f - ox - 40.0f, oy + h / 2.0f - 40.0f}};
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            camera().setX(guide.getX() + 512.0f - c.sx);
            camera().setY(guide.getY() - 384.0f + c.sy);
            pass();
        }
        const float cx = camera().getX(), cy = camera().getY();
        EXPECT_GE(bubble.getX() - w / 2.0f, cx - 512.0f) << c.edge;
        EXPECT_LE(bubble.getX() + w / 2.0f, cx + 512.0f) << c.edge;
        EXPECT_GE(bubble.getY() - h / 2.0f, cy - 384.0f) << c.edge;
        EXPECT_LE(bubble.getY() + h / 2.0f, cy + 384.0f) << c.edge;
    }
}

// Every speech of the guide, frame by frame, with the offset the script gives
// it and where the guide then is; the hero on either side of the guide, near
// and far, and the screen on him: the bubble is wholly on the screen, off
// the hero, the clock and the health meter.
TEST_F(TutorialTest, EverySpeechIsWhollyOnTheScreenAndClearOfTheHud) {
    const float d1 = TutorialController::kDoorX[0], d2 = TutorialController::kDoorX[1];
    const float d3 = TutorialController::kDoorX[2], d4 = TutorialController::kDoorX[3];
    const float d5 = TutorialController::kDoorX[4];
    const float d3y = TutorialController::kDoorY[2], d4y = TutorialController::kDoorY[3];
    const float d5y = TutorialController::kDoorY[4];
    const float startX = tut().getGuide()->getX(), startY = tut().getGuide()->getY();
    const float chestX = g_level->getGoal()->getX(), chestY = g_level->getGoal()->getY();
    const struct {
        int speech, frame;
        float ox, oy; // the script's offset
        float gx, gy; // the guide
    } said[] = {
        {0, 0, -100.0f, 140.0f, startX, startY},                   // hello
        {0, 1, -100.0f, 175.0f, startX, startY},                   // walk on
        {1, 0, -100.0f, 175.0f, d1 + 250.0f, 720.0f},              // jump
        {1, 1, 250.0f, 75.0f, d1 + 250.0f, 720.0f},                // a running jump
        {2, 0, 250.0f, 75.0f, d2 + 50.0f, 475.0f},                 // follow
        {2, 1, 310.0f, -55.0f, d2 + 50.0f, 475.0f},                // grip the mark
        {2, 2, -50.0f, 180.0f, 3650.0f, 450.0f},                   // reel over
        {2, 3, -50.0f, 180.0f, 3650.0f, 450.0f},                   // let go
        {2, 4, -225.0f, 32.0f, 3900.0f, 300.0f},                   // follow
        {3, 0, -225.0f, 32.0f, d3 + 300.0f, d3y - 295.0f},         // follow
        {3, 1, -270.0f, 50.0f, d3 + 300.0f, d3y - 295.0f},         // the key
        {4, 0, -270.0f, 50.0f, d4 + 350.0f, d4y + 140.0f},         // follow
        {4, 1, -240.0f, 90.0f, d4 + 350.0f, d4y + 140.0f},         // grip below
        {5, 0, -240.0f, 90.0f, d5 + 250.0f, d5y - 300.0f},         // follow
        {5, 1, -295.0f, 20.0f, d5 + 250.0f, d5y - 300.0f},         // nearly there
        {6, 0, -295.0f, 20.0f, 8128.0f, 1088.0f},                  // follow
        {6, 1, -300.0f, -50.0f, 8128.0f, 1088.0f},                 // the ride
        {6, 2, -300.0f, -50.0f, 8400.0f, 1088.0f},                 // hold on
        {6, 3, -300.0f, -100.0f, chestX + 75.0f, chestY + 300.0f}, // the chest
        {6, 4, -275.0f, -100.0f, chestX + 75.0f, chestY + 300.0f}, // finish
    };
    // The hero beside the guide; the screen centred on him, or lagging him
    // as it catches up.
    const struct {
        float dx, dy;
    } heroes[] = {{-420.0f, -60.0f}, {-180.0f, -120.0f}, {-100.0f, 0.0f}, {150.0f, -100.0f},
                  {400.0f, 60.0f},   {0.0f, -200.0f},    {0.0f, 160.0f}};
    const struct { float dx, dy; } lags[] = {{0.0f, 0.0f}, {-250.0f, 120.0f}, {250.0f, -120.0f}};
    GuideBubble& bubble = *tut().getBubble();
    Manatee& guide = *tut().getGuide();
    int speech = 0, frame = 0;
    for (const auto& s : said) {
        for (; speech < s.speech; ++speech, frame = 0)
            bubble.showNext();
        for (; frame < s.frame; ++frame)
            bubble.step();
        bubble.setFollowCamera(false);
        bubble.setOffset(s.ox, s.oy);
        guide.setPath(nullptr);
        for (const auto& h : heroes) {
            guide.setX(s.gx);
            guide.setY(s.gy);
            guide.getHome().setPosition(s.gx, s.gy);
            moveHero(s.gx + h.dx, s.gy + h.dy);
            for (const auto& lag : lags) {
                camera().setX(g_player->centreX() + lag.dx);
                camera().setY(g_player->centreY() + lag.dy);
                bubble.setVisible(true);
                pass();
                pass();
                ASSERT_TRUE(bubble.isVisible());
                const float cx = camera().getX(), cy = camera().getY();
                // The bubble's box in screen pixels from the top left.
                const float l = bubble.getX() - bubble.getWidth() / 2.0f - (cx - 512.0f);
                const float r = l + bubble.getWidth();
                const float t = cy + 384.0f - (bubble.getY() + bubble.getHeight() / 2.0f);
                const float b = t + bubble.getHeight();
                const float hx = g_player->centreX() - (cx - 512.0f),
                            hy = cy + 384.0f - g_player->centreY();
                const float k = TutorialController::kHeroHalf;
                const std::string where =
                    "speech " + std::to_string(s.speech) + " frame " + std::to_string(s.frame) +
                    ", hero at guide + (" + std::to_string(int(h.dx)) + ", " +
                    std::to_string(int(h.dy)) + "), screen lag (" + std::to_string(int(lag.dx)) +
                    ", " + std::to_string(int(lag.dy)) + ")";
                EXPECT_TRUE(l >= 0.0f && r <= 1024.0f && t >= 0.0f && b <= 768.0f)
                    << where << ": off the screen, (" << l << ", " << t << ") to (" << r << ", "
                    << b << ")";
                EXPECT_FALSE(r > TutorialController::kClockLeft &&
                             t < TutorialController::kClockBottom)
                    << where << ": on the clock";
                EXPECT_FALSE(l < TutorialController::kMeterRight &&
                             t < TutorialController::kMeterBottom)
                    << where << ": on the health meter";
                EXPECT_FALSE(l < hx + k && hx - k < r && t < hy + k && hy - k < b)
                    << where << ": on the hero";
            }
        }
    }
    EXPECT_EQ(speech, 6);
}

// A hero who misses the guide's back at the end of the last ledge, or walks
// on instead of gripping it, drops into the last chasm: nothing there
// stings, and walking on takes him up its steps to the chest's shelf. The
// guide, waiting over the chasm, then comes over the chest, and is gripped
// from there: the ride's grip still opens the chest.
TEST_F(TutorialTest, AHeroWhoFallsIntoTheLastChasmWalksOutAndTheGuideComes) {
    ASSERT_NO_FATAL_FAILURE(toChasm());
    const Manatee& guide = *tut().getGuide();
    // At the ledge's end, under the guide: it waits there.
    moveHero(TutorialController::kLedgeEnd - 60.0f, 838.0f);
    tut().update();
    EXPECT_FALSE(tut().guideFetches());
    // From anywhere on the chasm's floor, walking right.
    for (float x : {8150.0f, 8300.0f}) {
        moveHero(x, 700.0f);
        const int health = g_player->getHealth();
        bool out = false;
        for (int i = 0; i < 2500 && !out; ++i) {
            ask(4);
            world.step();
            out = g_player->centreX() > 8620.0f && // on the chest's shelf
                  g_player->centreY() > 845.0f;
        }
        EXPECT_TRUE(out) << "from x " << x << " the hero is still at (" << g_player->centreX()
                         << ", " << g_player->centreY() << ")";
        EXPECT_EQ(g_player->getHealth(), health) << "stung on the way from x " << x;
    }
    EXPECT_FALSE(tut().guideCarries());
    tut().update();
    ASSERT_TRUE(tut().guideFetches());
    waitForGuide();
    EXPECT_NEAR(guide.getX(), g_level->getGoal()->getX(), 20.0f) << "over the chest";
    EXPECT_NEAR(guide.getY(), g_level->getGoal()->getY() + TutorialController::kFetchAbove,
                20.0f);
    EXPECT_TRUE(TutorialController::guideFits(guide.getX(), guide.getY()));
    // From the chest below it, the guide is an arm's reach up. An arm
    // shoots along itself, so each try of a direction fires another arm.
    const struct {
        float dx, dy;
    } ups[] = {{0.0f, 1.0f}, {0.5f, 0.87f}, {-0.5f, 0.87f}, {0.87f, 0.5f}, {-0.87f, 0.5f}};
    for (const auto& up : ups) {
        moveHero(guide.getX() + 20.0f, 885.0f);
        for (int i = 0; i < 30; ++i)
            world.step();
        const int arm = gripToward(up.dx, up.dy);
        tut().update();
        if (arm >= 0 && tut().guideCarries()) break;
    }
    ASSERT_TRUE(tut().guideCarries()) << "no arm gripped the guide from the shelf";
    // At the chest with the guide held: the chest counts, and the hold lets
    // go (letting go is refused from now on), so the guide swimming off does
    // not lift the hero off the chest.
    for (int i = 0; i < 60 && !tut().chestReached(); ++i) {
        world.step();
        pass();
    }
    ASSERT_TRUE(tut().chestReached());
    for (int k = 0; k < StarFish::kArms; ++k) {
        const Arm& a = g_player->body().arm(k);
        EXPECT_FALSE(a.state() == Arm::kAttached && a.attachedOwner() != -1)
            << "arm " << k << " still holds the guide";
    }
}

// Started past the last door (to try the ride in the window), the hero finds
// the script there: the doors open, the guide over the chasm, and walking on
// brings the ride's words and the guide into the world, as for a hero who
// came all the way.
TEST_F(TutorialTest, AHeroStartedPastTheLastDoorFindsTheGuideAtTheChasm) {
    LevelSteps::overrideHeroStart(true, TutorialController::kDoorX[5] + 200.0f, 838.0f);
    const bool built = BuildLevel(LevelSteps::kTutorial);
    LevelSteps::overrideHeroStart(false);
    ASSERT_TRUE(built);
    EXPECT_EQ(tut().getStage(), 6);
    for (int i = 0; i < TutorialController::kDoors; ++i)
        EXPECT_TRUE(tut().getDoor(i)->isOpened()) << "door " << i;
    const Manatee& guide = *tut().getGuide();
    EXPECT_NEAR(guide.getX(), TutorialController::kRideStartX, 1.0f);
    EXPECT_NEAR(guide.getY(), TutorialController::kRideStartY, 1.0f);
    EXPECT_EQ(tut().getBubble()->getMessage(), GuideBubble::kLastMessage);
    const auto& bodies = world.getBodies();
    ASSERT_EQ(std::count(bodies.begin(), bodies.end(), tut().getGuide()), 0);
    ask(4);
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), tut().getGuide()), 1)
        << "the guide's back is not solid";
    // From the start, as ever, the script begins at its first stage.
    ASSERT_TRUE(BuildLevel(LevelSteps::kTutorial));
    EXPECT_EQ(tut().getStage(), 0);
}

TEST_F(TutorialTest, UnloadingTheLevelTakesTheControllerAndGate) {
    UnloadLevel();
    EXPECT_EQ(g_tutorial, nullptr);
    EXPECT_EQ(CurrentPlayerGate(), nullptr);
}

} // namespace
