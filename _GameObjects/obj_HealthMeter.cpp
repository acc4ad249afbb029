/*
 * Maps health to an animation index in a set shared by all meters: 5 gives 0, 7 clamps to 5, -2
 * gives index 5.
 */
#include "_GameObjects/obj_HealthMeter.h"

#include <algorithm>

AnimationList& HealthMeter::animations() {
    static AnimationList list;
    return list;
}

HealthMeter::HealthMeter(float x, float y, float width, float height)
    : Object(x, y, width, height, 0.0f, 0.0f) {
    anim.loadAnimations(kAnimationKind, animations());
    anim.setOwner(this);
    setHealth(kMaxHealth);
}

void HealthMeter::setHealth(int h) {
    shown_ = kMaxHealth - std::clamp(h, 0, kMaxHealth);
    anim.setAnimationIndex(static_cast<size_t>(shown_));
}
