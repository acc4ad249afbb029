/*
 * Swings a creature about its home point and reports contact with the hero. It starts on that
 * point, so the constructor's vx of -1 sets it going. Each update() applies the pull, handles a
 * hit, flips the sprite if vx changed sign, and then moves outline and centre together.
 */
#include "_GameObjects/obj_Eel.h"

#include "_GameEngine/game_PlayerProc.h"
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"

AnimationList Eel::animations_;

Eel::Eel(float x_, float y_, float width_, float height_, float)
    : Entity(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, 0.0f, -1.0f, 0.0f),
      home_(x_ + width_ / 2.0f, y_ - height_ / 2.0f, kHomeK) {
    const float l = x_;
    const float t = y_;
    const float r = x_ + width_;
    const float cx = x_ + width_ / 2.0f;
    // The insets are fixed pixels: a 120 by 60 box at (0, 0) has its sides at x = 20 and 80. At a
    // width of 60 they would meet.
    const Vector2D corners[6] = {{l + 20.0f, t - 2.0f / 3.0f * height_},
                                 {cx, t - height_},
                                 {r - 40.0f, t - 2.0f / 3.0f * height_},
                                 {r - 40.0f, t - 1.0f / 3.0f * height_},
                                 {cx, t},
                                 {l + 20.0f, t - 1.0f / 3.0f * height_}};
    buildOutline(corners, 6, Line::kKindOutline);
    anim.loadAnimations(kAnimationSet, animations_);
}

void Eel::update() {
    const float oldVx = vx;
    home_.pull(*this);
    if (hit) {
        clearHit();
        const Vector2D centre(x, y);
        RaisePlayerEvent(0, &centre);
    }
    if (oldVx <= 0.0f && vx > 0.0f && !facingRight_) {
        facingRight_ = true;
        toggleFlip();
    } else if (oldVx >= 0.0f && vx < 0.0f && facingRight_) {
        facingRight_ = false;
        toggleFlip();
    }
    const Vector2D v(vx, vy);
    // Moving the points by the same v as the centre preserves the stored offsets.
    for (int i = 0; i < count; ++i) points[i].setPosition(points[i].getPosition() + v);
    x += vx;
    y += vy;
    Object::update();
}
