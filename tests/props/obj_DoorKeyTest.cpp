/*
 * Makes doors, keys and bobbers through the object factory, puts arm tips on or near the keys and
 * steps the world frame by frame. A tip that reaches a free key makes that arm its carrier and
 * lets the bobber go. A key that comes near a door it was tied to with addDoor(), carried or free,
 * opens it, is used up and shrinks away. y grows upwards, so an object made from its box's
 * top-left corner has its centre at a smaller y. Sound counts add up over a whole test.
 */
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_Bobber.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_Key.h"
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "tests/props/props_World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kDoorX = 1000.0f; // the door box's top-left corner
constexpr float kDoorTop = 1500.0f;

// The factory keeps the objects made here, so the tests hold plain pointers and delete nothing.
class DoorKeyTest : public PropsWorld {
  protected:
    // The static_cast checks nothing at run time; it holds only because kType and the class belong
    // together.
    Door* makeDoor(float x, float top) {
        return static_cast<Door*>(g_objectFactory->create(Door::kType, x, top));
    }
    // A key whose box's top-left corner is (x, top), with its bobber.
    Key* makeKey(float x, float top) {
        return static_cast<Key*>(g_objectFactory->create(Key::kType, x, top));
    }
    // Copies the heights, so that a list taken before a move can be compared with one taken after
    // it.
    std::vector<float> outlineYs(Door* door) {
        std::vector<float> ys;
        for (int i = 0; i < door->getCount(); ++i)
            ys.push_back(door->getPoints()[i].getPosition().getY());
        return ys;
    }
};

TEST_F(DoorKeyTest, DoorIsAStaticWallOfFourKindZeroLines) {
    Door* door = makeDoor(kDoorX, kDoorTop);
    ASSERT_NE(door, nullptr);
    // The centre is half the box in from the corner: 52 to the right and 98 down, for a box 196
    // high.
    EXPECT_FLOAT_EQ(door->getX(), kDoorX + 52.0f);
    EXPECT_FLOAT_EQ(door->getY(), kDoorTop - 98.0f);
    int n = 0;
    Line** lines = door->getLines(n);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(lines[i]->getOwner(), Line::kOwnerStatic) << "line " << i;
        EXPECT_EQ(lines[i]->getKind(), 0) << "line " << i;
    }
    // The slab's left edge stands 5 in from the box; the outline spans the height.
    EXPECT_FLOAT_EQ(door->getPoints()[0].getPosition().getX(), kDoorX + 5.0f);
    EXPECT_FLOAT_EQ(door->getPoints()[1].getPosition().getY(), kDoorTop - 196.0f);
    EXPECT_EQ(door->getAnim().getAnimationName(), "DoorClosed");
}

TEST_F(DoorKeyTest, OpenedDoorSlidesUpToSeventyFiveAboveItsBaseIn87Steps) {
    Door* door = makeDoor(kDoorX, kDoorTop);
    const std::vector<float> before = outlineYs(door);
    frames(20);
    EXPECT_FLOAT_EQ(door->getY(), kDoorTop - 98.0f) << "a closed door must not move";

    door->open();
    frame(); // the first frame only sets it moving
    EXPECT_TRUE(door->isMoving());
    EXPECT_FLOAT_EQ(door->getY(), kDoorTop - 98.0f);
    // Each step adds 2. After 86 steps the centre is at top - 98 + 172 = top + 74, just short of
    // the stop at 75; step 87 takes it to top + 76, and there it stays.
    frames(86);
    EXPECT_LT(door->getY(), kDoorTop + Door::kRise) << "stopped early";
    frame(); // step 87
    EXPECT_GE(door->getY(), kDoorTop + Door::kRise);
    const float top = door->getY();
    frames(30);
    EXPECT_FLOAT_EQ(door->getY(), top) << "kept rising past its stop";
    EXPECT_FLOAT_EQ(top - (kDoorTop - 98.0f), 87.0f * 2.0f);
    // The outline is what the door's wall lines are checked by, so it has to travel the same 87 *
    // 2 = 174 as the centre.
    const std::vector<float> after = outlineYs(door);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ(after[i] - before[i], 174.0f) << "outline point " << i << " left behind";
}

// No frame runs between or after the calls, so the sound starts in open() itself and a second call
// must change nothing.
TEST_F(DoorKeyTest, OpeningTwicePlaysTheDoorSoundOnce) {
    Door* door = makeDoor(kDoorX, kDoorTop);
    door->open();
    door->open();
    EXPECT_EQ(soundsPlayed(Door::kSound), 1);
}

TEST_F(DoorKeyTest, FactoryMakesTheKeyWithItsBobberBesideIt) {
    Key* key = makeKey(500.0f, 800.0f);
    ASSERT_NE(key, nullptr);
    Bobber* bobber = key->getBobber();
    ASSERT_NE(bobber, nullptr);
    // The bobber is a live object of the factory in its own right, not just a part of the key.
    EXPECT_TRUE(g_objectFactory->isLive(bobber));
    // Bobber box 52 x 41 at (500 - 28, 800 + 19).
    EXPECT_FLOAT_EQ(bobber->getX(), 472.0f + 26.0f);
    EXPECT_FLOAT_EQ(bobber->getY(), 819.0f - 20.5f);
    // The key's box is 50 x 50, so its centre is 25 right of and 25 below the corner.
    EXPECT_FLOAT_EQ(key->getX(), 525.0f);
    EXPECT_FLOAT_EQ(key->getY(), 775.0f);
    EXPECT_TRUE(bobber->isAttached());
    EXPECT_EQ(bobber->getState(), Bobber::kAttached);
}

TEST_F(DoorKeyTest, TwoTipsAtOnceDingTwiceAndTheHigherArmCarries) {
    Key* key = makeKey(500.0f, 800.0f);
    frames(3);
    EXPECT_EQ(key->getCarrier(), Key::kFree);
    EXPECT_FLOAT_EQ(key->getRotation(), Key::kFreeRotation);
    // Both tips come within reach in the same frame. Arm 3 is 20 higher, since y grows upwards.
    placeTip(1, key->getX() + 30.0f, key->getY());
    placeTip(3, key->getX() - 30.0f, key->getY() + 20.0f);
    frame();
    EXPECT_EQ(soundsPlayed(Key::kDingSound), 2);
    // The carrier is the arm's index plus one: tip 3 gives 4, and tip 2 gives 3 in a later test.
    EXPECT_EQ(key->getCarrier(), 4) << "arm 3 is the higher of the two";

    // Carried: sits on arm 3's tip (plus its drift), turned as told.
    key->setCarriedRotation(19.0f);
    placeTip(3, 700.0f, 900.0f);
    frame();
    // The half unit of tolerance leaves room for the drift added to the tip's position.
    EXPECT_NEAR(key->getX(), 700.0f, 0.5f);
    EXPECT_NEAR(key->getY(), 900.0f, 0.5f);
    EXPECT_FLOAT_EQ(key->getRotation(), 19.0f);
    EXPECT_EQ(soundsPlayed(Key::kDingSound), 2) << "a carried key dings no more";
}

TEST_F(DoorKeyTest, BobberLetsGoWhenTheKeyIsTakenNotWhenTheDoorOpens) {
    Key* key = makeKey(500.0f, 800.0f);
    Bobber* bobber = key->getBobber();
    // The door is far from where the key is taken.
    Door* door = makeDoor(3000.0f, 800.0f);
    // The door is tied to the key but stays shut, so the bobber's letting go can only come from
    // the key being taken.
    key->addDoor(door);
    placeTip(0, key->getX(), key->getY());
    frame();
    EXPECT_FALSE(bobber->isAttached());
    EXPECT_FALSE(door->isOpened());
    EXPECT_EQ(bobber->getAnim().getAnimationName(), "BobberDet");
    EXPECT_FLOAT_EQ(bobber->getHome().getK(), Bobber::kDetachedK);
    // Straight above where it let go (the bobber has not moved since).
    EXPECT_FLOAT_EQ(bobber->getHome().getY(), bobber->getY() + Bobber::kDetachedRise);
}

TEST_F(DoorKeyTest, DetachedBobberRocksAndRisesWhileAnAttachedOneOnlyBobs) {
    Key* key = makeKey(500.0f, 800.0f);
    Bobber* bobber = key->getBobber();
    const float startY = bobber->getY();
    frames(200);
    EXPECT_FLOAT_EQ(bobber->getRotation(), 0.0f) << "an attached bobber does not rock";
    EXPECT_NEAR(bobber->getY(), startY, 40.0f);

    // Called directly, with no arm near the key, to watch the detached movement by itself.
    bobber->detach();
    // The extremes start far outside any real value, so the first frame replaces them.
    float low = 1e9f, high = -1e9f, lowVx = 1e9f, highVx = -1e9f;
    for (int i = 0; i < 400; ++i) {
        frame();
        low = std::min(low, bobber->getRotation());
        high = std::max(high, bobber->getRotation());
        lowVx = std::min(lowVx, bobber->getVX());
        highVx = std::max(highVx, bobber->getVX());
    }
    EXPECT_LT(low, -1.0f) << "tilts both ways";
    EXPECT_GT(high, 1.0f);
    // The swing reverses once vx passes 0.5 either way (plus one more nudge
    // and the weak pull of a home point straight above).
    EXPECT_LT(highVx, 0.8f);
    EXPECT_GT(lowVx, -0.8f);
    EXPECT_GT(bobber->getY(), startY + 50.0f) << "drifts upwards";
    EXPECT_NE(bobber->getState(), Bobber::kFrozen);
}

TEST_F(DoorKeyTest, KeyTiedToTwoDoorsOpensOnlyTheFirstListedNearOne) {
    Door* first = makeDoor(1000.0f, 1500.0f);
    Door* second = makeDoor(1120.0f, 1500.0f);
    Door* far = makeDoor(5000.0f, 1500.0f);
    Key* key = makeKey(0.0f, 0.0f);
    // The far door is listed first on purpose: a door out of reach must be passed over, not end
    // the search.
    key->addDoor(far);
    key->addDoor(first);
    key->addDoor(second);
    // The key is taken at (25, -25), far from all three doors, so that taking and opening happen
    // in separate frames.
    placeTip(2, key->getX(), key->getY());
    frame();
    ASSERT_EQ(key->getCarrier(), 3);
    // Carry it between the two doors, within 180 of both.
    placeTip(2, 1110.0f, 1400.0f);
    frame();
    EXPECT_FALSE(far->isOpened()) << "out of reach";
    EXPECT_TRUE(first->isOpened());
    EXPECT_FALSE(second->isOpened()) << "a key opens at most one door";
    EXPECT_EQ(key->getCarrier(), Key::kUsed);
    EXPECT_EQ(soundsPlayed(Door::kSound), 2) << "the key's and the door's own";

    // A second key for the same doors skips the open one and opens the next.
    tipsAway();
    // The centre comes out at (1110, 1400), the same spot as before, but with the tips away the
    // key stays free.
    Key* other = makeKey(1085.0f, 1425.0f);
    other->addDoor(first);
    other->addDoor(second);
    frame();
    EXPECT_TRUE(second->isOpened()) << "a free key drifting near its door opens it";
    EXPECT_EQ(other->getCarrier(), Key::kUsed);
}

TEST_F(DoorKeyTest, UsedKeyShrinksAwayInFiftyFramesAndStays) {
    Door* door = makeDoor(kDoorX, kDoorTop);
    // Same corner as the door: the centres are 27 apart in x and 73 in y, about 78 in all, so the
    // free key opens the door in its first frame.
    Key* key = makeKey(kDoorX, kDoorTop);
    key->addDoor(door);
    frame();
    ASSERT_EQ(key->getCarrier(), Key::kUsed);
    // Shrinking starts in the frame that uses the key, 50 to 49. Another 48 frames leave 1, and
    // the ten after that must stop at 0 instead of going negative.
    EXPECT_FLOAT_EQ(key->getWidth(), 49.0f);
    frames(48);
    EXPECT_FLOAT_EQ(key->getWidth(), 1.0f);
    frames(10);
    EXPECT_FLOAT_EQ(key->getWidth(), 0.0f);
    EXPECT_FLOAT_EQ(key->getHeight(), 0.0f);
    EXPECT_TRUE(g_objectFactory->isLive(key));
    // Used up: no arm can take it again.
    placeTip(0, key->getX(), key->getY());
    frame();
    EXPECT_EQ(key->getCarrier(), Key::kUsed);
    // The key went from free to used without ever being carried, so it never dinged.
    EXPECT_EQ(soundsPlayed(Key::kDingSound), 0);
}

TEST_F(DoorKeyTest, SoundsOutliveTheKeyAndDoorThatStartedThem) {
    Door* door = makeDoor(kDoorX, kDoorTop);
    Key* key = makeKey(kDoorX, kDoorTop);
    key->addDoor(door);
    frame(); // the key opens the door: two door sounds, one owned by each
    ASSERT_EQ(soundsPlayed(Door::kSound), 2);
    g_objectFactory->destroyAllLive();
    frame();
    ASSERT_FALSE(g_objectFactory->isLive(key));
    // A sound keeps a pointer to the object that started it, so destroying that object has to
    // clear the pointer before the sounds are next placed.
    for (const auto& s : g_sfx->playing())
        EXPECT_EQ(s->owner(), nullptr) << s->path() << " still points at a destroyed object";
    g_sfx->update(); // places the sounds without touching the dead owners
}

} // namespace
