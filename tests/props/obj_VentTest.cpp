/*
 * Checks how a vent's direction and size shape its bubble stream and place its tank, when the jet
 * pushes the hero, and how tanks bob. Vents come from the factory; tests then call update() on one
 * vent alone, to count its updates exactly, or run whole frames of the world. Bobbing tanks share
 * one static direction, so one vent can influence another.
 */
#include "_GameObjects/obj_Vent.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_Random.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_Graphics/gfx_ParticleEffect.h"
#include "_Physics/phy_StarFish.h"
#include "tests/props/props_World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

class VentTest : public PropsWorld {
  protected:
    // The record lives only for the length of this call, so the vent has to take what it needs
    // while being created. Directions 0 to 3 blow up, down, right and left; tank 0 bobs and tank 1
    // stands still.
    Vent* makeVent(float x, float y, int direction, float width, float length, uint8_t tank) {
        VentRecord r;
        r.direction = direction;
        r.width = width;
        r.length = length;
        r.tankKind = tank;
        return static_cast<Vent*>(g_objectFactory->create(Vent::kType, x, y, &r));
    }
    // Whether any point of the hero's body was pushed since the last call.
    bool bodyPushed() {
        StarFish& body = g_player->body();
        bool pushed = false;
        // There is no early exit, because each point has to be cleared or an old push would be
        // reported again by the next call. The push tests call this once beforehand to discard
        // what was there already.
        for (int k = 0; k < StarFish::kArms; ++k) {
            const Vector2D a = body.bodyPoint(k).getAcceleration();
            pushed = pushed || a.getX() != 0.0f || a.getY() != 0.0f;
            body.bodyPoint(k).clearAcceleration();
        }
        return pushed;
    }
};

// The stream's area and speeds, and where the tank sits, for each direction.
struct Layout {
    int direction;
    // For a jet down or left, max is the far end and lies below min: 500 long from y 400 downwards
    // gives minY 400 and maxY -100.
    float minX, maxX, minY, maxY;
    float vxMin, vxMax, vyMin, vyMax;
    // The tank sits 30 behind the mouth, against the flow: an upward jet from y 400 has it at 370.
    float tankX, tankY, tankTurn;
    bool mirrored;
    float tankBaseY;
    const char* animation;
};

TEST_F(VentTest, StreamAndTankFollowTheJetDirection) {
    // Width 300, length 500 at (1000, 400): s = 5 (150 - 50) / 500 = 1.
    const Layout cases[] = {
        {0, 850, 1150, 400, 900, -1, 1, 2, 5, 1000, 370, 0, false, 370, "VentVertical"},
        {1, 850, 1150, 400, -100, -1, 1, -5, -2, 1000, 430, 180, false, 430, "VentVertical"},
        {2, 1000, 1500, 250, 550, 2, 5, -1, 1, 970, 400, 270, false, 400, "VentHorizontal"},
        {3, 1000, 500, 250, 550, -5, -2, -1, 1, 1030, 400, 90, true, 400, "VentHorizontal"},
    };
    for (const Layout& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction);
        // Vents from earlier cases stay in the list, so the test looks for growth by one and not
        // for a fixed size.
        const size_t effectsBefore = g_objectFactory->frontEffects().size();
        Vent* vent = makeVent(1000, 400, c.direction, 300, 500, 0);
        ASSERT_NE(vent, nullptr);
        ASSERT_EQ(g_objectFactory->frontEffects().size(), effectsBefore + 1);
        ParticleEffect* stream = vent->getStream();
        ASSERT_EQ(stream, g_objectFactory->frontEffects().back());
        const ParticleConfig& k = stream->config();
        EXPECT_EQ(k.kind, 3);
        EXPECT_EQ(k.count, 512u);
        EXPECT_EQ(k.capacity, 512u);
        EXPECT_EQ(k.batch, 512u);
        EXPECT_EQ(k.subMode, c.direction);
        EXPECT_FLOAT_EQ(k.pointSize, 1.5f);
        EXPECT_EQ(k.texture, Vent::kBubbleTexture);
        EXPECT_FALSE(k.followCamera);
        EXPECT_FLOAT_EQ(k.minX, c.minX);
        EXPECT_FLOAT_EQ(k.maxX, c.maxX);
        EXPECT_FLOAT_EQ(k.minY, c.minY);
        EXPECT_FLOAT_EQ(k.maxY, c.maxY);
        EXPECT_FLOAT_EQ(k.vxMin, c.vxMin);
        EXPECT_FLOAT_EQ(k.vxMax, c.vxMax);
        EXPECT_FLOAT_EQ(k.vyMin, c.vyMin);
        EXPECT_FLOAT_EQ(k.vyMax, c.vyMax);
        TxtredQuad* tank = vent->getTank();
        ASSERT_NE(tank, nullptr);
        EXPECT_TRUE(g_objectFactory->isLive(tank));
        EXPECT_EQ(tank->getTexturePath(), Vent::kBobbingTank);
        EXPECT_EQ(tank->getLayer(), Vent::kTankLayer);
        EXPECT_FLOAT_EQ(tank->getX(), c.tankX);
        EXPECT_FLOAT_EQ(tank->getY(), c.tankY);
        EXPECT_FLOAT_EQ(tank->getRotation(), c.tankTurn);
        EXPECT_EQ(tank->isFlipped(), c.mirrored);
        EXPECT_FLOAT_EQ(vent->getTankBaseY(), c.tankBaseY);
        EXPECT_EQ(vent->getAnim().getAnimationName(), c.animation);
    }
}

// The sideways speed comes from half the width less 50: 5 (50 - 50) / 400 = 0, so the range of vx
// shrinks to zero and the bubbles go straight up.
TEST_F(VentTest, HundredWideJetBlowsBubblesStraight) {
    Vent* vent = makeVent(500, 100, 0, 100, 400, 0);
    const ParticleConfig& k = vent->getStream()->config();
    EXPECT_FLOAT_EQ(k.vxMin, 0.0f);
    EXPECT_FLOAT_EQ(k.vxMax, 0.0f);
    frames(50);
    ASSERT_EQ(vent->getStream()->particleCount(), 512u);
    for (const Particle& p : vent->getStream()->particles()) {
        ASSERT_FLOAT_EQ(p.vx, 0.0f) << "a bubble drifts sideways";
        ASSERT_GE(p.vy, 0.0f);
    }
}

// Updates the vent alone, as the hero's own update could alter the accelerations being read.
// Fifteen calls push at 5, 10 and 15 and leave the counter back at 0.
TEST_F(VentTest, PushesTheHeroOnEveryFifthFrameOnly) {
    // The jet rises from just under the hero.
    Vent* vent = makeVent(kHeroX, kHeroY - 60.0f, 0, 300, 400, 1);
    bodyPushed();
    for (int f = 1; f <= 15; ++f) {
        vent->update();
        EXPECT_EQ(bodyPushed(), f % 5 == 0) << "frame " << f;
    }
    EXPECT_EQ(vent->getCounter(), 0);
}

TEST_F(VentTest, JetMissesAHeroOutsideIt) {
    Vent* vent = makeVent(kHeroX + 2000.0f, kHeroY - 60.0f, 0, 300, 400, 1);
    bodyPushed();
    // Ten updates include two on which a push is due, so its absence comes from the distance and
    // not from the counter.
    for (int f = 1; f <= 10; ++f)
        vent->update();
    EXPECT_FALSE(bodyPushed());
}

TEST_F(VentTest, StillTankNeverMovesNorTurnsTheSharedBob) {
    // A bobbing tank pushed 20 below its base sets the shared direction up.
    Vent* bobbing = makeVent(100, 100, 0, 200, 300, 0);
    // 20 is beyond the 16 a bobbing tank may stray, so the next update has to set the shared
    // direction upwards.
    bobbing->getTank()->setY(bobbing->getTankBaseY() - 20.0f);
    bobbing->update();
    ASSERT_EQ(Vent::bobDirection(), 1);

    // A still tank pushed 20 above its base would turn it down, if it bobbed.
    Vent* still = makeVent(600, 100, 0, 200, 300, 1);
    EXPECT_EQ(still->getTank()->getTexturePath(), Vent::kStillTank);
    const float high = still->getTankBaseY() + 20.0f;
    still->getTank()->setY(high);
    // Only the still vent is updated here, so a change of direction or height could come from
    // nowhere else.
    for (int i = 0; i < 500; ++i) {
        still->update();
        ASSERT_EQ(Vent::bobDirection(), 1);
        ASSERT_FLOAT_EQ(still->getTank()->getY(), high);
    }
}

TEST_F(VentTest, BobbingTanksStayNearTheirBaseAndTurnTogether) {
    SeedGameRand(7);
    Vent* a = makeVent(100, 100, 0, 200, 300, 0);
    Vent* b = makeVent(600, 100, 1, 200, 300, 0);
    float lowA = 1e9f, highA = -1e9f;
    bool moved = false;
    for (int i = 0; i < 6000; ++i) {
        frame();
        const float ya = a->getTank()->getY() - a->getTankBaseY();
        lowA = std::min(lowA, ya);
        highA = std::max(highA, ya);
        moved = moved || ya != 0.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_GE(lowA, -16.0f);
    EXPECT_LE(highA, 16.0f);
    EXPECT_GE(highA, 15.0f) << "should reach its upper limit in 6000 frames";
    // Both tanks follow the one direction: b never strays further than a's limits.
    EXPECT_LE(std::abs(b->getTank()->getY() - b->getTankBaseY()), 16.0f);
}

} // namespace
