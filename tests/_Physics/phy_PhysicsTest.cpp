#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "_Physics/phy_Physics.h"
#include "tests/_Physics/phy_Scenes.h"

namespace {

using scenes::SoftBody;
using scenes::StaticLines;

// A body without lines that writes down what the world asks of it.
class Recorder final : public PhysicsObject {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void preStep(Vector2D g) override {
        log_.push_back("pre");
        point.integrate(g);
    }
    void advance(float t) override {
        log_.push_back("adv " + std::to_string(t));
        point.advance(t);
    }
    void onHit(Line*) override { log_.push_back("hit"); }
    Line** getLines(int& count) override {
        count = 0;
        return nullptr;
    }
    ControlPoint point{0.0f, 100.0f, 0.5f, 0.0f, 0.0f};

  private:
    std::vector<std::string>& log_;
};

struct WorldFixture : ::testing::Test {
    Physics world;
    StaticLines level;
    SoftBody body;

    // A short vertical arm-like edge standing with its lower end height above y = 0.
    ControlPoint& addFaller(float x, float height, float vy) {
        ControlPoint& low = body.addPoint(x, height, 0.375f);
        ControlPoint& high = body.addPoint(x, height + 10.0f, 0.375f);
        low.setVelocity(0.0f, vy);
        high.setVelocity(0.0f, vy);
        body.addEdge(low, high);
        return low;
    }
    void start() {
        world.addBody(&level);
        world.addBody(&body);
        world.rebuildActiveLines(true);
    }
};

TEST_F(WorldFixture, WithoutLinesAStepIsPreStepAndTwoAdvances) {
    std::vector<std::string> log;
    Recorder r(log);
    world.setGravity(Vector2D(0.0f, -0.016f));
    world.addBody(&r);
    world.rebuildActiveLines(true);
    world.step();
    const std::vector<std::string> expected = {"pre", "adv " + std::to_string(0.999999f),
                                               "adv " + std::to_string(1.0f)};
    EXPECT_EQ(log, expected);
    world.step();
    // Free fall by gravity alone: v = -0.016 then -0.032 (drag is 0 on this point).
    EXPECT_NEAR(r.point.getVelocity().getY(), -0.032f, 1e-6f);
    EXPECT_NEAR(r.point.getPosition().getY(), 100.0f - 0.048f, 1e-5f);
    EXPECT_EQ(world.getImpactsLastStep(), 0);
}

TEST_F(WorldFixture, FallingEdgeLandsOnTheFloor) {
    level.addSegment(100.0f, 0.0f, -100.0f, 0.0f);
    ControlPoint& low = addFaller(0.0f, 5.0f, -10.0f);
    start();
    world.step();
    EXPECT_EQ(world.getImpactsLastStep(), 1);
    EXPECT_NEAR(low.getPosition().getY(), 1.0f, 0.01f);
    EXPECT_NEAR(low.getVelocity().getY(), 0.0f, 1e-5f);
    EXPECT_EQ(body.hits(), 1); // the body's owner matched the impact's other owner
    for (int i = 0; i < 200; ++i)
        world.step();
    // Resting: never below the surface, never far above it.
    EXPECT_GE(low.getPosition().getY(), 0.0f);
    EXPECT_LT(low.getPosition().getY(), 1.5f);
}

TEST_F(WorldFixture, ZeroLengthLineDoesNotStopAFallingEdge) {
    // A level line shrunk to a dot, straight below an edge falling along its own
    // line: its swept tests have no defined time and must not win the impact search.
    level.addSegment(0.0f, 3.0f, 0.0f, 3.0f);
    level.addSegment(100.0f, 0.0f, -100.0f, 0.0f);
    ControlPoint& low = addFaller(0.0f, 8.0f, -10.0f);
    start();
    world.step();
    EXPECT_EQ(world.getImpactsLastStep(), 1);
    EXPECT_NEAR(low.getPosition().getY(), 1.0f, 0.01f);
    for (ControlPoint& p : body.points()) {
        EXPECT_TRUE(std::isfinite(p.getPosition().getY()));
        EXPECT_TRUE(std::isfinite(p.getVelocity().getY()));
    }
}

TEST_F(WorldFixture, NinthImpactIsLeftToTheContactCorrection) {
    level.addSegment(400.0f, 0.0f, -400.0f, 0.0f);
    std::vector<ControlPoint*> lows;
    for (int i = 0; i < 10; ++i) {
        // Ten ends at heights 1..10, all reaching the floor within this step.
        lows.push_back(&addFaller(-300.0f + 60.0f * static_cast<float>(i),
                                  1.0f + static_cast<float>(i), -20.0f));
    }
    start();
    world.step();
    EXPECT_EQ(world.getImpactsLastStep(), Physics::kMaxImpacts);
    for (int i = 0; i < 10; ++i) {
        const ControlPoint& p = *lows[i];
        if (i < 8) {
            // Handled in time order: one pixel in front, vertical motion gone.
            EXPECT_NEAR(p.getPosition().getY(), 1.0f, 0.01f) << i;
        } else {
            // Went through during the step and was pushed back 5 pixels at most.
            EXPECT_LT(p.getPosition().getY(), 0.0f) << i;
            EXPECT_EQ(p.getVelocity(), Vector2D()) << i;
        }
    }
}

TEST_F(WorldFixture, EqualTimesAreHandledOneAfterTheOther) {
    level.addSegment(100.0f, 0.0f, -100.0f, 0.0f);
    ControlPoint& a = addFaller(-20.0f, 5.0f, -10.0f);
    ControlPoint& b = addFaller(20.0f, 5.0f, -10.0f);
    start();
    world.step();
    // The second is found again in the next iteration, at time 0.
    EXPECT_EQ(world.getImpactsLastStep(), 2);
    EXPECT_NEAR(a.getPosition().getY(), 1.0f, 0.01f);
    EXPECT_NEAR(b.getPosition().getY(), 1.0f, 0.01f);
}

TEST_F(WorldFixture, ActiveSetRules) {
    ControlPoint focus(0.0f, 0.0f, 1.0f);
    level.addSegment(10.0f, 0.0f, -10.0f, 0.0f);     // near
    level.addSegment(10.0f, 900.0f, -10.0f, 900.0f); // beyond 800
    addFaller(5000.0f, 5000.0f, 0.0f);               // arm edges: always taken
    std::vector<std::string> log;
    Recorder noLines(log);
    scenes::KinematicOutline outline(50.0f, 50.0f, 10.0f, 4, 0.0f, 0.0f, 2);
    world.addBody(&level);
    world.addBody(&noLines); // counts for the numbering though it has no lines
    world.addBody(&body);
    world.addBody(&outline);
    world.setFocus(&focus, 800.0f, 40);
    world.rebuildActiveLines(true);
    const auto& active = world.getActiveLines();
    ASSERT_EQ(active.size(), 1u + 1u + 4u);
    int count = 0;
    Line** levelLines = level.getLines(count);
    EXPECT_NE(std::find(active.begin(), active.end(), levelLines[0]), active.end());
    EXPECT_EQ(std::find(active.begin(), active.end(), levelLines[1]), active.end());
    Line** outlineLines = outline.getLines(count);
    EXPECT_EQ(outlineLines[0]->getOwner(), 3);
    EXPECT_EQ(levelLines[0]->getOwner(), Line::kOwnerStatic);
    Line** edges = body.getLines(count);
    EXPECT_EQ(edges[0]->getOwner(), Line::kOwnerArm);
}

TEST_F(WorldFixture, ActiveSetIsRebuiltEveryPeriodPlusOneSteps) {
    ControlPoint focus(0.0f, 0.0f, 1.0f);
    level.addSegment(10.0f, 900.0f, -10.0f, 900.0f);
    world.addBody(&level);
    world.setFocus(&focus, 800.0f, 40);
    world.rebuildActiveLines(true);
    EXPECT_TRUE(world.getActiveLines().empty());
    focus.setPosition(0.0f, 850.0f); // the focus moves next to the far line
    for (int i = 0; i < 41; ++i)
        world.step();
    EXPECT_TRUE(world.getActiveLines().empty()) << "rebuilt too early";
    world.step();
    EXPECT_EQ(world.getActiveLines().size(), 1u);
    EXPECT_EQ(world.getStepCounter(), 1);
}

TEST_F(WorldFixture, FarLineTakesNoPartUntilTheNextRebuild) {
    ControlPoint focus(0.0f, 0.0f, 1.0f);
    level.addSegment(100.0f, 0.0f, -100.0f, 0.0f);
    world.addBody(&level);
    ControlPoint& low = addFaller(0.0f, 5.0f, -10.0f);
    world.addBody(&body);
    world.setFocus(&focus, 800.0f, 40);
    focus.setPosition(0.0f, 2000.0f); // the floor is out of reach at the rebuild
    world.rebuildActiveLines(true);
    world.step();
    EXPECT_LT(low.getPosition().getY(), -4.0f); // fell straight through
}

TEST_F(WorldFixture, RebuildClearsContactsOnlyWhenAsked) {
    level.addSegment(100.0f, 0.0f, -100.0f, 0.0f);
    start();
    int count = 0;
    Line* floor = level.getLines(count)[0];
    ControlPoint stray(0.0f, -1.0f, 0.5f);
    floor->addContact(&stray);
    world.rebuildActiveLines(false);
    EXPECT_EQ(floor->getContacts().size(), 1u);
    world.rebuildActiveLines(true);
    EXPECT_TRUE(floor->getContacts().empty());
}

TEST_F(WorldFixture, RemovingABodyRegisteredTwiceRemovesBoth) {
    world.addBody(&level);
    world.addBody(&body);
    world.addBody(&level);
    world.removeBody(&level);
    ASSERT_EQ(world.getBodies().size(), 1u);
    EXPECT_EQ(world.getBodies()[0], &body);
    world.clearBodies();
    EXPECT_TRUE(world.getBodies().empty());
}

TEST_F(WorldFixture, LevelAndGameObjectsNeverMeet) {
    // A kind-0 object outline falling through the floor: both static-vs-object
    // pairs are skipped, so nothing is hit and nothing registered.
    level.addSegment(100.0f, 0.0f, -100.0f, 0.0f);
    scenes::KinematicOutline box(0.0f, 8.0f, 5.0f, 4, 0.0f, -10.0f, 0);
    world.addBody(&level);
    world.addBody(&box);
    world.rebuildActiveLines(true);
    world.step();
    EXPECT_EQ(world.getImpactsLastStep(), 0);
    EXPECT_EQ(box.hits(), 0);
}

TEST_F(WorldFixture, OutlineSweepsTheBodyWithoutStoppingIt) {
    ControlPoint& low = addFaller(0.0f, 0.0f, 0.0f);
    // An outline coming from below: its top corner passes through the edge.
    scenes::KinematicOutline fish(0.0f, -9.0f, 6.0f, 4, 0.0f, 4.0f, 2);
    world.addBody(&body);
    world.addBody(&fish);
    world.rebuildActiveLines(true);
    for (int i = 0; i < 3; ++i)
        world.step();
    EXPECT_GT(fish.hits() + body.hits(), 0);
    EXPECT_GT(low.getPosition().getY(), 0.0f);      // pushed up, out of the way
    EXPECT_NEAR(fish.centre().getY(), 3.0f, 1e-5f); // the outline is never slowed
}

} // namespace

// A body taken out of the world between rebuilds: its lines leave the collision
// tests at once, so nothing can touch it on the very next step.
TEST_F(WorldFixture, RemovedBodyCannotBeTouchedBeforeTheNextRebuild) {
    // An edge falling onto a still creature outline that would stop it this step.
    ControlPoint& low = addFaller(1.0f, 8.0f, -10.0f);
    scenes::KinematicOutline rock(0.0f, -6.0f, 6.0f, 4, 0.0f, 0.0f, 2);
    world.addBody(&body);
    world.addBody(&rock);
    ControlPoint focus(0.0f, 0.0f, 1.0f);
    world.setFocus(&focus, 800.0f, 40);
    world.rebuildActiveLines(true);
    world.removeBody(&rock);
    int count = 0;
    Line** lines = rock.getLines(count);
    const auto& active = world.getActiveLines();
    for (int k = 0; k < count; ++k)
        EXPECT_EQ(std::find(active.begin(), active.end(), lines[k]), active.end()) << k;
    world.step();
    EXPECT_EQ(world.getImpactsLastStep(), 0);
    EXPECT_EQ(rock.hits() + body.hits(), 0);
    // Straight on through where the outline's top edge was (y = -1 at x = 1).
    EXPECT_LT(low.getPosition().getY(), -1.5f);
}

// A body on the floor has its ends registered as the floor's contacts; removed,
// it leaves none behind, even on a line outside the active set.
TEST_F(WorldFixture, RemovedBodyLeavesNoContactBehind) {
    level.addSegment(100.0f, 0.0f, -100.0f, 0.0f);
    level.addSegment(100.0f, 5000.0f, -100.0f, 5000.0f); // far from the focus
    ControlPoint& low = addFaller(0.0f, 5.0f, -10.0f);
    ControlPoint focus(0.0f, 0.0f, 1.0f);
    world.setFocus(&focus, 800.0f, 40);
    start();
    for (int i = 0; i < 20; ++i)
        world.step();
    int count = 0;
    Line** floors = level.getLines(count);
    // Registered this step, and before the far floor left the active set.
    floors[0]->addContact(&low);
    floors[1]->addContact(&low);
    world.removeBody(&body);
    EXPECT_TRUE(floors[0]->getContacts().empty());
    EXPECT_TRUE(floors[1]->getContacts().empty());
    EXPECT_EQ(world.getActiveLines().size(), 1u); // the near floor only
    // The world steps on with the floor alone.
    world.step();
}

TEST_F(WorldFixture, ClearingTheBodiesEmptiesTheWorld) {
    level.addSegment(100.0f, 0.0f, -100.0f, 0.0f);
    addFaller(0.0f, 5.0f, -10.0f);
    ControlPoint focus(0.0f, 0.0f, 1.0f);
    world.setFocus(&focus, 800.0f, 40);
    start();
    ASSERT_EQ(world.getActiveLines().size(), 2u);
    world.clearBodies();
    EXPECT_TRUE(world.getBodies().empty());
    EXPECT_TRUE(world.getActiveLines().empty());
    EXPECT_EQ(world.getFocus(), nullptr);
}
