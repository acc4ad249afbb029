/*
 * Checks a hero's arm through its life: built from masses and springs, shot, gripping or
 * retracting, reeled, pushed and idle again. Tests based on ArmFixture put star, arms and scene
 * into one Physics world: they add lines and outlines first, call start(), then drive the arm and
 * step the world, reading state, timer and spring rests afterwards. AttachedArm begins where a
 * shot has already gripped a ceiling. The plain ArmTest cases use a star without a world and call
 * the arm's methods directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <cmath>
#include <vector>

#include "_Physics/phy_Math.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"
#include "tests/_Physics/phy_Scenes.h"

namespace {

// The hero at the origin, no gravity, in a world with whatever the test adds.
struct ArmFixture : ::testing::Test {
    Physics world;
    scenes::StaticLines level;
    StarFish star{30.0f, 0.0f, 0.0f};
    std::vector<std::unique_ptr<scenes::KinematicOutline>> outlines;

    void SetUp() override { star.installContactHooks(); }
    // Call this after the test has added its lines and outlines, because it registers the outlines
    // and rebuilds the active lines last. The order of registration matters: level is 0, the star
    // 1, the arms 2 to 6, and the first outline 7, the number a gripped line reports as its owner.
    void start() {
        world.addBody(&level);
        world.addBody(&star);
        for (int i = 0; i < 5; ++i)
            world.addBody(&star.arm(i));
        for (auto& o : outlines)
            world.addBody(o.get());
        world.setFocus(star.centrePoint(), 800.0f, 40);
        world.rebuildActiveLines(true);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
    // Shoots arm 2 (straight up) and steps until it leaves the shooting state.
    int shootUpUntilDone(int limit = 200) {
        star.shootArm(2);
        for (int i = 1; i <= limit; ++i) {
            world.step();
            if (star.arm(2).state() != Arm::kShooting) return i;
        }
        return -1;
    }
    // Compares with exact equality on purpose: an arm that comes back must have its built rests
    // restored, not merely approached. Three segments make four links, hence j runs to 3.
    void expectBuiltLengths(Arm& a) {
        for (int j = 0; j <= 3; ++j) {
            EXPECT_EQ(a.chain(j).getRest(), a.builtRest()) << j;
            EXPECT_EQ(a.sideA(j).getRest(), a.sideRest(j)) << j;
            EXPECT_EQ(a.sideB(j).getRest(), a.sideRest(j)) << j;
        }
    }
};

TEST_F(ArmFixture, BuiltWithTheStatedMassesSpringsAndEdges) {
    Arm& a = star.arm(0);
    EXPECT_EQ(a.segments(), 3);
    EXPECT_NEAR(a.tip().getMass(), 0.3749f, 1e-6f);
    EXPECT_EQ(a.root().getMass(), 0.375f);
    EXPECT_EQ(a.centre(1).getMass(), 0.375f);
    // The side springs have a third of the chain's values: damping 40 / 3 and stiffness 75 / 3 =
    // 25.
    EXPECT_NEAR(a.sideA(1).getDamping(), 40.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(a.sideB(2).getK(), 25.0f, 1e-5f);
    EXPECT_EQ(a.chain(3).getK(), 75.0f);
    EXPECT_EQ(a.chain(0).getDamping(), 40.0f);
    // Chain links are numbered from the tip inwards while centre points are numbered from the root
    // outwards, so link j starts at centre(3 - j) for j = 1 to 3, and link 0 starts at the tip.
    // Side springs follow the chain's numbering: pair 1 ends at centre(2).
    EXPECT_EQ(a.chain(0).getA(), &a.tip());
    EXPECT_EQ(a.chain(0).getB(), &a.centre(2));
    EXPECT_EQ(a.chain(1).getA(), &a.centre(2));
    EXPECT_EQ(a.chain(3).getA(), &a.centre(0));
    EXPECT_EQ(a.sideA(0).getB(), &a.tip());
    EXPECT_EQ(a.sideB(1).getB(), &a.centre(2));
    EXPECT_EQ(a.builtRest(), a.chain(0).getRest());
    // Four equal links from the root to the tip.
    EXPECT_NEAR(a.chain(3).getRest(), a.builtRest(), 1e-3f);
    EXPECT_NEAR(a.halfWidth(), 0.5f * star.spring(3).getRest(), 1e-3f);

    int count = 0;
    Line** edges = a.getLines(count);
    // Nine outline points (two bases, three left, three right, the tip) give eight edges. This
    // must be fatal, since fixed indices up to 7 are read below.
    ASSERT_EQ(count, 8);
    // Alternating left and right, the outline running base1 -> tip -> base2.
    EXPECT_EQ(edges[0]->getA(), a.base1());
    EXPECT_EQ(edges[0]->getB(), &a.left(0));
    // Even indices climb the left side and odd ones the right, but right edges still point from
    // tip to base. That keeps the outline running one way round, which the normals tested below
    // depend on.
    EXPECT_EQ(edges[1]->getA(), &a.right(0));
    EXPECT_EQ(edges[1]->getB(), a.base2());
    EXPECT_EQ(edges[6]->getB(), &a.tip());
    EXPECT_EQ(edges[7]->getA(), &a.tip());
    for (int k = 0; k < count; ++k) {
        EXPECT_EQ(edges[k]->getOwner(), Line::kOwnerArm);
        EXPECT_EQ(edges[k]->getKind(), 0);
        // Every normal faces away from the arm's centre line.
        const Vector2D d = edges[k]->getB()->getPosition() - edges[k]->getA()->getPosition();
        const Vector2D mid =
            (edges[k]->getA()->getPosition() + edges[k]->getB()->getPosition()) * 0.5f;
        const Vector2D axis = (a.tip().getPosition() - a.root().getPosition()).unit();
        // Taking away the part of the midpoint's offset that lies along the axis leaves only the
        // sideways part, which points outwards from the centre line. A positive dot product with
        // the normal then means the edge faces out.
        const Vector2D fromAxis =
            (mid - a.root().getPosition()) - axis * (mid - a.root().getPosition()).dot(axis);
        EXPECT_GT(d.perpendicular().dot(fromAxis), 0.0f) << "edge " << k;
    }
}

TEST_F(ArmFixture, ShotThatNeverGripsRetractsAndComesBack) {
    start();
    star.shootArm(2);
    Arm& a = star.arm(2);
    EXPECT_EQ(a.timer(), 60);
    // The timer gives exact limits: 59 steps leave the shot running, the 60th turns it into a
    // retraction of 80, and the 80th step after that ends it, 140 steps in all.
    steps(59);
    EXPECT_EQ(a.state(), Arm::kShooting);
    EXPECT_GT(a.chain(0).getRest(), 8.0f * a.builtRest());
    steps(1);
    EXPECT_EQ(a.state(), Arm::kRetracting);
    EXPECT_EQ(a.timer(), 80);
    steps(79);
    EXPECT_EQ(a.state(), Arm::kRetracting);
    steps(1);
    EXPECT_EQ(a.state(), Arm::kIdle);
    expectBuiltLengths(a);
}

TEST_F(ArmFixture, ShotGripsALevelLine) {
    // A ceiling drawn left to right faces down, toward the hero.
    Line& ceiling = level.addSegment(-200.0f, 150.0f, 200.0f, 150.0f);
    start();
    const int took = shootUpUntilDone();
    ASSERT_GT(took, 0);
    Arm& a = star.arm(2);
    ASSERT_EQ(a.state(), Arm::kAttached);
    EXPECT_EQ(a.attachedLine(), &ceiling);
    EXPECT_EQ(a.attachedOwner(), Line::kOwnerStatic);
    // The shot goes up from x = 0 and the ceiling spans -200 to 200, so the grip is at the middle,
    // weight 0.5.
    EXPECT_NEAR(a.gripWeight(), 0.5f, 0.02f);
    EXPECT_NEAR(a.tip().getPosition().getY(), 150.0f, 1.5f);
    // Only arm 2 took it.
    for (int i = 0; i < 5; ++i) {
        if (i != 2) {
            EXPECT_EQ(star.arm(i).state(), Arm::kIdle) << i;
        }
    }
    // Held there: the hero hangs from it under gravity.
    world.setGravity(Vector2D(0.0f, -0.016f));
    // 300 steps outlast both the 60 of a shot and the 80 of a retraction, so a grip that ran on
    // either timer would have ended by now.
    steps(300);
    EXPECT_EQ(a.state(), Arm::kAttached);
    EXPECT_NEAR(a.tip().getPosition().getY(), 150.0f, 1.5f);
    // Recomputes the tip's place along the line from its position, to show that it has not slid
    // away from the stored weight.
    EXPECT_NEAR(ceiling.param(a.tip()), a.gripWeight(), 1e-3f);
}

TEST_F(ArmFixture, ShotIntoACreatureOutlineRetractsAtOnce) {
    // The last argument is the kind of the outline's lines. Kind 2 turns the arm back, whereas the
    // kind 1 outline in the next test is gripped.
    outlines.push_back(
        std::make_unique<scenes::KinematicOutline>(0.0f, 140.0f, 25.0f, 6, 0.0f, 0.0f, 2));
    start();
    const int took = shootUpUntilDone();
    ASSERT_GT(took, 0);
    EXPECT_LT(took, 60) << "retracted by its timer, not by the hit";
    EXPECT_EQ(star.arm(2).state(), Arm::kRetracting);
    EXPECT_EQ(star.arm(2).timer(), 80);
    // The tip did not go through the creature.
    EXPECT_LT(star.arm(2).tip().getPosition().getY(), 140.0f);
}

TEST_F(ArmFixture, AttachedTipStaysAtItsWeightOnAMovingLine) {
    // A manatee-like outline (kind 1) drifting sideways and up.
    outlines.push_back(
        std::make_unique<scenes::KinematicOutline>(5.0f, 160.0f, 30.0f, 4, 0.0f, 0.0f, 1));
    start();
    ASSERT_GT(shootUpUntilDone(), 0);
    Arm& a = star.arm(2);
    ASSERT_EQ(a.state(), Arm::kAttached);
    Line* line = a.attachedLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getKind(), Line::kKindLevel);
    EXPECT_EQ(a.attachedOwner(), 7); // the eighth body registered
    // The weight belongs to end A: the anchor is u * A + (1 - u) * B, so u = 1 would be A itself
    // and u = 0 would be B.
    const float u = a.gripWeight();
    // Move the gripped line's ends by hand, as its creature would, stretching it.
    for (int i = 0; i < 50; ++i) {
        line->getA()->setVelocity(0.4f, 0.3f);
        line->getB()->setVelocity(-0.2f, 0.6f);
        // Only the arm's preStep runs here, not the world's step, so the line moves by nothing but
        // the velocities set above. The ends are moved after the checks, which forces the next
        // preStep to bring the tip to a new place.
        a.preStep(Vector2D());
        EXPECT_NEAR(line->param(a.tip()), u, 1e-4f) << i;
        EXPECT_LT(line->distanceSquared(a.tip()), 0.01f) << i;
        // The tip moves on with the anchor it holds.
        EXPECT_NEAR(a.tip().getVelocity().getX(), 0.4f * u - 0.2f * (1.0f - u), 1e-4f) << i;
        line->getA()->setPosition(line->getA()->getPosition() + line->getA()->getVelocity());
        line->getB()->setPosition(line->getB()->getPosition() + line->getB()->getVelocity());
    }
}

TEST_F(ArmFixture, MirroredStarIsLeftAloneWhileAnArmGrips) {
    level.addSegment(-200.0f, 150.0f, 200.0f, 150.0f);
    start();
    shootUpUntilDone();
    ASSERT_EQ(star.arm(2).state(), Arm::kAttached);
    Vector2D mirrored[5];
    for (int k = 0; k < 5; ++k) {
        const Vector2D p = star.bodyPoint(k).getPosition();
        // Reflects the point across the vertical line through the centre: with the centre at x =
        // 10, a point at 13 goes to 7. Reflecting all five reverses the order in which they run
        // round the star.
        mirrored[k] = Vector2D(2.0f * star.centreX() - p.getX(), p.getY());
        star.bodyPoint(k).setPosition(mirrored[k]);
    }
    star.advance(1.0f);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(star.bodyPoint(k).getPosition(), mirrored[k]) << k;
}

// The reference can be bound here because the base fixture, and with it the star, is constructed
// first. SetUp adds the ceiling before start(), and its fatal assertion makes gtest skip the test
// body if the arm did not grip.
struct AttachedArm : ArmFixture {
    Arm& a = star.arm(2);
    void SetUp() override {
        ArmFixture::SetUp();
        level.addSegment(-200.0f, 150.0f, 200.0f, 150.0f);
        start();
        shootUpUntilDone();
        ASSERT_EQ(a.state(), Arm::kAttached);
    }
};

TEST_F(AttachedArm, ReelingInAtBuiltLengthChangesNothing) {
    // The arm grew during its shot, so tests that count from the built length restore it first.
    a.restoreLength();
    a.reelIn();
    EXPECT_EQ(a.reelSteps(), 20);
    EXPECT_EQ(a.reelDirection(), -1);
    steps(3);
    // Steps that cannot shorten the arm do not use up the count, so it stays at the full 20.
    EXPECT_EQ(a.reelSteps(), 20);
    expectBuiltLengths(a);
}

TEST_F(AttachedArm, ReelingOutLengthensByAFifthPerStep) {
    a.restoreLength();
    a.setReelSpeed(2.0f);
    a.reelOut();
    steps(4);
    EXPECT_EQ(a.reelSteps(), 16);
    for (int j = 0; j <= 3; ++j) {
        // Each step adds 0.2 times the reel speed to every link: 4 steps at speed 2 add 1.6.
        EXPECT_NEAR(a.chain(j).getRest(), a.builtRest() + 4 * 2.0f * 0.2f, 1e-4f);
        // Side spring j spans 4 - j links along the arm, one for j = 3 and all four for j = 0. Its
        // rest is the hypotenuse of that length and the half width, so it has to be worked out
        // again whenever the links change.
        const float along = a.chain(j).getRest() * static_cast<float>(3 - j + 1);
        EXPECT_NEAR(a.sideA(j).getRest(), std::sqrt(a.halfWidth() * a.halfWidth() + along * along),
                    1e-3f);
        EXPECT_EQ(a.sideA(j).getRest(), a.sideB(j).getRest());
    }
}

TEST_F(AttachedArm, ReelingOutStopsAtTenTimesTheBuiltLength) {
    a.restoreLength();
    // Starts just under the limit so that a single step crosses it. That takes a built rest below
    // 20, because the missing 0.01 of it must be less than the 0.2 added.
    a.scaleLength(9.99f);
    a.setReelSpeed(1.0f);
    a.reelOut();
    steps(1);
    // The limit is tested before lengthening, not clamped afterwards, so the last step may
    // overshoot ten times the built length. After that, steps change neither the length nor the
    // count.
    EXPECT_GT(a.chain(0).getRest(), 10.0f * a.builtRest());
    EXPECT_EQ(a.reelSteps(), 19);
    const float reached = a.chain(0).getRest();
    steps(3);
    EXPECT_EQ(a.chain(0).getRest(), reached);
    EXPECT_EQ(a.reelSteps(), 19);
}

struct ReverseCase {
    int stepsOut;
    int expectedSteps;
};

// gtest finds this by its name and argument types and uses it to show the parameter in messages,
// in place of the struct's raw bytes.
void PrintTo(const ReverseCase& c, std::ostream* os) {
    *os << c.stepsOut << " steps out";
}

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class ReelReversalTest : public AttachedArm, public ::testing::WithParamInterface<ReverseCase> {};

// Reversing reels back what the previous command has reeled so far: 20 - remaining.
TEST_P(ReelReversalTest, ReversingUndoesTheStepsTaken) {
    const ReverseCase c = GetParam();
    a.restoreLength();
    a.reelOut();
    steps(c.stepsOut);
    EXPECT_EQ(a.reelSteps(), 20 - c.stepsOut);
    a.reelIn();
    // After 5 steps out 15 remain, so reeling in gets 20 - 15 = 5. Reversing before any step gives
    // 0, and nothing is reeled.
    EXPECT_EQ(a.reelSteps(), c.expectedSteps);
    EXPECT_EQ(a.reelDirection(), -1);
    // Reeled back exactly to where it started.
    steps(25);
    EXPECT_NEAR(a.chain(0).getRest(), a.builtRest(), 1e-4f);
    a.reelIn(); // same direction again: a fresh 20
    EXPECT_EQ(a.reelSteps(), 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReelReversalTest,
                         ::testing::Values(ReverseCase{5, 5}, ReverseCase{15, 15},
                                           ReverseCase{0, 0}));

TEST_F(AttachedArm, RetractLetsGoAndComesBack) {
    star.retractArm(2);
    EXPECT_EQ(a.state(), Arm::kRetracting);
    steps(80);
    EXPECT_EQ(a.state(), Arm::kIdle);
    expectBuiltLengths(a);
}

// Every point of an arm: its chain, both sides and the tip.
std::vector<ControlPoint*> armPoints(Arm& a) {
    std::vector<ControlPoint*> out;
    for (int j = 0; j < a.segments(); ++j) {
        out.push_back(&a.centre(j));
        out.push_back(&a.left(j));
        out.push_back(&a.right(j));
    }
    out.push_back(&a.tip());
    return out;
}

// Pushes add to a point's acceleration, so it is cleared first; acceleration times mass then gives
// the force of the push under test alone.
void clearForces(Arm& a) {
    for (ControlPoint* p : armPoints(a))
        p->clearAcceleration();
}

// The star's outward push on an arm: every point of it is pushed along the
// root's direction from the centre with a / (5 d), d its own distance.
TEST_F(ArmFixture, RadialPushIsAFifthOfTheStrengthOverTheDistance) {
    Arm& a = star.arm(2);
    clearForces(a);
    const Vector2D centre(0.0f, 0.0f);
    const Vector2D u = (a.root().getPosition() - centre).unit();
    a.radialPush(centre, 30.0f);
    for (ControlPoint* p : armPoints(a)) {
        const Vector2D f = p->getAcceleration() * p->getMass();
        const float d = (p->getPosition() - centre).length();
        // Multiplying by the distance makes the expected value the same for every point, 30 / 5 =
        // 6. A point 60 away gets a force of 0.1.
        EXPECT_NEAR(f.length() * d, 30.0f / 5.0f, 1e-3f);
        EXPECT_NEAR(f.unit().dot(u), 1.0f, 1e-5f) << "along the root's direction";
    }
}

// A vent's push on an arm, by its factor F (force = jet x 0.06 F / c, with c
// = max(0.7 d, 0.15 |jet|)): 0.28 when idle; otherwise the chain's length over
// 14 built lengths, six times that while gripping; the tip 2.3 times as much.
TEST_F(AttachedArm, JetPushFactorsFollowTheArmsStateAndLength) {
    Arm& idle = star.arm(0);
    Arm& flying = star.arm(4);
    // Shooting without stepping changes the state but not yet the length, so this arm's factor is
    // exactly 1/14.
    star.shootArm(4);
    ASSERT_EQ(flying.state(), Arm::kShooting);
    struct Case {
        Arm* arm;
        float factor;
    } cases[] = {{&idle, 0.28f},
                 {&flying, flying.chain(0).getRest() / (flying.builtRest() * 14.0f)},
                 {&a, 6.0f * a.chain(0).getRest() / (a.builtRest() * 14.0f)}};
    EXPECT_NEAR(cases[1].factor, 1.0f / 14.0f, 1e-6f) << "not yet grown";
    EXPECT_GT(a.chain(0).getRest(), 2.0f * a.builtRest()) << "the gripping arm grew on its way";
    // A wide jet from far below, reaching every point of the star.
    const Vector2D mouth(0.0f, -400.0f);
    const Vector2D jet(0.0f, 1000.0f);
    const Vector2D half(600.0f, 0.0f);
    const Vector2D wall0(1.0f, 0.0f);
    const Vector2D wall1(-1.0f, 0.0f);
    for (const Case& c : cases) {
        Arm& arm = *c.arm;
        clearForces(arm);
        arm.jetPush(mouth, jet, half, wall0, wall1);
        for (ControlPoint* p : armPoints(arm)) {
            const float d = (p->getPosition() - mouth).length();
            ASSERT_LT(d, 700.0f) << "inside the jet's reach";
            const float cap = std::max(0.7f * d, 150.0f);
            const Vector2D f = p->getAcceleration() * p->getMass();
            // Solves the force formula for F. At d = 500 the divisor is 350, so an idle arm's
            // point gets 1000 * 0.06 * 0.28 / 350 = 0.048, which turns back into 0.28 here.
            const float factor = f.getY() * cap / (0.06f * 1000.0f);
            EXPECT_NEAR(f.getX(), 0.0f, 1e-6f);
            EXPECT_NEAR(factor, p == &arm.tip() ? 2.3f * c.factor : c.factor, 1e-4f)
                << "state " << arm.state() << (p == &arm.tip() ? ", tip" : "");
        }
    }
}

TEST(ArmTest, ScaleLengthOnAnIdleArmChangesNothing) {
    StarFish star(30.0f, 0.0f, 0.0f);
    Arm& a = star.arm(1);
    const float before = a.chain(0).getRest();
    const float side = a.sideA(0).getRest();
    a.scaleLength(2.0f);
    EXPECT_EQ(a.chain(0).getRest(), before);
    EXPECT_EQ(a.sideA(0).getRest(), side);
    a.reelOut(); // not attached: the count is set but nothing is reeled
    star.arm(1).preStep(Vector2D());
    EXPECT_EQ(a.reelSteps(), 20);
    EXPECT_EQ(a.chain(0).getRest(), before);
}

TEST(ArmTest, ShootingIsIgnoredUnlessIdle) {
    StarFish star(30.0f, 0.0f, 0.0f);
    Arm& a = star.arm(0);
    a.retract(); // idle: nothing to retract
    EXPECT_EQ(a.state(), Arm::kIdle);
    star.shootArm(0);
    // Lets the timer move on from its starting value, so that a second shot that restarted it
    // would show.
    a.preStep(Vector2D());
    const int timer = a.timer();
    star.shootArm(0);
    EXPECT_EQ(a.timer(), timer);
}

TEST(ArmTest, HitsOnOtherPointsOrOutsideShootingAreIgnored) {
    StarFish star(30.0f, 0.0f, 0.0f);
    Arm& a = star.arm(0);
    ControlPoint p(0.0f, 0.0f, 1.0f), q(10.0f, 0.0f, 1.0f);
    Line line(&p, &q);
    // A tip that hits this kind in flight starts to retract, so a hit wrongly accepted below would
    // show in the state.
    line.setKind(Line::kKindOutline);
    a.onHit(&line); // idle
    EXPECT_EQ(a.state(), Arm::kIdle);
    star.shootArm(0);
    a.onHit(&line); // no hit point: not the tip
    EXPECT_EQ(a.state(), Arm::kShooting);
}

TEST(ArmTest, SidePointsAreSteeredEitherSideOfTheCentreChain) {
    StarFish star(30.0f, 0.0f, 0.0f);
    Arm& a = star.arm(2); // points straight up
    a.preStep(Vector2D());
    a.advance(1.0f);
    for (int j = 0; j < 3; ++j) {
        const Vector2D c = a.centre(j).getPosition();
        // Left and right are as seen looking from the tip back to the root, so on an arm pointing
        // up the left points have the larger x.
        EXPECT_LT(a.right(j).getPosition().getX(), c.getX()) << j;
        EXPECT_GT(a.left(j).getPosition().getX(), c.getX()) << j;
        // Tapering: the half width shrinks toward the tip.
        const float half = a.left(j).getPosition().getX() - c.getX();
        // The expected half widths are 3/4, 2/4 and 1/4 of the arm's half width for j = 0, 1 and
        // 2.
        EXPECT_NEAR(half, a.halfWidth() * static_cast<float>(3 - j) / 4.0f, 0.5f) << j;
    }
}

} // namespace
