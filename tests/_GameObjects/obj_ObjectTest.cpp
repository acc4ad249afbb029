/*
 * Checks the base class Object through two small subclasses: one that adds nothing, and one that
 * hands buildOutline the corners of its box. The fixture installs a hero locator before each test
 * and takes it away afterwards, because the locator and the hero pointer are shared by the whole
 * program and would otherwise reach the next test. Movement is driven as in a frame: change the
 * position, call preStep once, then advance with fractions of the step.
 */
#include "_GameObjects/obj_Entity.h"
#include "_GameObjects/obj_Object.h"

#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"

#include <gtest/gtest.h>

namespace {

class Plain final : public Object {
public:
    Plain(float x, float y, float w, float h) : Object(x, y, w, h, 0.0f) {}
    Plain() = default;
    int getType() const override { return 4; }
};

// A creature with a four-cornered outline around its box.
class Boxy final : public Entity {
public:
    Boxy(float x, float y, float w, float h) : Entity(x, y, w, h, 0.0f, 1.5f, -2.0f) {
        // Corners are given in world coordinates and in order round the box, since each is joined
        // to the next. For a centre of (100, 50) and a size of 40 x 20 the first is (80, 40).
        const Vector2D corners[4] = {{x - w / 2, y - h / 2},
                                     {x + w / 2, y - h / 2},
                                     {x + w / 2, y + h / 2},
                                     {x - w / 2, y + h / 2}};
        buildOutline(corners, 4, Line::kKindOutline);
    }
    int getType() const override { return 2; }
    // Opens the stored offsets to the tests. They are relative to the centre, so corner (80, 40)
    // of a box centred on (100, 50) reads (-20, -10).
    Vector2D offset(int i) const { return offsets[i]; }
};

// Where the tests put the hero; null: there is none.
const Vector2D* heroAt = nullptr;
// Reports a missing hero by its result alone and leaves `centre` untouched then, so callers must
// check the result first.
bool locateHero(Vector2D& centre) {
    if (!heroAt) return false;
    centre = *heroAt;
    return true;
}

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override { Object::setHeroLocator(&locateHero); }
    void TearDown() override {
        Object::setHeroLocator(nullptr);
        heroAt = nullptr;
    }
};

TEST_F(ObjectTest, StartsWithTheConstructorsNumbersAndClearFlags) {
    Plain p(1, 2, 3, 4);
    EXPECT_EQ(p.getX(), 1.0f);
    EXPECT_EQ(p.getY(), 2.0f);
    EXPECT_EQ(p.getWidth(), 3.0f);
    EXPECT_EQ(p.getHeight(), 4.0f);
    EXPECT_EQ(p.getZ(), 0.0f);
    EXPECT_FALSE(p.isFlipped());
    EXPECT_FALSE(p.isHit());
    p.toggleFlip();
    EXPECT_TRUE(p.isFlipped());
    Plain zero;
    EXPECT_EQ(zero.getX(), 0.0f);
    EXPECT_EQ(zero.getWidth(), 0.0f);
    EXPECT_EQ(zero.getRotation(), 0.0f);
}

TEST_F(ObjectTest, WithoutAnOutlineItIsABodyWithNoLinesThatNeverMoves) {
    Plain p(10, 20, 30, 40);
    // Starts at a value that is not zero, so the test proves that getLines writes the count even
    // when it returns null.
    int count = 99;
    EXPECT_EQ(p.getLines(count), nullptr);
    EXPECT_EQ(count, 0);
    p.preStep(Vector2D(0, -0.016f));
    p.advance(1.0f);
    EXPECT_EQ(p.getX(), 10.0f);
    EXPECT_EQ(p.getY(), 20.0f);
}

TEST_F(ObjectTest, AHitStaysUntilClearedHoweverManyCollisions) {
    Plain p(0, 0, 10, 10);
    // A null argument is accepted here, and the second hit leaves the flag set rather than
    // toggling it.
    p.onHit(nullptr);
    p.onHit(nullptr);
    p.update();
    EXPECT_TRUE(p.isHit()) << "only the object's own logic clears it";
    p.clearHit();
    EXPECT_FALSE(p.isHit());
}

TEST_F(ObjectTest, IsWithinIsStrict) {
    Plain p(100, 100, 10, 10);
    struct Case {
        float x, y, r;
        bool within;
    };
    // The point (103, 104) is 3 and 4 away, so exactly 5 from the centre: a radius of 5 fails and
    // 5.001 passes. With radius 0 even the centre itself is outside.
    const Case cases[] = {{103, 104, 5, false}, {103, 104, 5.001f, true}, {100, 100, 0, false},
                          {100, 100, 0.1f, true}, {90, 100, 10, false},   {91, 100, 10, true}};
    for (const Case& c : cases)
        EXPECT_EQ(p.isWithin(c.x, c.y, c.r), c.within) << c.x << "," << c.y << " r " << c.r;
}

TEST_F(ObjectTest, TouchesTheHeroWithinHalfItsSizePlus16) {
    Plain chest(500, 300, 40, 20);
    EXPECT_FALSE(chest.touchesHero()) << "no hero";
    Object::setHeroLocator(nullptr);
    EXPECT_FALSE(chest.touchesHero()) << "no way to ask";
    Object::setHeroLocator(&locateHero);
    struct Case {
        float x, y;
        bool touches;
    };
    // The reach is 40 / 2 + 16 = 36 across and 20 / 2 + 16 = 26 up or down, with the bounds
    // excluded. The last case is about 43 away in a straight line and still touches, so each axis
    // is compared by itself.
    const Case cases[] = {{500 + 36, 300, false}, {500 + 35.9f, 300, true},
                          {500 - 36, 300, false}, {500, 300 + 26, false},
                          {500, 300 - 25.9f, true}, {500 + 35, 300 + 25, true}};
    for (const Case& c : cases) {
        const Vector2D hero(c.x, c.y);
        // Points at a local of this pass, so it has to be set again before each question.
        heroAt = &hero;
        EXPECT_EQ(chest.touchesHero(), c.touches) << c.x << "," << c.y;
    }
}

TEST_F(ObjectTest, AnOutlineJoinsItsCornersInAClosedLoopOfFixedPoints) {
    Boxy b(100, 50, 40, 20);
    int count = 0;
    Line** lines = b.getLines(count);
    ASSERT_EQ(count, 4);
    ASSERT_NE(lines, nullptr);
    for (int i = 0; i < 4; ++i) {
        // Addresses are compared, not positions: the lines must end on the object's own points, or
        // they would stay behind when those move. The remainder joins corner 3 back to corner 0.
        EXPECT_EQ(lines[i]->getA(), &b.getPoints()[i]);
        EXPECT_EQ(lines[i]->getB(), &b.getPoints()[(i + 1) % 4]);
        EXPECT_EQ(lines[i]->getKind(), Line::kKindOutline);
        EXPECT_EQ(b.getPoints()[i].getMass(), 1.0f);
        EXPECT_EQ(b.getPoints()[i].getDrag(), 0.001f);
        EXPECT_EQ(b.getPoints()[i].getSecondParam(), 12.0f);
    }
    EXPECT_EQ(b.offset(0).getX(), -20.0f);
    EXPECT_EQ(b.offset(2).getY(), 10.0f);
}

TEST_F(ObjectTest, AnEntitysOutlineFollowsItThroughTheStep) {
    Boxy b(100, 50, 40, 20);
    b.setX(110); // the creature moved 10 right and 4 down this frame
    b.setY(46);
    b.preStep(Vector2D(0, -5)); // gravity does not pull outlines
    b.advance(0.5f);
    // Corner 0 goes from (80, 40) to (90, 36), so half the step puts it at (85, 38).
    EXPECT_NEAR(b.getPoints()[0].getPosition().getX(), 85.0f, 1e-4f);
    EXPECT_NEAR(b.getPoints()[0].getPosition().getY(), 38.0f, 1e-4f);
    // The argument is the fraction reached since preStep, not an amount to add: 1.0 after 0.5
    // lands exactly on the target, not beyond it.
    b.advance(1.0f);
    for (int i = 0; i < 4; ++i) {
        const Vector2D want = Vector2D(110, 46) + b.offset(i);
        EXPECT_NEAR(b.getPoints()[i].getPosition().getX(), want.getX(), 1e-4f);
        EXPECT_NEAR(b.getPoints()[i].getPosition().getY(), want.getY(), 1e-4f);
    }
    EXPECT_EQ(b.getVX(), 1.5f);
    EXPECT_EQ(b.getVY(), -2.0f);
    EXPECT_EQ(b.getState(), 1);
}

} // namespace
