#pragma once
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "_Physics/phy_Object.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_Vector2D.h"
#include "_Sound/snd_SFX.h"
#include "platform/plt_Audio.h"
#include "platform/plt_Clock.h"
#include "platform/plt_RecordingRenderDevice.h"
#include "platform/plt_Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class Object;

// A flat sea floor of level lines (kind 1) on fixed points.
class HazardFloor final : public PhysicsObject {
public:
    HazardFloor(float left, float right, float y);
    void preStep(Vector2D) override {}
    void advance(float) override {}
    void onHit(Line*) override {}
    Line** getLines(int& count) override;

private:
    ControlPoint points_[2];
    Line line_;
    Line* table_[1];
};

// One creature at a time beside the hero, in a level being played: the
// player, the object factory, the effect bank on a silent device, a physics
// world with a floor, and the clock in the test's hands. Every request raised
// to the hero is recorded.
class HazardWorld : public ::testing::Test {
public:
    struct Raised {
        int type;
        Vector2D at;
    };
    static constexpr float kHeroX = 400.0f;
    static constexpr float kHeroY = 300.0f;
    static constexpr float kFloorY = 100.0f;

protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the creature through the factory and adds it to the world.
    Object* place(int type, float x, float y, void* detail = nullptr);
    // Moves the hero's whole body so that its centre lands on (x, y).
    void putHero(float x, float y);
    Vector2D hero() const;
    // Hurts the hero so that it recovers for the next three seconds.
    void hurtHero();
    // One pass of a level in play: physics, player, objects; 10 ms apart.
    void frame();
    // Only the objects' update (no physics), 10 ms apart.
    void objectFrame();
    int hurts() const;
    int soundsPlaying(const char* path) const;

    plt::ManualClock clock;
    plt::RecordingRenderDevice device;
    Physics world;
    std::vector<Raised> raised;

private:
    static void record(int type, const Vector2D* v, void* self);

    plt::Services saved_;
    Physics* savedWorld_ = nullptr;
    std::unique_ptr<plt::AudioDevice> audio_;
    std::unique_ptr<SFX> sfx_;
    std::unique_ptr<HazardFloor> floor_;
};
