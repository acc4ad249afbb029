/*
 * Pairs a sign with a picture bubble made by the factory and switches the bubble's visibility by
 * the hero's distance.
 */
#include "_GameObjects/obj_TxtSign.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_TxtredQuad.h"

namespace {
constexpr const char* kArtFolder = "_Assets/_art/";
} // namespace

AnimationList TxtSign::animations_;

TxtSign::TxtSign(float x_, float y_, const std::string& bubbleName)
    : Object(x_, y_, kWidth, kHeight, 0.0f, 0.0f) {
    if (g_objectFactory) {
        const std::string path = kArtFolder + bubbleName;
        Object* made = g_objectFactory->create(TxtredQuad::kType, x_, y_,
                                               const_cast<char*>(path.c_str()), kBubbleLayer);
        // The type is checked before the cast, so another kind of object leaves the sign without a
        // bubble.
        if (made && made->getType() == TxtredQuad::kType) bubble_ = static_cast<TxtredQuad*>(made);
    }
    if (bubble_) {
        bubble_->setVisible(false);
        // Its bottom edge rests on the sign's centre.
        bubble_->setY(y_ + bubble_->getHeight() / 2.0f);
    }
    anim.loadAnimations(kAnimationSet, animations_);
}

void TxtSign::update() {
    Vector2D hero;
    // While no hero can be located the bubble keeps its last visibility.
    if (!bubble_ || !Object::locateHero(hero)) return;
    const float hx = hero.getX();
    const float hy = hero.getY();
    const bool near = hx >= x - kReachX && hx <= x + kReachX && hy >= y - kReachY && hy <= y + kReachY;
    bubble_->setVisible(near);
}
