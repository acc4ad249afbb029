/*
 * Holds a float at its home point until detach() moves that point far above it, after which home_
 * draws it upwards while it rocks. In update(), rock() adjusts vx first and home_.pull() acts
 * next, so the move that follows uses this frame's velocity. Frames that reach the move in kFrozen
 * skip both pull and move.
 */
#include "_GameObjects/obj_Bobber.h"

AnimationList Bobber::animations_;

namespace {
constexpr float kFallLimit = -10.0f;
constexpr float kSwing = 0.5f;
constexpr float kSwingAccel = 0.1f;
constexpr float kTilt = 1.0f;
} // namespace

Bobber::Bobber(float x_, float y_, float width_, float height_)
    : Entity(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, 0.0f, 0.0f, 0.1f),
      home_(x_ + width_ / 2.0f, y_ - height_ / 2.0f, kHomeK) {
    state = kAttached;
    anim.loadAnimations(kAnimationSet, animations_);
    anim.setAnimation("BobberAt");
}

void Bobber::detach() {
    attached_ = false;
    state = kRocking;
    // Straight up from where it let go, far above every level.
    home_.setY(y + kDetachedRise);
    home_.setK(kDetachedK);
    anim.setAnimation("BobberDet");
}

// Swings vx between -0.5 and 0.5, tilting a degree a frame with it.
void Bobber::rock() {
    if (vy < kFallLimit) state = kFrozen;
    if (state == kRocking) {
        // The limit is tested before the step: leaving the pull aside, a vx of 0.6 switches the
        // state, yet this call still adds 0.1, so the swing peaks near 0.7.
        if (vx > kSwing) state = kRockingBack;
        rotation += kTilt;
        vx += kSwingAccel;
    } else {
        if (vx < -kSwing) state = kRocking;
        rotation -= kTilt;
        vx -= kSwingAccel;
    }
}

void Bobber::update() {
    if (!attached_) rock();
    if (state != kFrozen) {
        home_.pull(*this);
        x += vx;
        y += vy;
    }
    Object::update();
}
