/*
 * Moves a swimmer that either waits at its home point or follows a path. update() lets the current
 * state set the velocity, then turns the sprite, then moves by its own velocity plus that of
 * home_. A finished path leads to kDone, where its own velocity is held at zero.
 */
#include "_GameObjects/obj_ChaseBoss.h"

#include "_GameEngine/game_Player.h"
#include "_GameObjects/obj_Path.h"

AnimationList ChaseBoss::animations_;

ChaseBoss::ChaseBoss(float x_, float y_, Path* path, float width_, float height_, float)
    : Entity(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, 0.0f, 0.0f, 0.0f),
      home_(x_ + width_ / 2.0f, y_ - height_ / 2.0f, kHomeK), path_(path) {
    // Shown with its own art so that anything which makes one sees it swim.
    anim.loadAnimations(kAnimationSet, animations_);
    anim.setAnimation("BossSwim");
}

bool ChaseBoss::heroRecovering() {
    return g_player && g_player->isRecovering();
}

void ChaseBoss::face(float oldVx) {
    // The sum is what x is about to move by, so the sprite faces its actual travel. A sum of zero
    // keeps the current facing.
    const float s = home_.getVX() + vx;
    if (oldVx <= 0.0f && s > 0.0f && !facingRight_) {
        facingRight_ = true;
        toggleFlip();
    } else if (oldVx >= 0.0f && s < 0.0f && facingRight_) {
        facingRight_ = false;
        toggleFlip();
    }
}

void ChaseBoss::update() {
    const float oldVx = vx;
    switch (state) {
    case kWaiting:
        home_.pull(*this);
        if (path_ && !heroRecovering()) {
            state = kChasing;
            // Drops the speed gathered from the home pull so that it isn't carried into the chase.
            vx = vy = 0.0f;
        }
        break;
    case kChasing:
        // setPath() can clear the path in mid-chase, so it is tested again before use.
        if (!path_) {
            state = kWaiting;
            break;
        }
        path_->follow(this, home_, true, 1.0f);
        if (heroRecovering())
            state = kWaiting;
        else if (path_->isFinished())
            state = kDone;
        break;
    default:
        vx = vy = 0.0f;
        break;
    }
    face(oldVx);
    x += home_.getVX() + vx;
    y += home_.getVY() + vy;
    Object::update();
}
