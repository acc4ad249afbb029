/*
 * Steps a shark and an eel through single frames of a hazard world and checks their state,
 * movement, animation and the hurts they raise. A test places the creature by its left and top
 * edges, puts the hero at a chosen offset, calls objectFrame and reads the result. Together the
 * shark tests cover its cycle from patrol to attack, to return and back to patrol. Tests that loop
 * over cases rebuild the world for each one, because position and state carry over from frame to
 * frame.
 */
#include "_GameObjects/obj_Eel.h"
#include "_GameObjects/obj_Shark.h"
#include "tests/creatures/cr_HazardWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A shark whose centre (its home) is at (1000, 300).
constexpr float kSharkLeft = 875.0f;
constexpr float kSharkTop = 375.0f;
// The centre follows from the edges with y pointing up: 875 + 125 = 1000 and 375 - 75 = 300, for a
// shark 250 wide and 150 high.
constexpr float kHomeX = 1000.0f;
constexpr float kHomeY = 300.0f;

class SharkTest : public HazardWorld {
protected:
    // Must run before charge(), which works through the stored pointer, and again after every
    // SetUp. The null check is an EXPECT because gtest's ASSERT macros return without a value and
    // so do not compile here.
    Shark& makeShark() {
        shark = static_cast<Shark*>(place(Shark::kType, kSharkLeft, kSharkTop));
        EXPECT_NE(shark, nullptr);
        return *shark;
    }
    // The hero comes within charging range on the shark's right.
    void charge() {
        putHero(shark->getX() + 150.0f, shark->getY());
        objectFrame();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(shark->getState(), Shark::kAttack);
    }
    Shark* shark = nullptr;
};

TEST_F(SharkTest, StartsPatrollingOnItsHomeFacingRight) {
    Shark& s = makeShark();
    EXPECT_FLOAT_EQ(s.getX(), kHomeX);
    EXPECT_FLOAT_EQ(s.getY(), kHomeY);
    EXPECT_FLOAT_EQ(s.getVX(), -5.0f);
    EXPECT_EQ(s.getState(), Shark::kPatrol);
    EXPECT_TRUE(s.isFacingRight());
    EXPECT_EQ(s.getAnimState(), Shark::kSwimRight);
    EXPECT_EQ(s.getCount(), 6);
}

// A just-hurt hero is invulnerable: a patrolling shark ignores him.
TEST_F(SharkTest, ChargesOnlyAHeroWhoIsNotRecovering) {
    for (bool hurt : {false, true}) {
        SCOPED_TRACE(hurt ? "hero just hurt" : "hero healthy");
        // gtest has already called SetUp once, so each case tears that world down before building
        // its own; gtest's final TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        Shark& s = makeShark();
        if (hurt) hurtHero();
        putHero(kHomeX + 100.0f, kHomeY + 50.0f);
        for (int i = 0; i < 30; ++i) objectFrame();
        EXPECT_EQ(s.getState(), hurt ? Shark::kPatrol : Shark::kAttack);
    }
}

TEST_F(SharkTest, IgnoresAHeroBeyondChargeRange) {
    Shark& s = makeShark();
    putHero(kHomeX, kHomeY + 400.0f);
    for (int i = 0; i < 30; ++i) objectFrame();
    EXPECT_EQ(s.getState(), Shark::kPatrol);
}

TEST_F(SharkTest, ChargingSharkTurnsBackWhenTheHeroGetsHurt) {
    makeShark();
    charge();
    for (int i = 0; i < 5; ++i) objectFrame();
    ASSERT_EQ(shark->getState(), Shark::kAttack);
    hurtHero();
    objectFrame();
    EXPECT_EQ(shark->getState(), Shark::kReturn);
    EXPECT_FLOAT_EQ(shark->getHome().getK(), Shark::kReturnK);
}

// Beyond 600 from home the shark gives up even with the hero alongside.
TEST_F(SharkTest, GivesUpWhenTooFarFromHome) {
    struct Case {
        float away;
        int state;
    };
    for (const Case c : {Case{550.0f, Shark::kAttack}, Case{650.0f, Shark::kReturn}}) {
        SCOPED_TRACE(c.away);
        TearDown();
        SetUp();
        makeShark();
        charge();
        shark->setX(kHomeX + c.away);
        // The hero moves along with the shark and stays 60 away, well inside the reach of a
        // charge. That leaves the distance from home as the only difference between the two cases.
        putHero(shark->getX() + 60.0f, shark->getY());
        objectFrame();
        EXPECT_EQ(shark->getState(), c.state);
        if (c.state == Shark::kReturn) {
            EXPECT_FLOAT_EQ(shark->getVX(), 0.0f);
            EXPECT_FLOAT_EQ(shark->getVY(), 0.0f);
        }
    }
}

TEST_F(SharkTest, GivesUpWhenTheHeroEscapes) {
    makeShark();
    charge();
    // 390 and 410 lie on either side of the distance at which a charge is dropped. The second
    // offset is taken from where the shark is after the first frame, not from where it started.
    putHero(shark->getX() + 390.0f, shark->getY());
    objectFrame();
    EXPECT_EQ(shark->getState(), Shark::kAttack);
    putHero(shark->getX() + 410.0f, shark->getY());
    objectFrame();
    EXPECT_EQ(shark->getState(), Shark::kReturn);
}

// Within 20 of home a returning shark is put exactly on its home point and
// sent off left, whatever speed it came in at.
TEST_F(SharkTest, ReturningSharkSnapsOntoHome) {
    // The start offset of (15, -9) is about 17.5 from home, inside the 20. At (40, -40) a move
    // made first would carry the shark to (55, -49), outside it, so this case passes only if the
    // snap comes before the move and the old speed is dropped.
    const float speeds[][2] = {{0.5f, 0.0f}, {-12.0f, 4.0f}, {40.0f, -40.0f}};
    for (const auto& v : speeds) {
        TearDown();
        SetUp();
        Shark& s = makeShark();
        putHero(kHomeX, kHomeY + 2000.0f);
        s.setState(Shark::kReturn);
        s.getHome().setK(Shark::kReturnK);
        s.setX(kHomeX + 15.0f);
        s.setY(kHomeY - 9.0f);
        s.setVX(v[0]);
        s.setVY(v[1]);
        objectFrame();
        EXPECT_EQ(s.getState(), Shark::kPatrol);
        EXPECT_EQ(s.getX(), kHomeX + Shark::kPatrolSpeed) << "snapped, then one patrol step";
        EXPECT_EQ(s.getY(), kHomeY);
        EXPECT_EQ(s.getVX(), Shark::kPatrolSpeed);
        EXPECT_EQ(s.getVY(), 0.0f);
        EXPECT_FLOAT_EQ(s.getHome().getK(), Shark::kPatrolK);
    }
}

TEST_F(SharkTest, ReturningSharkFarFromHomeKeepsSwimming) {
    Shark& s = makeShark();
    putHero(kHomeX, kHomeY + 2000.0f);
    s.setState(Shark::kReturn);
    s.setX(kHomeX + 300.0f);
    objectFrame();
    EXPECT_EQ(s.getState(), Shark::kReturn);
    EXPECT_LT(s.getVX(), 0.0f) << "pulled towards home";
}

// Facing right: a hero on the right is charged at once, one on the left
// first needs a turn, after which the shark attacks leftwards.
TEST_F(SharkTest, ChargeAnimationDependsOnWhichSideTheHeroIs) {
    Shark& s = makeShark();
    putHero(kHomeX - 150.0f, kHomeY);
    objectFrame();
    ASSERT_EQ(s.getState(), Shark::kAttack);
    EXPECT_EQ(s.getAnimState(), Shark::kTurnToLeft);
    EXPECT_EQ(s.getAnim().getAnimationName(), "SharkTurnLeft");
    EXPECT_FALSE(s.getAnim().isLooping());
    // The limit of 300 frames makes a turn that never ends fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 300 && s.getAnimState() == Shark::kTurnToLeft; ++i) objectFrame();
    EXPECT_EQ(s.getAnimState(), Shark::kAttackLeft);
    EXPECT_EQ(s.getAnim().getAnimationName(), "SharkAttackLeft");
    EXPECT_TRUE(s.getAnim().isLooping());

    // The first shark now faces left, so the other side needs a new world and a new shark that
    // faces right again.
    TearDown();
    SetUp();
    Shark& r = makeShark();
    putHero(kHomeX + 150.0f, kHomeY);
    objectFrame();
    EXPECT_EQ(r.getAnimState(), Shark::kAttackRight);
    EXPECT_EQ(r.getAnim().getAnimationName(), "SharkAttackRight");
}

TEST_F(SharkTest, HurtsTheHeroFromItsCentreWhenTouched) {
    Shark& s = makeShark();
    // With the hero 2000 away the shark neither charges nor touches him, so the one hurt counted
    // comes from the onHit call. The second frame shows that a hit is used up once it has been
    // raised.
    putHero(kHomeX, kHomeY + 2000.0f);
    s.onHit(nullptr);
    objectFrame();
    ASSERT_EQ(hurts(), 1);
    EXPECT_FALSE(s.isHit());
    // The centre before this frame's move.
    EXPECT_FLOAT_EQ(raised[0].at.getX(), kHomeX);
    objectFrame();
    EXPECT_EQ(hurts(), 1);
}

class EelTest : public HazardWorld {};

// From vx = -1 the eel swings about 100 either side of its spawn point with a
// period of about 630 frames, mirroring its sprite at each end.
TEST_F(EelTest, SwingsAroundItsSpawnPointAndTurnsAtEachEnd) {
    Eel* eel = static_cast<Eel*>(place(Eel::kType, 850.0f, 337.5f));
    ASSERT_NE(eel, nullptr);
    putHero(0.0f, 2000.0f);
    EXPECT_FLOAT_EQ(eel->getX(), 1000.0f);
    EXPECT_FLOAT_EQ(eel->getY(), 300.0f);
    float low = eel->getX();
    float high = eel->getX();
    int flips = 0;
    bool flipped = eel->isFlipped();
    // A spring-like swing with a top speed of 1 and a reach of 100 takes 2 * pi * 100, about 628
    // frames, so 1260 frames cover two full periods and four turns.
    for (int i = 0; i < 1260; ++i) {
        objectFrame();
        low = std::fmin(low, eel->getX());
        high = std::fmax(high, eel->getX());
        if (eel->isFlipped() != flipped) ++flips;
        flipped = eel->isFlipped();
        EXPECT_EQ(eel->isFacingRight(), eel->isFlipped());
    }
    EXPECT_NEAR(1000.0f - low, 100.0f, 10.0f);
    EXPECT_NEAR(high - 1000.0f, 100.0f, 10.0f);
    EXPECT_EQ(flips, 4) << "two periods, two turns each";
    // The outline travels with it: the offsets it was built with still hold.
    const Vector2D p4 = eel->getPoints()[4].getPosition();
    // Point 4 is the middle of the top edge: no sideways offset, and 337.5 - 300 = 37.5 above the
    // centre. The tolerance allows for rounding gathered over 1260 moves.
    EXPECT_NEAR(p4.getX() - eel->getX(), 0.0f, 0.01f);
    EXPECT_NEAR(p4.getY() - eel->getY(), 37.5f, 0.01f);
}

TEST_F(EelTest, HurtsOnEveryFrameItIsTouched) {
    Eel* eel = static_cast<Eel*>(place(Eel::kType, 850.0f, 337.5f));
    putHero(0.0f, 2000.0f);
    for (int i = 0; i < 2; ++i) {
        // Read before the frame, since the hurt is raised from the centre the eel had before it
        // moved.
        const float x = eel->getX();
        eel->onHit(nullptr);
        objectFrame();
        ASSERT_EQ(hurts(), i + 1);
        EXPECT_FLOAT_EQ(raised.back().at.getX(), x);
    }
    objectFrame();
    EXPECT_EQ(hurts(), 2);
}

} // namespace
