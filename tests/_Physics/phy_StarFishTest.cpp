/*
 * Tests the star alone, without a world: its shape and springs, the jump and contact timers, arm
 * shooting and retracting, mesh, vent jet and contact hooks. Most tests drive it with preStep,
 * which counts the timers and adds the jump push, or with advance, which moves the points, updates
 * the centre and repairs a mirrored body. Sounds are caught by a hook that appends their keys to a
 * list, so a test can count what was really triggered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_Physics/phy_Hooks.h"
#include "_Physics/phy_StarFish.h"

namespace {

// The star has radius 30 and its centre at the origin, which makes the expected coordinates below
// easy to work out.
struct StarFixture : ::testing::Test {
    StarFish star{30.0f, 0.0f, 0.0f};
    std::vector<std::string> effects;

    void SetUp() override {
        // The lambda captures nothing, so that it converts to a plain function pointer; the list
        // reaches it through the context argument.
        phy::setPlayEffectHook(
            [](void* c, const char* key) {
                static_cast<std::vector<std::string>*>(c)->push_back(key);
            },
            &effects);
    }
    // The hook is global and points at this fixture's list, so it must be removed before the list
    // is destroyed.
    void TearDown() override { phy::setPlayEffectHook(nullptr); }
    // Runs preStep alone with zero gravity, so timers count down without advance being called.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            star.preStep(Vector2D());
    }
};

TEST_F(StarFixture, BuiltAtTheStatedAngles) {
    EXPECT_NEAR(star.bodyPoint(0).getPosition().getX(), 0.0f, 1e-3f);
    EXPECT_NEAR(star.bodyPoint(0).getPosition().getY(), -30.0f, 1e-3f);
    // Body points are 72 degrees apart starting from straight down, so point 2 is at 54 degrees:
    // 30 * cos 54 = 17.63 and 30 * sin 54 = 24.27.
    EXPECT_NEAR(star.bodyPoint(2).getPosition().getX(), 17.63f, 0.01f);
    EXPECT_NEAR(star.bodyPoint(2).getPosition().getY(), 24.27f, 0.01f);
    EXPECT_NEAR(star.arm(2).tip().getPosition().getX(), 0.0f, 1e-3f);
    EXPECT_NEAR(star.arm(2).tip().getPosition().getY(), 66.0f, 1e-3f);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(star.bodyPoint(k).getMass(), 1.5f);
        EXPECT_EQ(star.bodyPoint(k).getSecondParam(), 0.0f);
        EXPECT_EQ(star.arm(k).tip().getArmIndex(), k);
        EXPECT_EQ(star.arm(k).base1(), &star.bodyPoint(k));
        // Arm k stands on the side between points k and k + 1; the remainder joins arm 4 back to
        // point 0.
        EXPECT_EQ(star.arm(k).base2(), &star.bodyPoint((k + 1) % 5));
        EXPECT_EQ(star.arm(k).reelSpeed(), 1.0f);
    }
    EXPECT_EQ(star.centreX(), 0.0f);
    EXPECT_EQ(star.centrePoint()->getMass(), 1.0f);
}

TEST_F(StarFixture, SpringsBraceEveryPairInOrder) {
    // The ten pairs are all that five points allow. Spring numbers follow this order, so spring 3
    // is a side and spring 2 a diagonal.
    const int pairs[10][2] = {{0, 4}, {0, 3}, {0, 2}, {0, 1}, {1, 4},
                              {1, 3}, {1, 2}, {2, 4}, {2, 3}, {3, 4}};
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(star.spring(s).getA(), &star.bodyPoint(pairs[s][0])) << s;
        EXPECT_EQ(star.spring(s).getB(), &star.bodyPoint(pairs[s][1])) << s;
        EXPECT_EQ(star.spring(s).getK(), 50.0f);
        EXPECT_EQ(star.spring(s).getDamping(), 40.0f);
        EXPECT_NEAR(star.spring(s).getRest(), star.spring(s).getLength(), 1e-5f);
    }
    // Sides of the pentagon 2 r sin 36, diagonals 2 r sin 72.
    EXPECT_NEAR(star.spring(3).getRest(), 35.267f, 0.01f);
    // With r = 30, a side is 60 * 0.58779 = 35.267 and a diagonal 60 * 0.95106 = 57.063.
    EXPECT_NEAR(star.spring(2).getRest(), 57.063f, 0.01f);
}

TEST_F(StarFixture, JumpNeedsContactAndCoolDown) {
    star.signalContact();
    star.jump(Vector2D(0.0f, 10.0f));
    EXPECT_EQ(star.jumpTimer(), 0) << "jump timer 0 is above -20: refused";
    // The same 20 steps that bring the jump timer to -20 also run the contact down from 20 to 0,
    // so the next jump fails for want of contact alone.
    steps(20);
    EXPECT_EQ(star.jumpTimer(), -20);
    EXPECT_EQ(star.contactTimer(), 0);
    star.jump(Vector2D(0.0f, 10.0f));
    EXPECT_EQ(star.jumpTimer(), -20) << "no contact in the last 20 steps";
    star.signalContact();
    star.jump(Vector2D(0.0f, 10.0f));
    EXPECT_EQ(star.jumpTimer(), 40);
    // An accepted jump uses up the contact.
    EXPECT_EQ(star.contactTimer(), 0);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0], "_Assets/_sound/jump.wma");
    // Contact is renewed in each round, so only the timer holds the jump back: after 59 steps it
    // is 40 - 59 = -19, still above -20. Step 60 brings it to -20 and the jump goes through.
    for (int i = 1; i < 60; ++i) {
        star.preStep(Vector2D());
        star.signalContact();
        star.jump(Vector2D(0.0f, 10.0f));
        ASSERT_EQ(effects.size(), 1u) << "jumped again after " << i << " steps";
    }
    star.preStep(Vector2D());
    star.signalContact();
    star.jump(Vector2D(0.0f, 10.0f));
    EXPECT_EQ(effects.size(), 2u);
}

TEST_F(StarFixture, JumpPushDecaysOverFortySteps) {
    steps(20);
    star.signalContact();
    // Vectors of length 5.75 and 5.9 are too short and are refused without using up the contact or
    // touching the timer; otherwise the third jump, of length 10, would fail as well.
    star.jump(Vector2D(3.0f, 4.9f)); // |d| = 5.75
    star.jump(Vector2D(0.0f, 5.9f));
    EXPECT_EQ(star.jumpTimer(), -20);
    star.jump(Vector2D(0.0f, 10.0f));
    EXPECT_NEAR(star.jumpForce().getY(), 0.3f, 1e-6f);
    EXPECT_EQ(star.jumpForce().getX(), 0.0f);
    // The push shrinks by a tenth a step: 0.3 / 1.5 = 0.2 on the first step, 0.27 / 1.5 = 0.18 on
    // the second.
    float expected = 0.3f;
    for (int i = 0; i < 40; ++i) {
        star.preStep(Vector2D());
        // Added after the velocity update: still in the accumulator, divided by 1.5.
        for (int k = 0; k < 5; ++k) {
            ASSERT_NEAR(star.bodyPoint(k).getAcceleration().getY(), expected / 1.5f, 2e-3f) << i;
        }
        expected *= 0.9f;
    }
    // Had the decay gone on, step 41 would still give 0.3 * 0.9^40 / 1.5, about 0.003, which is
    // beyond the tolerance. The push must therefore have been cut off.
    star.preStep(Vector2D());
    EXPECT_NEAR(star.bodyPoint(0).getAcceleration().getY(), 0.0f, 2e-3f);
}

TEST_F(StarFixture, ContactTimerCountsDownAndStops) {
    star.signalContact();
    EXPECT_EQ(star.contactTimer(), 20);
    steps(5);
    EXPECT_EQ(star.contactTimer(), 15);
    // Thirty steps are more than the 15 left, so a timer without a floor would read -15.
    steps(30);
    EXPECT_EQ(star.contactTimer(), 0);
}

TEST_F(StarFixture, SelectArmWraps) {
    // 7 wraps to 7 % 5 = 2, while a negative index leaves the selection as it was.
    star.selectArm(7);
    EXPECT_EQ(star.selectedArm(), 2);
    star.selectArm(4);
    EXPECT_EQ(star.selectedArm(), 4);
    star.selectArm(-1);
    EXPECT_EQ(star.selectedArm(), 4);
}

TEST_F(StarFixture, CentreIsTheAverageOfThePentagon) {
    for (int k = 0; k < 5; ++k)
        star.bodyPoint(k).setVelocity(2.0f, -1.0f);
    for (int k = 0; k < 5; ++k)
        star.bodyPoint(k).setStepFraction(0.0f);
    // With the step fraction at 0 the points travel a full step of (2, -1), and the centre must
    // follow from the origin.
    star.advance(1.0f);
    EXPECT_NEAR(star.centreX(), 2.0f, 1e-4f);
    EXPECT_NEAR(star.centreY(), -1.0f, 1e-4f);
}

TEST_F(StarFixture, MirroredStarIsRepaired) {
    Vector2D original[5];
    for (int k = 0; k < 5; ++k)
        original[k] = star.bodyPoint(k).getPosition();
    // Turn it inside out: reflect every body point in the vertical axis.
    for (int k = 0; k < 5; ++k) {
        const Vector2D p = original[k];
        // Reflection swaps the places of points 1 and 4 and of 2 and 3, while 0 stays on the axis.
        // The shape looks the same but its winding is reversed.
        star.bodyPoint(k).setPosition(-p.getX(), p.getY());
    }
    // The points have no velocity, so any change of position comes from the repair.
    star.advance(1.0f);
    for (int k = 0; k < 5; ++k) {
        // The stated angles are symmetric to about 1e-5 radians.
        EXPECT_NEAR(star.bodyPoint(k).getPosition().getX(), original[k].getX(), 1e-3f) << k;
        EXPECT_NEAR(star.bodyPoint(k).getPosition().getY(), original[k].getY(), 1e-3f) << k;
    }
}

TEST_F(StarFixture, RetractArmOnlyWhenOutWithItsSound) {
    // An idle arm ignores the call: no change of state and no sound.
    star.retractArm(1);
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(star.arm(1).state(), Arm::kIdle);
    star.shootArm(1);
    EXPECT_EQ(star.arm(1).state(), Arm::kShooting);
    star.retractArm(1);
    EXPECT_EQ(star.arm(1).state(), Arm::kRetracting);
    // A single entry also shows that shooting played nothing through this hook.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0], "_Assets/_sound/retract_arm.wma");
}

TEST_F(StarFixture, ShootPushesStraightOutAlongTheArm) {
    star.shootArm(2); // arm 2 points straight up
    const Vector2D acc = star.arm(2).tip().getAcceleration();
    EXPECT_NEAR(acc.getX(), 0.0f, 1e-4f);
    // A push of 0.5 on the tip's mass of 0.3749 gives about 1.334.
    EXPECT_NEAR(acc.getY(), 0.5f / 0.3749f, 1e-3f);
}

TEST_F(StarFixture, MomentumSumsBodyAndArms) {
    for (int k = 0; k < 5; ++k)
        star.bodyPoint(k).setVelocity(1.0f, 0.0f);
    for (int i = 0; i < 5; ++i)
        star.arm(i).tip().setVelocity(0.0f, 2.0f);
    const Vector2D m = star.momentum();
    // Five body points of mass 1.5 at speed 1 give 7.5 in x; five tips of mass 0.3749 at speed 2
    // give 3.749 in y.
    EXPECT_NEAR(m.getX(), 5.0f * 1.5f, 1e-4f);
    EXPECT_NEAR(m.getY(), 5.0f * 2.0f * 0.3749f, 1e-4f);
    EXPECT_EQ(star.steeringDirection(), Vector2D());
}

TEST_F(StarFixture, MeshIsTheFanThenEachArmsStrip) {
    std::vector<MeshFace> faces;
    star.meshFaces(faces);
    // A fan from point 0 covers the pentagon with 3 triangles, and each arm adds 7, making 38
    // faces.
    ASSERT_EQ(faces.size(), 3u + 5u * 7u);
    EXPECT_EQ(faces[0], (MeshFace{&star.bodyPoint(0), &star.bodyPoint(1), &star.bodyPoint(2)}));
    EXPECT_EQ(faces[2], (MeshFace{&star.bodyPoint(0), &star.bodyPoint(3), &star.bodyPoint(4)}));
    Arm& a = star.arm(0);
    ControlPoint* b1 = a.base1();
    ControlPoint* b2 = a.base2();
    const std::vector<MeshFace> strip = {{&a.right(0), b2, b1},
                                         {&a.right(0), &a.left(0), b1},
                                         {&a.right(0), &a.left(0), &a.right(1)},
                                         {&a.left(1), &a.left(0), &a.right(1)},
                                         {&a.left(1), &a.right(2), &a.right(1)},
                                         {&a.left(1), &a.right(2), &a.left(2)},
                                         {&a.tip(), &a.right(2), &a.left(2)}};
    for (size_t i = 0; i < strip.size(); ++i)
        EXPECT_EQ(faces[3 + i], strip[i]) << i;
    // Arm 0 fills faces 3 to 9, so face 10 opens the strip of arm 1.
    EXPECT_EQ(faces[10][1], star.arm(1).base2());
}

TEST_F(StarFixture, VentPushesOnlyWhatIsInTheJet) {
    // A vent under the star blowing up, 40 wide and 200 long.
    star.jet(Vector2D(-20.0f, -60.0f), Vector2D(20.0f, -60.0f), Vector2D(-20.0f, 140.0f),
             Vector2D(20.0f, 140.0f));
    EXPECT_GT(star.bodyPoint(0).getAcceleration().getY(), 0.0f); // straight above the mouth
    EXPECT_EQ(star.bodyPoint(1).getAcceleration(), Vector2D());  // out beside the wall
    EXPECT_GT(star.arm(2).tip().getAcceleration().getY(), 0.0f);
}

TEST_F(StarFixture, HooksRouteContactsToThisStarUntilItIsGone) {
    star.installContactHooks();
    phy::signalHeroContact();
    EXPECT_EQ(star.contactTimer(), 20);
    {
        StarFish other(30.0f, 500.0f, 0.0f);
        // The newest installation takes over, so the next contact goes to this star. The inner
        // scope then destroys it while its hooks are the current ones.
        other.installContactHooks();
        phy::signalHeroContact();
        EXPECT_EQ(other.contactTimer(), 20);
    }
    phy::signalHeroContact(); // the destroyed star's hook was removed: no crash
    phy::reportArmContact(3, nullptr);
}

} // namespace
