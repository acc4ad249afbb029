#include "_GameObjects/obj_GoalChest.h"

#include <cmath>

AnimationList GoalChest::animations_;

GoalChest::GoalChest(float x_, float y_, float width_, float height_, float rotation_)
    : Object(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, rotation_, 0.0f) {
    anim.loadAnimations(kAnimationSet, animations_);
    // Closed until the hero comes near; without an animation it would not be drawn.
    anim.setAnimation("ChestClosed");
}

void GoalChest::update() {
    Vector2D hero;
    if (!opened_ && locateHero(hero) && std::fabs(hero.getX() - x) < width / 2.0f + kOpenReach &&
        std::fabs(hero.getY() - y) < height / 2.0f + kOpenReach) {
        opened_ = true;
        anim.setAnimation("ChestOpen");
    }
    Object::update();
}
