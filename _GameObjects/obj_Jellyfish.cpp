/*
 * Swings a jellyfish around its spawn point and reshapes its outline when its vertical motion
 * reverses. Each update answers a hit first, may then skip the frame, and otherwise steers,
 * changes phase and moves. The phase change compares the vertical speed before and after steering,
 * so the old value is saved first.
 */
#include "_GameObjects/obj_Jellyfish.h"

#include "_GameEngine/game_PlayerProc.h"
#include "_GameEngine/game_Random.h"
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"

#include <cstdlib>

AnimationList Jellyfish::animations_;

namespace {

constexpr int kOutlinePoints = 4;
constexpr int kStallDraws = 100;

} // namespace

Jellyfish::Jellyfish(float x_, float y_, float width_, float height_, float)
    : Entity(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, 0.0f, 0.0f, 1.0f),
      home_(x_ + width_ / 2.0f, y_ - height_ / 2.0f, kHomeK) {
    // The turning phases wait for isFinished, so their animations have to play once and end.
    anim.setLoop(false);
    anim.loadAnimations(kAnimationSet, animations_);
    Vector2D corners[kOutlinePoints];
    shapeCorners(true, corners);
    buildOutline(corners, kOutlinePoints, Line::kKindOutline);
}

// Rising: a narrow diamond through the whole height. Sinking: the bell spread
// wide in the upper half.
void Jellyfish::shapeCorners(bool rising, Vector2D* out) const {
    // With width 100 the side corners lie 15 from the centre line when rising (100/4 - 10) and 40
    // when sinking (100/2 - 10).
    const float w = width;
    const float h = height;
    if (rising) {
        out[0] = {x, y + h / 2.0f};
        out[1] = {x - w / 4.0f + 10.0f, y};
        out[2] = {x, y - h / 2.0f};
        out[3] = {x + w / 4.0f - 10.0f, y};
    } else {
        out[0] = {x, y + h / 2.0f - 10.0f};
        out[1] = {x - w / 2.0f + 10.0f, y + h / 4.0f};
        out[2] = {x, y + 10.0f};
        out[3] = {x + w / 2.0f - 10.0f, y + h / 4.0f};
    }
}

void Jellyfish::shape(bool rising) {
    Vector2D corners[kOutlinePoints];
    shapeCorners(rising, corners);
    // The constructor built the outline with kOutlinePoints corners, so count never runs past the
    // array.
    for (int i = 0; i < count; ++i) {
        points[i].setPosition(corners[i]);
        points[i].setVelocity(0.0f, 0.0f);
    }
}

void Jellyfish::changePhase(float oldVy) {
    // y grows upwards, so a change from negative to positive speed is the bottom of the swing. The
    // phase test lets a turn start only from the settled opposite phase.
    if (oldVy < 0.0f && vy > 0.0f && phase_ == kSinking) {
        shape(true);
        phase_ = kTurningUp;
        anim.setAnimation("JellyTurnUp");
    } else if (oldVy > 0.0f && vy < 0.0f && phase_ == kRising) {
        shape(false);
        phase_ = kTurningDown;
        anim.setAnimation("JellyTurnDown");
    } else if (anim.isFinished() && phase_ == kTurningUp) {
        phase_ = kRising;
        anim.setAnimation("JellyUp");
    } else if (anim.isFinished() && phase_ == kTurningDown) {
        phase_ = kSinking;
        anim.setAnimation("JellyDown");
    }
}

void Jellyfish::update() {
    // Hurts before the stall draw: a stalled jellyfish still stings.
    if (hit) {
        clearHit();
        const Vector2D centre(x, y);
        RaisePlayerEvent(0, &centre);
    }
    // A stalled frame leaves position, outline and animation untouched but keeps the velocity, so
    // the swing resumes where it paused.
    if (GameRand() % kStallDraws >= kStallFrom) return;
    const float oldVy = vy;
    if (state == kSwinging)
        home_.pull(*this);
    else if (state != kDrifting)
        vx = vy = 0.0f;
    changePhase(oldVy);
    // The outline points are in world coordinates and must take the same step as the centre.
    const Vector2D v(vx, vy);
    for (int i = 0; i < count; ++i)
        points[i].setPosition(points[i].getPosition() + v);
    x += vx;
    y += vy;
    Object::update();
    storeOffsets();
}
