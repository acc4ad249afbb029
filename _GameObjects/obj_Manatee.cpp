#include "_GameObjects/obj_Manatee.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Random.h"
#include "_GameObjects/obj_Path.h"
#include "_Physics/phy_Line.h"

#include <cstdlib>

AnimationList Manatee::animations_;

namespace {
constexpr float kReach = 10.0f;
} // namespace

Manatee::Manatee(float x_, float y_, Path* path, float width_, float height_, float)
    : Entity(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, 0.0f, 0.0f, -0.5f),
      home_(x_ + width_ / 2.0f, y_ - height_ / 2.0f, kHomeK), path_(path) {
    anim.loadAnimations(kAnimationSet, animations_);
    // Only the manatee's controller knows its owner: its frames then change on
    // one due tick in four.
    anim.setOwner(this);
    anim.setAnimation("Man_Swim");
    // The back: a low hexagon over the upper part of the box, solid to the hero.
    const float l = x_;
    const float t = y_;
    const float w = width_;
    const float h = height_;
    const Vector2D corners[6] = {Vector2D(l + 0.5f * w, t - 0.75f * h),
                                 Vector2D(l + 0.8f * w, t - 0.55f * h),
                                 Vector2D(l + 0.65f * w, t - 0.45f * h + 10.0f),
                                 Vector2D(l + 0.5f * w, t - 0.4f * h + 10.0f),
                                 Vector2D(l + 0.35f * w, t - 0.45f * h + 10.0f),
                                 Vector2D(l + 0.2f * w, t - 0.55f * h)};
    buildOutline(corners, 6, Line::kKindLevel);
}

void Manatee::setPath(Path* path) {
    path_ = path;
    if (path) return;
    vx = vy = 0.0f;
    state = kIdle;
    speed_ = 1.0f;
    oneShot_ = false;
    home_.setPosition(x, y);
    home_.setVelocity(0.0f, 0.0f);
}

void Manatee::swimTo(float tx, float ty, float speed) {
    if (!g_objectFactory) return;
    Path* trip = g_objectFactory->createPath(OrbitPnt(home_.getX(), home_.getY(), 1.0f));
    if (!trip) return;
    trip->addWaypointSlow(tx, ty);
    setPath(trip);
    speed_ = speed;
    oneShot_ = true;
}

void Manatee::turn() {
    anim.setLoop(false);
    anim.setAnimation("Man_Turn");
    turning_ = true;
}

// One branch a frame: a state changed here takes effect on the next frame.
void Manatee::runState() {
    switch (state) {
    case kIdle:
        home_.pull(*this);
        if (path_) {
            state = kForward;
            vx = vy = 0.0f;
        }
        break;
    case kForward:
        path_->follow(this, home_, true, speed_);
        if (path_->isFinished()) state = kBackward;
        break;
    case kBackward: {
        path_->follow(this, home_, false, 1.0f);
        const OrbitPnt& first = path_->waypoint(0);
        if (first.isWithin(home_.getX(), home_.getY(), kReach)) state = kForward;
        break;
    }
    default:
        vx = vy = 0.0f;
        break;
    }
}

// The sprite turns when the home point's horizontal motion changes sign
// against the way the manatee faces; the mirror flips once the turn is shown.
void Manatee::checkTurn(float priorPointVx) {
    const float now = home_.getVX();
    if ((priorPointVx <= 0.0f && now > 0.0f && !facingRight_) ||
        (priorPointVx >= 0.0f && now < 0.0f && facingRight_)) {
        turn();
    } else if (anim.isFinished() && turning_) {
        anim.setLoop(true);
        anim.setAnimation("Man_Swim");
        facingRight_ = !facingRight_;
        turning_ = false;
        toggleFlip();
    }
}

void Manatee::update() {
    const float priorPointVx = home_.getVX();
    if (oneShot_ && path_ && path_->isFinished()) {
        state = kIdle;
        path_ = nullptr;
        speed_ = 1.0f;
        oneShot_ = false;
    }
    // A path-following state without a path has nowhere to go: idle instead.
    if ((state == kForward || state == kBackward) && !path_) state = kIdle;
    runState();
    checkTurn(priorPointVx);
    if (GameRand() % kCreepOdds == 0 || state != kIdle) {
        x += home_.getVX() * speed_ + vx;
        y += home_.getVY() * speed_ + vy;
    }
    Object::update();
}
