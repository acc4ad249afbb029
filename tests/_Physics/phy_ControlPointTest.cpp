/*
 * Checks the motion and forces of a single ControlPoint without a Physics world. Forces are held
 * as acceleration; integrate() turns that, gravity and drag into velocity and rewinds the step
 * fraction to 0, and advance() then moves the position along the velocity up to a given fraction
 * of the step. A new point starts at fraction 1, so a test that wants motion calls integrate()
 * before advance(). The radial and jet tests read the acceleration directly and use mass 1, so it
 * equals the force.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Spring.h"

namespace {

TEST(ControlPointTest, ConstructionDefaults) {
    // Arguments are x, y, mass, second parameter, drag and velocity. A new point counts as having
    // finished its step, and -1 means it belongs to no arm.
    const ControlPoint p(2.0f, 3.0f, 0.5f, 0.0f, 0.001f, 1.0f, -1.0f);
    EXPECT_EQ(p.getStepFraction(), 1.0f);
    EXPECT_EQ(p.getArmIndex(), -1);
    EXPECT_EQ(p.getVelocity(), Vector2D(1.0f, -1.0f));
    EXPECT_FALSE(p.isFixed());
    const ControlPoint q;
    EXPECT_TRUE(q.isFixed());
    EXPECT_EQ(q.getSecondParam(), 12.0f);
    EXPECT_EQ(q.getDrag(), 0.001f);
}

TEST(ControlPointTest, IntegrateAppliesQuadraticDrag) {
    ControlPoint p(0.0f, 0.0f, 1.5f, 0.0f, 0.001f, 10.0f, 0.0f);
    p.integrate(Vector2D());
    // drag = -(|v| * 0.001) v = -0.1 in x
    EXPECT_NEAR(p.getVelocity().getX(), 9.9f, 1e-5f);
    EXPECT_EQ(p.getVelocity().getY(), 0.0f);
    EXPECT_NEAR(p.getDragVector().getX(), -0.1f, 1e-5f);
    EXPECT_EQ(p.getStepFraction(), 0.0f);
}

class GravityTest : public ::testing::TestWithParam<float> {};

// Gravity is passed as an acceleration, so unlike a force it is not divided by mass. Drag at this
// speed is at most 0.001 * 0.016 * 0.016, about 2.6e-7, which the tolerance covers.
TEST_P(GravityTest, SameForEveryMass) {
    ControlPoint p(0.0f, 0.0f, GetParam(), 0.0f);
    p.addForce(0.0f, 0.0f);
    p.integrate(Vector2D(0.0f, -0.016f));
    EXPECT_NEAR(p.getVelocity().getY(), -0.016f, 1e-6f);
    EXPECT_EQ(p.getAcceleration(), Vector2D());
}

INSTANTIATE_TEST_SUITE_P(Masses, GravityTest, ::testing::Values(0.05f, 0.375f, 1.5f, 40.0f));

TEST(ControlPointTest, ForceIsDividedByMassAndClearedByIntegrate) {
    // Zero drag keeps the velocity exactly equal to force over mass: (1, -2) / 0.5 = (2, -4).
    ControlPoint p(0.0f, 0.0f, 0.5f, 0.0f, 0.0f);
    p.addForce(Vector2D(1.0f, -2.0f));
    EXPECT_EQ(p.getAcceleration(), Vector2D(2.0f, -4.0f));
    p.integrate(Vector2D());
    EXPECT_EQ(p.getVelocity(), Vector2D(2.0f, -4.0f));
    // Acceleration left over here would be applied a second time in the next step.
    EXPECT_EQ(p.getAcceleration(), Vector2D());
}

TEST(ControlPointTest, AdvanceSkipsTinySteps) {
    ControlPoint p(1.0f, 1.0f, 0.5f, 0.0f, 0.0f, 4.0f, -2.0f);
    p.integrate(Vector2D());
    // The fraction stays at 0 as well, so the skipped time is not lost: the next advance covers
    // it.
    p.advance(0.0005f);
    EXPECT_EQ(p.getPosition(), Vector2D(1.0f, 1.0f));
    EXPECT_EQ(p.getStepFraction(), 0.0f);
    p.advance(0.5f);
    // Half a step from (1, 1): 1 + 4 * 0.5 = 3 and 1 - 2 * 0.5 = 0. The other half, (2, -1), is
    // what remaining() reports.
    EXPECT_EQ(p.getPosition(), Vector2D(3.0f, 0.0f));
    EXPECT_EQ(p.getStepFraction(), 0.5f);
    EXPECT_EQ(p.remaining(), Vector2D(2.0f, -1.0f));
    // Going back in time does nothing.
    p.advance(0.25f);
    EXPECT_EQ(p.getPosition(), Vector2D(3.0f, 0.0f));
    p.advance(1.0f);
    EXPECT_EQ(p.getPosition(), Vector2D(5.0f, -1.0f));
    EXPECT_EQ(p.remaining(), Vector2D());
}

TEST(ControlPointTest, StopClearsVelocityAndAcceleration) {
    ControlPoint p(0.0f, 0.0f, 2.0f, 0.0f, 0.001f, 3.0f, 3.0f);
    p.addForce(1.0f, 1.0f);
    p.stop();
    EXPECT_EQ(p.getVelocity(), Vector2D());
    EXPECT_EQ(p.getAcceleration(), Vector2D());
}

TEST(ControlPointTest, RadialForceWeakensWithDistance) {
    ControlPoint near(10.0f, 0.0f, 1.0f, 0.0f);
    ControlPoint far(20.0f, 0.0f, 1.0f, 0.0f);
    near.radialForce(Vector2D(), 30.0f, Vector2D(1.0f, 0.0f));
    far.radialForce(Vector2D(), 30.0f, Vector2D(1.0f, 0.0f));
    // a / (5 |p - c|): 30 / 50 and 30 / 100
    EXPECT_NEAR(near.getAcceleration().getX(), 0.6f, 1e-5f);
    EXPECT_NEAR(far.getAcceleration().getX(), 0.3f, 1e-5f);
}

// A vent whose mouth runs from (-10, 0) to (10, 0), blowing up 100 pixels.
struct JetCase {
    const char* name;
    float x, y;
    float expectedAy; // 0: no push
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of JetCase;
// without it a failing case is printed as raw bytes.
void PrintTo(const JetCase& c, std::ostream* os) {
    *os << c.name;
}

class JetForceTest : public ::testing::TestWithParam<JetCase> {};

TEST_P(JetForceTest, PushesOnlyInsideTheJet) {
    const JetCase c = GetParam();
    const Vector2D p0(-10.0f, 0.0f), p1(10.0f, 0.0f), q0(-10.0f, 100.0f), q1(10.0f, 100.0f);
    const Vector2D half = (p1 - p0) * 0.5f;
    const Vector2D mouth = p0 + half;
    const Vector2D side0 = q0 - p0, side1 = q1 - p1;
    const Vector2D jet = (side0 + side1) * 0.8f; // (0, 160)
    // perpendicular() maps (x, y) to (y, -x). Negating side1 makes both normals point into the
    // jet: wall0 = (100, 0) and wall1 = (-100, 0).
    const Vector2D wall0 = side0.perpendicular(), wall1 = (-side1).perpendicular();
    ControlPoint p(c.x, c.y, 1.0f, 0.0f);
    p.jetForce(mouth, jet, half, wall0, wall1, 1.0f);
    EXPECT_NEAR(p.getAcceleration().getY(), c.expectedAy, 1e-4f) << c.name;
    EXPECT_EQ(p.getAcceleration().getX(), 0.0f) << c.name;
}

// The lower bound of 24 takes over below 24 / 0.7, about 34 pixels from the mouth, so the push
// stops growing there instead of rising without limit.
INSTANTIATE_TEST_SUITE_P(Cases, JetForceTest,
                         ::testing::Values(
                             // c = max(0.7 * 50, 0.15 * 160) = 35: 160 * 0.06 / 35
                             JetCase{"in the jet", 0.0f, 50.0f, 160.0f * 0.06f / 35.0f},
                             // c = max(0.7 * 10, 24) = 24 close to the mouth
                             JetCase{"near the mouth", 0.0f, 10.0f, 160.0f * 0.06f / 24.0f},
                             JetCase{"behind the mouth", 0.0f, -5.0f, 0.0f},
                             JetCase{"outside the left wall", -15.0f, 30.0f, 0.0f},
                             JetCase{"outside the right wall", 15.0f, 30.0f, 0.0f},
                             JetCase{"out of reach", 0.0f, 113.0f, 0.0f}));

} // namespace
