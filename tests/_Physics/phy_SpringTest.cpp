/*
 * Checks a spring between two points by reading the accelerations that apply leaves on them,
 * without a world or any integration. Linking measures the distance and sets the rest length from
 * it, so tests that want tension or compression call setRest after link. Force also depends on how
 * the length changed since the last measure, which is why most cases leave the points where they
 * were when linked.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Spring.h"

namespace {

// The ends lie 30 apart on the x axis with mass 2 each, so forces show up in x alone. Each test
// gets a fresh, unlinked spring.
struct SpringFixture : ::testing::Test {
    ControlPoint a{0.0f, 0.0f, 2.0f, 0.0f};
    ControlPoint b{30.0f, 0.0f, 2.0f, 0.0f};
    Spring s;
};

TEST_F(SpringFixture, DefaultsAndLinkRules) {
    EXPECT_EQ(s.getRest(), 1.0f);
    EXPECT_EQ(s.getK(), 10.0f);
    EXPECT_EQ(s.getDamping(), 10.0f);
    b.setPosition(10.0f, 0.0f);
    // Rest is length times factor: 10 * 2 = 20.
    s.link(&a, &b, 2.0f);
    EXPECT_NEAR(s.getRest(), 20.0f, 0.001f);
    EXPECT_NEAR(s.getLength(), 10.0f, 0.0001f);
    s.link(&a, &b, -3.0f); // a negative factor counts as 1
    EXPECT_NEAR(s.getRest(), 10.0f, 0.0001f);
    // A missing end puts rest back to its default and length to 0, dropping the values of the link
    // before.
    s.link(&a, nullptr, 2.0f);
    EXPECT_EQ(s.getRest(), 1.0f);
    EXPECT_EQ(s.getLength(), 0.0f);
}

TEST_F(SpringFixture, MeasureWithoutBothEndsStoresNothing) {
    s.link(&a, &b, 1.0f);
    Spring loose;
    EXPECT_EQ(loose.measure(), -1.0f);
    loose.link(&a, nullptr, 1.0f);
    EXPECT_EQ(loose.measure(), -1.0f);
    loose.apply(0); // no end to push: must not crash or change anything
    // Point a is one end of the loose spring, so this shows that a half-linked spring does not
    // push the end it has.
    EXPECT_EQ(a.getAcceleration(), Vector2D());
}

TEST_F(SpringFixture, ScaleRestIgnoresNegativeFactors) {
    s.link(&a, &b, 1.0f);
    s.scaleRest(0.5f);
    EXPECT_NEAR(s.getRest(), 15.0f, 0.001f);
    s.scaleRest(-2.0f);
    EXPECT_NEAR(s.getRest(), 15.0f, 0.001f);
}

TEST_F(SpringFixture, AtRestWithUnchangedLengthGivesNoForce) {
    // Length and rest are both 30 and nothing has moved, so a stiff k has nothing to act on.
    s.link(&a, &b, 1.0f);
    s.setK(75.0f);
    s.apply(0);
    EXPECT_NEAR(a.getAcceleration().getX(), 0.0f, 1e-6f);
    EXPECT_NEAR(b.getAcceleration().getX(), 0.0f, 1e-6f);
}

// The expected force is the whole spring force, before it is split between the ends.
struct StretchCase {
    int mode;
    float force;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StretchCase.
void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << "mode " << c.mode;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StretchedSpringTest : public SpringFixture,
                            public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchedSpringTest, FourSlopeForceAndClamp) {
    const StretchCase c = GetParam();
    s.link(&a, &b, 1.0f); // length 30, unchanged since the last step
    s.setK(75.0f);
    s.setRest(20.0f);
    s.apply(c.mode);
    // Half the force on each end, divided by the mass of 2, pulling them together.
    EXPECT_NEAR(a.getAcceleration().getX(), c.force * 0.5f / 2.0f, 1e-4f);
    EXPECT_NEAR(b.getAcceleration().getX(), -c.force * 0.5f / 2.0f, 1e-4f);
    EXPECT_EQ(a.getAcceleration().getY(), 0.0f);
}

// A force of 0.7226 gives each end 0.7226 * 0.5 / 2 = 0.18065; mode 2 is held to 0.4, which gives
// 0.1.
INSTANTIATE_TEST_SUITE_P(Modes, StretchedSpringTest,
                         ::testing::Values(StretchCase{0, 0.7226f}, StretchCase{1, 0.7226f},
                                           StretchCase{3, 0.7226f}, StretchCase{2, 0.4f}));

TEST_F(SpringFixture, CompressedPushesApartAndClampsAtFour) {
    s.link(&a, &b, 1.0f);
    s.setK(1000.0f);
    // Compressed by 30 at k = 1000, the force is cut to 4, so each end gets 4 * 0.5 / 2 = 1,
    // pointing outwards.
    s.setRest(60.0f);
    s.apply(0);
    EXPECT_NEAR(a.getAcceleration().getX(), -4.0f * 0.5f / 2.0f, 1e-5f);
    EXPECT_NEAR(b.getAcceleration().getX(), 4.0f * 0.5f / 2.0f, 1e-5f);
}

TEST_F(SpringFixture, GrowingSpringIsPulledHarder) {
    s.link(&a, &b, 1.0f);
    s.setK(75.0f);
    s.setRest(20.0f);
    s.apply(0);
    const float still = a.getAcceleration().getX();
    // Accelerations add up across calls; without this the second reading would include the first.
    a.clearAcceleration();
    b.setPosition(31.0f, 0.0f); // grew by 1 since the last measure
    s.apply(0);
    EXPECT_GT(a.getAcceleration().getX(), still);
}

TEST(SpringMassTest, AccelerationsInverseToMass) {
    ControlPoint light(0.0f, 0.0f, 0.5f, 0.0f);
    ControlPoint heavy(0.0f, 20.0f, 2.0f, 0.0f);
    Spring s;
    s.link(&light, &heavy, 1.0f);
    s.setK(50.0f);
    s.setRest(15.0f);
    s.apply(0);
    const float al = light.getAcceleration().getY();
    const float ah = heavy.getAcceleration().getY();
    EXPECT_GT(al, 0.0f);
    EXPECT_LT(ah, 0.0f);
    // Both ends get the same force, so the ratio is that of the masses, 2 / 0.5 = 4.
    EXPECT_NEAR(al / -ah, 4.0f, 1e-4f);
}

} // namespace
