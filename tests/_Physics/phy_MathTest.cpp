/*
 * Pins down the numeric behaviour of SqrtApprox, Vector2D and WithinCircle, including where it
 * departs from exact arithmetic. SqrtApprox stops once a step changes little enough for the given
 * tolerance, or after eleven steps, so finite roots and the lengths built on them are compared
 * within a margin. Plain vector arithmetic uses values that floats hold exactly and is compared
 * with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

#include "_Physics/phy_Math.h"
#include "_Physics/phy_Vector2D.h"

namespace {

struct RootCase {
    float a;
    float expected;
    // Set per case: the result for 0 is only about 0.0015 and needs a tight margin, while a root
    // of 1000 gets a wider one.
    float tolerance;
};

void PrintTo(const RootCase& c, std::ostream* os) {
    *os << "sqrt(" << c.a << ")";
}

class SqrtApproxTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(SqrtApproxTest, ConvergesFromItsPowerOfTenGuess) {
    const RootCase c = GetParam();
    EXPECT_NEAR(SqrtApprox(c.a, 0.0001f), c.expected, c.tolerance) << "a = " << c.a;
}

INSTANTIATE_TEST_SUITE_P(Cases, SqrtApproxTest,
                         ::testing::Values(
                             // sqrt(0) never settles: eleven halvings of sqrt(10).
                             RootCase{0.0f, 3.1622777f / 2048.0f, 1e-7f},
                             RootCase{4.0f, 2.0f, 0.0001f}, RootCase{1.0e6f, 1000.0f, 0.001f},
                             RootCase{2.0f, 1.4142135f, 0.0001f},
                             RootCase{10.0f, 3.1622777f, 0.0001f},
                             RootCase{99.99f, 9.9995f, 0.0001f}, RootCase{0.25f, 0.5f, 0.0001f}));

TEST(SqrtApproxTest, ZeroIsSmallButPositive) {
    // 3.1622777 / 2048 is about 0.00154, a result that can still be used as a divisor.
    const float r = SqrtApprox(0.0f, 0.0001f);
    EXPECT_GT(r, 0.0015f);
    EXPECT_LT(r, 0.0016f);
}

TEST(SqrtApproxTest, StopsAfterElevenStepsEvenIfUnsettled) {
    // With a zero tolerance the iteration only stops by its step limit; a large
    // argument still lands close because the starting guess is within sqrt(10).
    const float r = SqrtApprox(123456789.0f, 0.0f);
    // Neighbouring floats near 11111 are about 0.001 apart, so this allows roughly ten of them.
    EXPECT_NEAR(r, 11111.111f, 0.01f);
}

TEST(SqrtApproxTest, InfinityComesBackInsteadOfHanging) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(SqrtApprox(inf, 0.0001f), inf);
    // NaN compares unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(SqrtApprox(std::nanf(""), 0.0001f)));
    // The largest float still converges within its eleven steps.
    EXPECT_NEAR(SqrtApprox(3.0e38f, 0.0001f), 1.7320508e19f, 1e13f);
}

TEST(VectorTest, PerpendicularAndCross) {
    const Vector2D x(1.0f, 0.0f);
    // A clockwise quarter turn with y pointing up. The jet test relies on this sign to get walls
    // that face inward.
    const Vector2D p = x.perpendicular();
    EXPECT_EQ(p.getX(), 0.0f);
    EXPECT_EQ(p.getY(), -1.0f);
    EXPECT_EQ(x.cross(Vector2D(0.0f, 1.0f)), 1.0f);
    EXPECT_EQ(Vector2D(0.0f, 1.0f).cross(x), -1.0f);
    Vector2D q(2.0f, 5.0f);
    // Both components must be read before either is overwritten: (2, 5) becomes (5, -2).
    q.perpendicularInPlace();
    EXPECT_EQ(q, Vector2D(5.0f, -2.0f));
}

TEST(VectorTest, ArithmeticAndDot) {
    const Vector2D a(1.5f, -2.0f);
    const Vector2D b(4.0f, 3.0f);
    EXPECT_EQ(a + b, Vector2D(5.5f, 1.0f));
    EXPECT_EQ(a - b, Vector2D(-2.5f, -5.0f));
    EXPECT_EQ(a * 2.0f, Vector2D(3.0f, -4.0f));
    EXPECT_EQ(2.0f * a, Vector2D(3.0f, -4.0f));
    EXPECT_EQ(a.dot(b), 0.0f);
    Vector2D c = a;
    c += b;
    c -= Vector2D(0.5f, 0.0f);
    c *= 2.0f;
    // (1.5 + 4 - 0.5) * 2 = 10 and (-2 + 3) * 2 = 2.
    EXPECT_EQ(c, Vector2D(10.0f, 2.0f));
}

TEST(VectorTest, NormalizeUsesTheApproximateLength) {
    Vector2D v(3.0f, 4.0f);
    const Vector2D copy = v.normalize();
    EXPECT_NEAR(v.getX(), 0.6f, 0.0001f);
    EXPECT_NEAR(v.getY(), 0.8f, 0.0001f);
    EXPECT_EQ(copy, v);
    EXPECT_NEAR(Vector2D(3.0f, 4.0f).length(), 5.0f, 0.0001f);

    // Dividing by a true length of 0 would give NaN, which would then spread through positions and
    // velocities.
    Vector2D zero;
    zero.normalize();
    EXPECT_EQ(zero, Vector2D(0.0f, 0.0f));
    EXPECT_FALSE(std::isnan(zero.getX()));
}

TEST(WithinCircleTest, StrictlyInside) {
    // 3 * 3 + 4 * 4 equals 5 * 5, so the comparison has to be strict.
    EXPECT_FALSE(WithinCircle(0.0f, 0.0f, 3.0f, 4.0f, 5.0f)); // exactly on the circle
    EXPECT_TRUE(WithinCircle(0.0f, 0.0f, 3.0f, 3.9f, 5.0f));
    EXPECT_FALSE(WithinCircle(1.0f, 1.0f, 7.0f, 1.0f, 5.0f));
}

} // namespace
