#include "_GameObjects/obj_Mine.h"

#include "_GameEngine/game_PlayerProc.h"
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "_Physics/phy_Physics.h"
#include "_Sound/snd_SFX.h"

AnimationList Mine::animations_;

Mine::Mine(float x_, float y_, float width_, float height_, float)
    : Entity(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, 0.0f, 0.0f, 0.25f),
      home_(x_ + width_ / 2.0f, y_ - height_ / 2.0f, kHomeK) {
    // Every mine animation, the explosion too, plays once and holds its last frame.
    anim.setLoop(false);
    anim.loadAnimations(kAnimationSet, animations_);
    // A small hexagon round the mine itself; the sprite leaves room for the blast.
    const float l = x_;
    const float t = y_;
    const Vector2D corners[6] = {{l + 0.375f * width_, t - 0.6f * height_},
                                 {l + 0.5f * width_, t - 0.625f * height_},
                                 {l + 0.625f * width_, t - 0.6f * height_},
                                 {l + 0.625f * width_, t - 0.4f * height_},
                                 {l + 0.5f * width_, t - 0.375f * height_},
                                 {l + 0.375f * width_, t - 0.4f * height_}};
    buildOutline(corners, 6, Line::kKindOutline);
}

void Mine::explode() {
    clearHit();
    vx = vy = 0.0f;
    state = kExploded;
    anim.setAnimation("Boom");
    // Out of the world at once, so the hero cannot touch it a second time.
    if (g_physics) g_physics->removeBody(this);
    const Vector2D centre(x, y);
    RaisePlayerEvent(0, &centre);
    if (g_sfx) g_sfx->play(nullptr, kExplosionSound, false);
}

void Mine::update() {
    switch (state) {
    case kArmed:
        home_.pull(*this);
        if (hit) explode();
        break;
    case kExploded: break;
    default: vx = vy = 0.0f; break;
    }
    const Vector2D v(vx, vy);
    for (int i = 0; i < count; ++i) points[i].setPosition(points[i].getPosition() + v);
    x += vx;
    y += vy;
    Object::update();
}
