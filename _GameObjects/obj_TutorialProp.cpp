/*
 * Shows one picture chosen by index; the index starts at 0, so setFrame(0) on a new prop does
 * nothing.
 */
#include "_GameObjects/obj_TutorialProp.h"

AnimationList TutorialProp::animations_;

TutorialProp::TutorialProp(float x_, float y_, float width_, float height_)
    : Object(x_, y_, width_, height_, 0.0f, 0.0f) {
    anim.loadAnimations(kAnimationSet, animations_);
}

void TutorialProp::setFrame(uint8_t i) {
    if (i == frameIndex_) return;
    anim.setAnimationIndex(i);
    frameIndex_ = i;
}
