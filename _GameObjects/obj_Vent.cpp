/*
 * Builds a vent from three parts that share its position and direction: a bubble stream, a tank
 * behind the nozzle and a push on the hero's body. The constructor makes the stream and tank once
 * through the factory, and both stay null without one. After that update() counts frames to time
 * the push and moves a bobbing tank. The stream shows the jet but does not push; push() works from
 * the vent's own box.
 */
#include "_GameObjects/obj_Vent.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_Random.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_Graphics/gfx_ParticleEffect.h"
#include "_Physics/phy_StarFish.h"

#include <cassert>
#include <cmath>
#include <cstdlib>

AnimationList Vent::animations_;
int Vent::bobDirection_ = 1;

namespace {
constexpr int kStreamKind = 3;
constexpr float kPointSize = 1.5f;
constexpr float kSpeedMin = 2.0f;
constexpr float kSpeedMax = 5.0f;
constexpr int kBobOdds = 10;
} // namespace

// At speed 5 a bubble covers the length in length / 5 steps, and in that time it may drift from
// the nozzle's edge to the jet's edge. Width 200 and length 500 give 5 * (100 - 50) / 500 = 0.5.
float Vent::spread(float width, float length) {
    // A jet that does not reach anywhere has no spread (and no 0 / 0).
    if (!(length > 0.0f)) return 0.0f;
    return 5.0f * (width / 2.0f - kMouthHalf) / length;
}

Vent::Vent(float x_, float y_, int direction, float width_, float length, uint8_t tankKind)
    : StaticObject(x_, y_, width_, length, 0.0f), stillTank_(tankKind != 0), tankBaseY_(y_),
      direction_(direction) {
    assert(std::isfinite(x_) && std::isfinite(y_) && std::isfinite(width_) &&
           std::isfinite(length) && "vent record holds a number that is not finite");
    assert(direction >= 0 && direction <= 3 && "vent direction is not 0..3");
    anim.loadAnimations(kAnimationSet, animations_);
    anim.setAnimation(direction_ <= 1 ? "VentVertical" : "VentHorizontal");
    // Must agree with the tank height makeTank() chooses, as bobTank() measures its reach from
    // here. Sideways jets keep the nozzle's own y.
    if (direction_ == 0) tankBaseY_ = y_ - kTankSetBack;
    if (direction_ == 1) tankBaseY_ = y_ + kTankSetBack;
    makeStream(width_, length);
    makeTank(tankKind);
}

void Vent::makeStream(float w, float length) {
    if (!g_objectFactory) return;
    stream_ = static_cast<ParticleEffect*>(g_objectFactory->create(ObjectType::Effect, 1.0f, 0.0f));
    if (!stream_) return;
    const float s = spread(w, length);
    ParticleConfig c;
    c.kind = kStreamKind;
    c.pointSize = kPointSize;
    c.texture = kBubbleTexture;
    c.count = kParticles;
    c.followCamera = false;
    c.radius = 0.0f;
    c.capacity = kParticles;
    c.batch = kParticles;
    c.subMode = direction_;
    const bool vertical = direction_ <= 1;
    if (vertical) {
        // Up or down: the bubbles spread sideways by at most s a pass.
        c.minX = x - w / 2.0f;
        c.maxX = x + w / 2.0f;
        c.minY = y;
        // maxY is the far end of the jet, not the larger number: a downward jet from y 300 with
        // length 200 has minY 300 and maxY 100.
        c.maxY = direction_ == 0 ? y + length : y - length;
        c.vxMin = -s;
        c.vxMax = s;
        // For a downward jet the limits swap as well as change sign, giving -5 to -2, so that the
        // minimum stays below the maximum.
        c.vyMin = direction_ == 0 ? kSpeedMin : -kSpeedMax;
        c.vyMax = direction_ == 0 ? kSpeedMax : -kSpeedMin;
    } else {
        c.minX = x;
        c.maxX = direction_ == 2 ? x + length : x - length;
        c.minY = y - w / 2.0f;
        c.maxY = y + w / 2.0f;
        c.vxMin = direction_ == 2 ? kSpeedMin : -kSpeedMax;
        c.vxMax = direction_ == 2 ? kSpeedMax : -kSpeedMin;
        c.vyMin = -s;
        c.vyMax = s;
    }
    stream_->setup(c);
}

void Vent::makeTank(uint8_t tankKind) {
    if (!g_objectFactory) return;
    const char* texture = tankKind == 0 ? kBobbingTank : kStillTank;
    // The tank sits 30 pixels behind the nozzle, its top pointing along the jet.
    float tx = x;
    float ty = y;
    float turn = 0.0f;
    // The angles turn the picture counterclockwise from upright, so 90 points its top left and 270
    // points it right.
    switch (direction_) {
    case 0:
        ty = y - kTankSetBack;
        break;
    case 1:
        ty = y + kTankSetBack;
        turn = 180.0f;
        break;
    case 2:
        tx = x - kTankSetBack;
        turn = 270.0f;
        break;
    default:
        tx = x + kTankSetBack;
        turn = 90.0f;
        break;
    }
    Object* quad =
        g_objectFactory->create(ObjectType::Quad, tx, ty, const_cast<char*>(texture), kTankLayer);
    tank_ = static_cast<TxtredQuad*>(quad);
    if (!tank_) return;
    tank_->setRotation(turn);
    if (direction_ == 3) tank_->toggleFlip();
}

void Vent::update() {
    if (++counter_ == kPushEvery) {
        push();
        counter_ = 0;
    }
    if (!stillTank_) bobTank();
}

// The direction is shared, so one tank at its limit turns the others too. Testing the limit before
// the move means that a tank 15 from its base steps inward, whatever direction another tank has
// left behind. A step of one pixel comes on about one frame in ten.
void Vent::bobTank() {
    if (!tank_) return;
    const float ty = tank_->getY();
    if (ty - tankBaseY_ >= kBobReach)
        bobDirection_ = -1;
    else if (tankBaseY_ - ty >= kBobReach)
        bobDirection_ = 1;
    if (GameRand() % kBobOdds == 0) tank_->setY(ty + static_cast<float>(bobDirection_));
}

// A and B end the 100-pixel nozzle edge, C and D the far edge (C beyond A,
// D beyond B); the body pushes whatever of it lies in that quadrilateral.
void Vent::push() const {
    if (!g_player) return;
    const float h = width / 2.0f; // the far edge's half breadth
    const float l = height;       // the box is width x length
    Vector2D a, b, c, d;
    // Seen along the jet, A and C lie on the left in each case, so the corners keep the same order
    // in all four directions. An upward jet at (0, 0) with width 200 and length 500 has A (-50,
    // 0), B (50, 0), C (-100, 500) and D (100, 500).
    switch (direction_) {
    case 0:
        a.set(x - kMouthHalf, y);
        b.set(x + kMouthHalf, y);
        c.set(x - h, y + l);
        d.set(x + h, y + l);
        break;
    case 1:
        a.set(x + kMouthHalf, y);
        b.set(x - kMouthHalf, y);
        c.set(x + h, y - l);
        d.set(x - h, y - l);
        break;
    case 2:
        a.set(x, y + kMouthHalf);
        b.set(x, y - kMouthHalf);
        c.set(x + l, y + h);
        d.set(x + l, y - h);
        break;
    default:
        a.set(x, y - kMouthHalf);
        b.set(x, y + kMouthHalf);
        c.set(x - l, y - h);
        d.set(x - l, y + h);
        break;
    }
    g_player->body().jet(a, b, c, d);
}
