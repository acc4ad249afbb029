#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Hooks.h"
#include "_Physics/phy_Line.h"

namespace {

// Counts the hero contact signals and records the arm reports.
struct HookLog {
    int heroContacts = 0;
    std::vector<int> arms;
    std::vector<Line*> lines;
};

// A point in the middle of a step: integrated, nothing travelled yet.
ControlPoint moving(float x, float y, float vx, float vy, float mass = 0.375f) {
    ControlPoint p(x, y, mass, 0.0f, 0.001f, vx, vy);
    p.setStepFraction(0.0f);
    return p;
}

struct LineFixture : ::testing::Test {
    // A static floor along y = 0 from x = 100 to x = -100: drawn right to left, it faces up.
    ControlPoint fa = moving(100.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    ControlPoint fb = moving(-100.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    Line floor{&fa, &fb};
    HookLog log;

    void SetUp() override {
        floor.setOwner(Line::kOwnerStatic);
        floor.setKind(Line::kKindLevel);
        phy::setHeroContactHook([](void* c) { ++static_cast<HookLog*>(c)->heroContacts; }, &log);
        phy::setArmContactHook(
            [](void* c, int arm, Line* l) {
                static_cast<HookLog*>(c)->arms.push_back(arm);
                static_cast<HookLog*>(c)->lines.push_back(l);
            },
            &log);
    }
    void TearDown() override {
        phy::setHeroContactHook(nullptr);
        phy::setArmContactHook(nullptr);
    }
};

TEST_F(LineFixture, FallingArmPointRestsOnePixelInFrontAndSlides) {
    ControlPoint p = moving(0.0f, 5.0f, 4.0f, -10.0f);
    ControlPoint q = moving(0.0f, 30.0f, 0.0f, 0.0f);
    Line edge(&p, &q);
    edge.setOwner(Line::kOwnerArm);
    EXPECT_FLOAT_EQ(floor.timeOfImpact(p), 0.5f);

    Line* hit = floor.pairTest(edge, true);
    ASSERT_EQ(hit, &floor);
    EXPECT_FLOAT_EQ(floor.getImpactTime(), 0.5f);
    EXPECT_EQ(floor.getHitPoint(), &p);
    EXPECT_EQ(floor.getOtherOwner(), Line::kOwnerArm);

    floor.respond(0.5f);
    EXPECT_NEAR(p.getPosition().getY(), 1.0f, 1e-4f);
    EXPECT_NEAR(p.getPosition().getX(), 2.0f, 1e-4f);
    EXPECT_NEAR(p.getVelocity().getX(), 0.45f * 4.0f, 1e-5f);
    EXPECT_NEAR(p.getVelocity().getY(), 0.0f, 1e-6f);
    // The fixed floor stays where it is, and a point hitting it does not signal
    // (the contact correction does that).
    EXPECT_EQ(fa.getPosition(), Vector2D(100.0f, 0.0f));
    EXPECT_EQ(log.heroContacts, 0);
    // Both ends of the edge were registered on the static floor in the first iteration.
    ASSERT_EQ(floor.getContacts().size(), 2u);
    EXPECT_EQ(floor.getContacts()[0], &p);
}

TEST_F(LineFixture, ContactsRegisteredOnlyInTheFirstIteration) {
    ControlPoint p = moving(0.0f, 5.0f, 0.0f, -10.0f);
    ControlPoint q = moving(0.0f, 30.0f, 0.0f, 0.0f);
    Line edge(&p, &q);
    edge.setOwner(Line::kOwnerArm);
    floor.pairTest(edge, false);
    EXPECT_TRUE(floor.getContacts().empty());
    // Registered whether or not anything hits, as long as the boxes meet.
    q.setVelocity(0.0f, 0.0f);
    p.setVelocity(0.0f, 0.0f);
    p.setPosition(0.0f, -1.0f);
    EXPECT_EQ(edge.pairTest(floor, true), nullptr);
    EXPECT_EQ(floor.getContacts().size(), 2u);
    EXPECT_TRUE(edge.getContacts().empty()); // the edge is not static
}

TEST_F(LineFixture, TouchingSweptBoxesStillGetTested) {
    // Resting exactly on the floor: the boxes touch, so the ends are registered.
    ControlPoint p = moving(0.0f, 0.0f, 0.0f, 0.0f);
    ControlPoint q = moving(0.0f, 10.0f, 0.0f, 0.0f);
    Line edge(&p, &q);
    edge.setOwner(Line::kOwnerArm);
    EXPECT_EQ(floor.pairTest(edge, true), nullptr);
    EXPECT_EQ(floor.getContacts().size(), 2u);
    // Half a pixel above it, and not moving: the boxes are apart and nothing is tested.
    floor.clearContacts();
    p.setPosition(0.0f, 0.5f);
    EXPECT_EQ(floor.pairTest(edge, true), nullptr);
    EXPECT_TRUE(floor.getContacts().empty());
    // The box covers where the ends will be at the end of the step.
    p.setVelocity(0.0f, -0.5f);
    const Line::SweptBox box = edge.sweptBox();
    EXPECT_EQ(box.minY, 0.0f);
    EXPECT_EQ(box.maxY, 10.0f);
    EXPECT_TRUE(box.overlaps(floor.sweptBox()));
}

struct MissCase {
    const char* name;
    float px, py, vx, vy;
};

void PrintTo(const MissCase& c, std::ostream* os) {
    *os << c.name;
}

class ParallelMotionTest : public LineFixture, public ::testing::WithParamInterface<MissCase> {};

TEST_P(ParallelMotionTest, NeverHits) {
    const MissCase c = GetParam();
    const ControlPoint p = moving(c.px, c.py, c.vx, c.vy);
    const float t = floor.timeOfImpact(p);
    EXPECT_EQ(t, -1.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelMotionTest,
    ::testing::Values(MissCase{"above, sliding along", 0.0f, 5.0f, 30.0f, 0.0f},
                      MissCase{"below, sliding along", 0.0f, -5.0f, -30.0f, 0.0f},
                      // On the line itself: e = 0 and f = 0, a degenerate quadratic.
                      MissCase{"on the line, sliding along", 0.0f, 0.0f, 7.0f, 0.0f},
                      MissCase{"on the line, at rest", 10.0f, 0.0f, 0.0f, 0.0f},
                      MissCase{"moving away", 0.0f, 5.0f, 0.0f, 10.0f},
                      MissCase{"falling short", 0.0f, 15.0f, 0.0f, -10.0f},
                      MissCase{"passing beyond an end", 150.0f, 5.0f, 0.0f, -10.0f}));

TEST_F(LineFixture, DegenerateQuadraticIsNoImpactNotNaN) {
    // A point lying on a line, both moving along it at different speeds.
    fa.setVelocity(3.0f, 0.0f);
    fb.setVelocity(3.0f, 0.0f);
    const ControlPoint p = moving(20.0f, 0.0f, -5.0f, 0.0f);
    const float t = floor.timeOfImpact(p);
    EXPECT_FALSE(std::isnan(t));
    EXPECT_EQ(t, -1.0f);
}

TEST_F(LineFixture, LineWithCoincidentEndsTakesNoPart) {
    ControlPoint c1 = moving(0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    ControlPoint c2 = moving(0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    Line dot(&c1, &c2);
    dot.setOwner(Line::kOwnerStatic);
    ASSERT_TRUE(dot.isDegenerate());
    ControlPoint p = moving(0.0f, 5.0f, 0.0f, -10.0f);
    ControlPoint q = moving(1.0f, 5.0f, 0.0f, -10.0f);
    Line edge(&p, &q);
    edge.setOwner(Line::kOwnerArm);
    EXPECT_EQ(dot.timeOfImpact(p), -1.0f);
    EXPECT_EQ(dot.pairTest(edge, true), nullptr);
    EXPECT_EQ(edge.pairTest(dot, true), nullptr);
    EXPECT_TRUE(dot.getContacts().empty());
    // A contact left over on it is dropped, not pushed by a normal it does not have.
    ControlPoint r = moving(0.0f, -1.0f, 0.0f, 0.0f);
    dot.addContact(&r);
    dot.resolveContacts();
    EXPECT_TRUE(dot.getContacts().empty());
    EXPECT_EQ(r.getPosition(), Vector2D(0.0f, -1.0f));
}

struct TieCase {
    float aHeight, bHeight; // of the edge's ends a and b above the floor
    int expectedEnd;        // 0: the edge's a is recorded, 1: its b
};

void PrintTo(const TieCase& c, std::ostream* os) {
    *os << "ends at " << c.aHeight << " and " << c.bHeight;
}

class TieTest : public LineFixture, public ::testing::WithParamInterface<TieCase> {};

TEST_P(TieTest, EarliestEndWinsAndTiesGoToTheLowerIndex) {
    const TieCase c = GetParam();
    ControlPoint ea = moving(10.0f, c.aHeight, 0.0f, -10.0f);
    ControlPoint eb = moving(-10.0f, c.bHeight, 0.0f, -10.0f);
    Line edge(&ea, &eb);
    edge.setOwner(Line::kOwnerArm);
    ASSERT_EQ(floor.pairTest(edge, true), &floor);
    EXPECT_EQ(floor.getHitPoint(), c.expectedEnd == 0 ? &ea : &eb);
}

INSTANTIATE_TEST_SUITE_P(Cases, TieTest,
                         ::testing::Values(TieCase{5.0f, 5.0f, 0}, TieCase{3.0f, 5.0f, 0},
                                           TieCase{5.0f, 3.0f, 1}));

TEST_F(LineFixture, LaterPairDoesNotOverwriteAnEarlierRecord) {
    ControlPoint p = moving(0.0f, 3.0f, 0.0f, -10.0f);
    ControlPoint q = moving(0.0f, 30.0f, 0.0f, 0.0f);
    Line edge1(&p, &q);
    ControlPoint r = moving(20.0f, 6.0f, 0.0f, -10.0f);
    ControlPoint s = moving(20.0f, 30.0f, 0.0f, 0.0f);
    Line edge2(&r, &s);
    edge1.setOwner(Line::kOwnerArm);
    edge2.setOwner(Line::kOwnerArm);
    floor.pairTest(edge1, false);
    // Returns the floor with its earlier record untouched.
    EXPECT_EQ(floor.pairTest(edge2, false), &floor);
    EXPECT_EQ(floor.getHitPoint(), &p);
    EXPECT_NEAR(floor.getImpactTime(), 0.3f, 1e-5f);
    floor.clearImpact();
    EXPECT_EQ(floor.getImpactTime(), -1.0f);
}

TEST_F(LineFixture, KindTwoLinesAreSeparatedWithoutVelocityChange) {
    floor.setKind(Line::kKindOutline);
    floor.setOwner(3);
    ControlPoint p = moving(0.0f, 5.0f, 4.0f, -10.0f);
    ControlPoint q = moving(0.0f, 30.0f, 0.0f, 0.0f);
    Line edge(&p, &q);
    edge.setOwner(Line::kOwnerArm);
    ASSERT_EQ(floor.pairTest(edge, true), &floor);
    floor.respond(0.5f);
    EXPECT_NEAR(p.getPosition().getY(), 1.0f, 1e-4f);
    EXPECT_EQ(p.getVelocity(), Vector2D(4.0f, -10.0f));
    EXPECT_EQ(log.heroContacts, 0);
}

TEST_F(LineFixture, PointTakesTheNormalMotionOfAMovingFixedLine) {
    // A kinematic kind-0 outline edge rising at 2 pixels per step.
    fa.setVelocity(0.0f, 2.0f);
    fb.setVelocity(0.0f, 2.0f);
    floor.setKind(0);
    floor.setOwner(4);
    ControlPoint p = moving(0.0f, 5.0f, 6.0f, -10.0f);
    ControlPoint q = moving(0.0f, 30.0f, 0.0f, 0.0f);
    Line edge(&p, &q);
    edge.setOwner(Line::kOwnerArm);
    ASSERT_EQ(floor.pairTest(edge, true), &floor);
    const float t = floor.getImpactTime();
    EXPECT_NEAR(t, 5.0f / 12.0f, 1e-5f);
    floor.respond(t);
    EXPECT_NEAR(p.getPosition().getY() - fa.getPosition().getY(), 1.0f, 1e-4f);
    EXPECT_NEAR(p.getVelocity().getX(), 0.45f * 6.0f, 1e-5f);
    EXPECT_NEAR(p.getVelocity().getY(), 2.0f, 1e-5f);
    EXPECT_EQ(fa.getVelocity(), Vector2D(0.0f, 2.0f));
}

TEST_F(LineFixture, FreeLineAndPointShareTheImpact) {
    // An arm edge (free ends) hit by a fixed level corner: the edge gives way and
    // keeps only its sliding motion; the corner is never moved.
    ControlPoint ea = moving(10.0f, 5.0f, 3.0f, -10.0f);
    ControlPoint eb = moving(-10.0f, 5.0f, 3.0f, -10.0f);
    Line edge(&eb, &ea); // drawn left to right: faces down, toward the corner
    edge.setOwner(Line::kOwnerArm);
    ControlPoint corner = moving(0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    ControlPoint other = moving(0.0f, -40.0f, 0.0f, 0.0f, 1.0f);
    Line post(&corner, &other);
    post.setOwner(Line::kOwnerStatic);
    post.setKind(Line::kKindLevel);
    Line* hit = post.pairTest(edge, true);
    ASSERT_EQ(hit, &edge);
    EXPECT_EQ(edge.getHitPoint(), &corner);
    edge.respond(edge.getImpactTime());
    EXPECT_EQ(corner.getPosition(), Vector2D(0.0f, 0.0f));
    EXPECT_NEAR(ea.getPosition().getY(), 1.0f, 1e-4f);
    EXPECT_NEAR(ea.getVelocity().getX(), 0.45f * 3.0f, 1e-5f);
    EXPECT_NEAR(ea.getVelocity().getY(), 0.0f, 1e-5f);
    EXPECT_EQ(log.heroContacts, 1); // an arm edge was hit
}

struct PushCase {
    float depth;
    float expectedY;
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.depth << " pixels behind";
}

class ContactPushTest : public LineFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ContactPushTest, PushesOutByATenthOfAPixelAtMostFive) {
    const PushCase c = GetParam();
    ControlPoint p(5.0f, -c.depth, 0.375f, 0.0f);
    floor.addContact(&p);
    floor.resolveContacts();
    EXPECT_NEAR(p.getPosition().getY(), c.expectedY, 1e-3f);
    EXPECT_EQ(p.getPosition().getX(), 5.0f);
    EXPECT_EQ(p.getVelocity(), Vector2D());
    EXPECT_EQ(floor.getContacts().size(), 1u);
    EXPECT_EQ(log.heroContacts, 1);
    EXPECT_TRUE(log.arms.empty());
}

INSTANTIATE_TEST_SUITE_P(Depths, ContactPushTest,
                         ::testing::Values(PushCase{2.0f, 0.1f}, PushCase{0.5f, 0.1f},
                                           PushCase{20.0f, -15.0f}, PushCase{4.8f, 0.1f}));

TEST_F(LineFixture, ContactUsesWhereThePointWillBeNextStep) {
    // In front now, but its velocity carries it 3 pixels behind: pushed now by 3.1.
    ControlPoint p(0.0f, 1.0f, 0.375f, 0.0f, 0.001f, 0.0f, -4.0f);
    floor.addContact(&p);
    floor.resolveContacts();
    EXPECT_NEAR(p.getPosition().getY(), 4.1f, 1e-3f);
    EXPECT_EQ(p.getVelocity(), Vector2D());
}

struct DropCase {
    const char* name;
    float x, y;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactDropTest : public LineFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ContactDropTest, DroppedAndLeftAlone) {
    const DropCase c = GetParam();
    ControlPoint p(c.x, c.y, 0.375f, 0.0f, 0.001f, 1.0f, 0.0f);
    const Vector2D before = p.getPosition();
    floor.addContact(&p);
    floor.resolveContacts();
    EXPECT_TRUE(floor.getContacts().empty()) << c.name;
    EXPECT_EQ(p.getPosition(), before) << c.name;
    EXPECT_EQ(p.getVelocity(), Vector2D(1.0f, 0.0f)) << c.name;
    EXPECT_EQ(log.heroContacts, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactDropTest,
                         ::testing::Values(DropCase{"in front", 0.0f, 3.0f},
                                           DropCase{"behind, before a", 103.0f, -2.0f},
                                           DropCase{"behind, beyond b", -104.0f, -2.0f}));

TEST_F(LineFixture, DuplicateContactsKeepTheirLastRegistration) {
    ControlPoint p(0.0f, -1.0f, 0.375f, 0.0f);
    ControlPoint q(10.0f, -1.0f, 0.375f, 0.0f);
    floor.addContact(&p);
    floor.addContact(&q);
    floor.addContact(&p);
    floor.resolveContacts();
    ASSERT_EQ(floor.getContacts().size(), 2u);
    EXPECT_EQ(floor.getContacts()[0], &q);
    EXPECT_EQ(floor.getContacts()[1], &p);
    // Each point pushed once: 1 + 0.1 out of the floor.
    EXPECT_NEAR(p.getPosition().getY(), 0.1f, 1e-4f);
}

TEST_F(LineFixture, ArmTipContactIsReportedToItsArm) {
    ControlPoint tip(0.0f, -1.0f, 0.3749f, 12.0f);
    tip.setArmIndex(3);
    floor.addContact(&tip);
    floor.resolveContacts();
    EXPECT_EQ(floor.getHitPoint(), &tip);
    ASSERT_EQ(log.arms.size(), 1u);
    EXPECT_EQ(log.arms[0], 3);
    EXPECT_EQ(log.lines[0], &floor);
}

TEST_F(LineFixture, OnlyStaticLinesKeepContacts) {
    floor.setOwner(2);
    ControlPoint p(0.0f, -1.0f, 0.375f, 0.0f);
    floor.addContact(&p);
    floor.resolveContacts();
    EXPECT_TRUE(floor.getContacts().empty());
    EXPECT_EQ(p.getPosition().getY(), -1.0f);
}

struct DistanceCase {
    const char* name;
    float x, y, expected;
};

void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.name;
}

class DistanceTest : public LineFixture, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceTest, SquaredDistanceToTheSegment) {
    const DistanceCase c = GetParam();
    const ControlPoint p(c.x, c.y, 0.5f);
    EXPECT_NEAR(floor.distanceSquared(p), c.expected, 0.05f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceTest,
                         ::testing::Values(DistanceCase{"above the middle", 30.0f, 7.0f, 49.0f},
                                           DistanceCase{"before a", 103.0f, 4.0f, 25.0f},
                                           DistanceCase{"beyond b", -106.0f, -8.0f, 100.0f},
                                           DistanceCase{"on the line", -50.0f, 0.0f, 0.0f}));

TEST_F(LineFixture, ParamIsTheWeightOfEndA) {
    EXPECT_NEAR(floor.param(ControlPoint(100.0f, 5.0f, 0.5f)), 1.0f, 1e-4f);
    EXPECT_NEAR(floor.param(ControlPoint(-100.0f, -5.0f, 0.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(floor.param(ControlPoint(50.0f, 3.0f, 0.5f)), 0.75f, 1e-4f);
}

TEST_F(LineFixture, GrippedPointFollowsAMovingFixedLine) {
    ControlPoint tip(0.0f, 0.0f, 0.3749f, 12.0f);
    fa.setVelocity(2.0f, 1.0f);
    fb.setVelocity(-2.0f, 3.0f);
    const float u = 0.75f; // a quarter of the way from a to b
    for (int i = 0; i < 5; ++i) {
        floor.gripPoint(tip, u);
        const Vector2D anchor = fa.getPosition() + (fb.getPosition() - fa.getPosition()) * 0.25f;
        EXPECT_NEAR(tip.getPosition().getX(), anchor.getX(), 0.01f);
        EXPECT_NEAR(tip.getPosition().getY(), anchor.getY(), 0.45f); // 0.001 * |b - a| in front
        EXPECT_GT(tip.getPosition().getY(), anchor.getY());
        EXPECT_NEAR(floor.param(tip), u, 1e-3f);
        // The anchor's motion over the step: a's velocity weighted 0.75, b's 0.25.
        EXPECT_NEAR(tip.getVelocity().getX(), 1.0f, 1e-5f);
        EXPECT_NEAR(tip.getVelocity().getY(), 1.5f, 1e-5f);
        fa.setPosition(fa.getPosition() + fa.getVelocity());
        fb.setPosition(fb.getPosition() + fb.getVelocity());
    }
}

TEST_F(LineFixture, GripOnAFreeLineSharesTheMotion) {
    ControlPoint a(10.0f, 0.0f, 0.5f, 0.0f, 0.001f, 0.0f, 2.0f);
    ControlPoint b(-10.0f, 0.0f, 0.5f, 0.0f, 0.001f, 0.0f, 2.0f);
    Line edge(&a, &b);
    ControlPoint tip(0.0f, 0.0f, 0.3749f, 12.0f, 0.001f, 0.0f, -4.0f);
    edge.gripPoint(tip, 0.5f);
    // v = ((0, 2) + (0, -4)) / 2; each end keeps half its own and takes half of v.
    EXPECT_NEAR(tip.getVelocity().getY(), -1.0f, 1e-5f);
    EXPECT_NEAR(a.getVelocity().getY(), 0.5f, 1e-5f);
    EXPECT_NEAR(b.getVelocity().getY(), 0.5f, 1e-5f);
}

} // namespace
