#include "_GameObjects/obj_Door.h"

#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "_Sound/snd_SFX.h"

AnimationList Door::animations_;

Door::Door(float x_, float y_, float width_, float height_)
    : StaticObject(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, 0.0f), baseY_(y_) {
    anim.loadAnimations(kAnimationSet, animations_);
    anim.setLoop(false);
    anim.setAnimation("DoorClosed");
    // The left edge sits 5 pixels in from the box, where the drawn slab starts.
    const float l = x_;
    const float t = y_;
    const Vector2D corners[4] = {Vector2D(l + 5.0f, t), Vector2D(l + 5.0f, t - height_),
                                 Vector2D(l + width_, t - height_), Vector2D(l + width_, t)};
    buildOutline(corners, 4, 0);
    // Owner -1: the world treats the door as a static wall, never as a body
    // that the hero's own lines could be tested against.
    for (int i = 0; i < count; ++i)
        lines[i].setOwner(Line::kOwnerStatic);
}

void Door::open() {
    if (opened_) return;
    opened_ = true;
    if (g_sfx) g_sfx->play(this, kSound, false);
}

void Door::update() {
    if (opened_ && !moving_) {
        moving_ = true;
    } else if (moving_ && baseY_ + kRise > y) {
        y += kStep;
        for (int i = 0; i < count; ++i) {
            const Vector2D p = points[i].getPosition();
            points[i].setPosition(p.getX(), p.getY() + kStep);
        }
    }
    Object::update();
}
