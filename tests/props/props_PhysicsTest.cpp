#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_Random.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_Manatee.h"
#include "_GameObjects/obj_Vent.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "_Physics/phy_Object.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"
#include "tests/props/props_World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A flat floor of level geometry on fixed points; its front faces up.
class Floor final : public PhysicsObject {
  public:
    Floor(float left, float right, float y)
        : points_{ControlPoint(right, y, 1.0f), ControlPoint(left, y, 1.0f)},
          line_(&points_[0], &points_[1]), table_{&line_} {
        line_.setOwner(Line::kOwnerStatic);
        line_.setKind(Line::kKindLevel);
    }
    void preStep(Vector2D) override {}
    void advance(float) override {}
    void onHit(Line*) override {}
    Line** getLines(int& count) override {
        count = 1;
        return table_;
    }

  private:
    ControlPoint points_[2];
    Line line_;
    Line* table_[1];
};

// The props with the physics world stepping the hero among them, as in play.
class PropsPhysics : public PropsWorld {
  protected:
    static constexpr float kFloorY = 1700.0f;

    void SetUp() override {
        PropsWorld::SetUp();
        tipsHome();
        saved_ = g_physics;
        g_physics = &world;
        world.setGravity(Vector2D(0.0f, -0.016f));
        world.addBody(&floor_);
        StarFish& body = g_player->body();
        world.addBody(&body);
        for (int i = 0; i < StarFish::kArms; ++i)
            world.addBody(&body.arm(i));
        world.setFocus(nullptr, 0.0f, 0);
        world.rebuildActiveLines(true);
    }
    void TearDown() override {
        world.clearBodies();
        g_physics = saved_;
        PropsWorld::TearDown();
    }
    Object* place(int type, float x, float y, void* detail = nullptr) {
        Object* o = g_objectFactory->create(type, x, y, detail);
        if (o) {
            world.addBody(o);
            world.rebuildActiveLines(false);
        }
        return o;
    }
    void step() {
        world.step();
        frame();
    }
    float heroY() const { return g_player->centreY(); }

    Physics world;

  private:
    Physics* saved_ = nullptr;
    Floor floor_{0.0f, 5000.0f, kFloorY};
};

TEST_F(PropsPhysics, UpwardVentLiftsTheRestingHero) {
    for (int i = 0; i < 400; ++i)
        step();
    const float resting = heroY();
    ASSERT_LT(resting, kFloorY + 80.0f) << "the hero should have come to rest on the floor";
    VentRecord up{0, 240.0f, 500.0f, 1};
    place(Vent::kType, kHeroX, kFloorY, &up);
    float highest = resting;
    for (int i = 0; i < 400; ++i) {
        step();
        highest = std::max(highest, heroY());
    }
    EXPECT_GT(highest, resting + 60.0f) << "the jet did not carry the hero up";
}

TEST_F(PropsPhysics, SidewaysVentBlowsTheHeroAlong) {
    for (int i = 0; i < 300; ++i)
        step();
    const float startX = g_player->centreX();
    VentRecord right{2, 300.0f, 600.0f, 1};
    place(Vent::kType, startX - 120.0f, kFloorY + 40.0f, &right);
    for (int i = 0; i < 400; ++i)
        step();
    EXPECT_GT(g_player->centreX(), startX + 40.0f);
}

// The hero dropped over the manatee lands on its back; without the manatee
// it falls through to the floor.
TEST_F(PropsPhysics, ManateeBackCarriesTheHero) {
    struct Case {
        bool manatee;
        bool staysUp;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.manatee ? "over the manatee" : "over open water");
        TearDown();
        SetUp();
        // Box top-left (1875, 1970): the back's top is at 1970 - 80 + 10 = 1900.
        SeedGameRand(3); // the idle manatee's creep draws from rand()
        if (c.manatee) place(Manatee::kType, kHeroX - 125.0f, 1970.0f);
        for (int i = 0; i < 600; ++i)
            step();
        // On the floor the hero's centre rests well under 1820; on the back
        // (which bobs a few pixels about 1900) well over it.
        EXPECT_EQ(heroY() > kFloorY + 120.0f, c.staysUp) << "hero at " << heroY();
    }
}

TEST_F(PropsPhysics, ClosedDoorWallsOffTheHeroUntilItOpens) {
    for (int i = 0; i < 200; ++i)
        step();
    // The door's bottom edge rests on the floor 80 to the right of the hero.
    Door* door = static_cast<Door*>(place(Door::kType, kHeroX + 80.0f, kFloorY + 196.0f));
    ASSERT_NE(door, nullptr);
    const Vector2D push(0.12f, 0.0f);
    for (int i = 0; i < 400; ++i) {
        g_player->body().pushAll(push);
        step();
    }
    EXPECT_LT(g_player->centreX(), kHeroX + 85.0f) << "passed through a closed door";
    door->open();
    for (int i = 0; i < 200; ++i)
        step(); // slides up out of the way
    for (int i = 0; i < 600; ++i) {
        g_player->body().pushAll(push);
        step();
    }
    EXPECT_GT(g_player->centreX(), kHeroX + 200.0f) << "the open door still blocks";
}

TEST_F(PropsPhysics, ArmGripsTheManateeLikeLevelGeometry) {
    for (int i = 0; i < 300; ++i)
        step();
    // The manatee hangs over the resting hero; its underside is at 2150 - 150.
    auto* m = static_cast<Manatee*>(place(Manatee::kType, kHeroX - 125.0f, 2150.0f));
    ASSERT_NE(m, nullptr);
    int n = 0;
    Line** lines = m->getLines(n);
    g_player->aim(Vector2D(0.0f, 200.0f));
    g_player->shoot();
    const int arm = g_player->getSelectedArm();
    for (int i = 0; i < 150 && g_player->body().arm(arm).state() != Arm::kAttached; ++i)
        step();
    ASSERT_EQ(g_player->body().arm(arm).state(), Arm::kAttached) << "the arm found nothing to grip";
    const Line* held = g_player->body().arm(arm).attachedLine();
    bool onManatee = false;
    for (int i = 0; i < n; ++i)
        onManatee = onManatee || lines[i] == held;
    EXPECT_TRUE(onManatee) << "gripped something other than the manatee";
}

} // namespace
