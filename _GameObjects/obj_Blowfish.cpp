/*
 * A fish that swells when the hero comes near and shrinks again when he leaves. Each update runs
 * the handler of the current state, which may change velocity, size, animation and state; then a
 * hit is reported, the outline is rebuilt from the centre and size, and the centre moves. The
 * cycle is idle, inflated, deflating and back to idle, but a hero in range can cut a deflation
 * short. The animation's finished flag drives the step back to idle.
 */
#include "_GameObjects/obj_Blowfish.h"

#include "_GameEngine/game_PlayerProc.h"
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"

#include <algorithm>

AnimationList Blowfish::animations_;

namespace {

constexpr int kOutlinePoints = 6;

} // namespace

// (x_, y_) is the top-left corner with y pointing up, while Entity and home_ take the centre. This
// first outline lasts only until reshape places the points anew.
Blowfish::Blowfish(float x_, float y_, float width_, float height_, float)
    : Entity(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, 0.0f, kDrift, kDrift),
      home_(x_ + width_ / 2.0f, y_ - height_ / 2.0f, kHomeK) {
    const float l = x_;
    const float t = y_;
    const Vector2D corners[kOutlinePoints] = {{l + 20.0f, t - 2.0f / 3.0f * height_},
                                              {l + width_ / 2.0f, t - height_ + 20.0f},
                                              {l + width_ - 10.0f, t - 2.0f / 3.0f * height_},
                                              {l + width_, t - 1.0f / 3.0f * height_},
                                              {l + width_ / 2.0f, t - 20.0f},
                                              {l + 20.0f, t - 1.0f / 3.0f * height_}};
    buildOutline(corners, kOutlinePoints, Line::kKindOutline);
    anim.loadAnimations(kAnimationSet, animations_);
}

// Grows by 10 but never past 300: from 295 (a deflation cut short) a full
// step would overshoot.
void Blowfish::growNotch() {
    if (height < kLargest) height = std::min(height + kGrowStep, kLargest);
    if (width < kLargest) width = std::min(width + kGrowStep, kLargest);
}

void Blowfish::shrinkNotch() {
    if (height > kSmallest) height = std::max(height - kShrinkStep, kSmallest);
    if (width > kSmallest) width = std::max(width - kShrinkStep, kSmallest);
}

void Blowfish::expand() {
    vx = vy = 0.0f;
    state = kInflated;
    // Without looping the swelling animation stops on its last frame for as long as the fish stays
    // inflated.
    anim.setLoop(false);
    anim.setAnimation("BlowfishExpand");
}

void Blowfish::idle(bool heroHere, const Vector2D& hero) {
    home_.pull(*this);
    if (heroHere && isWithin(hero.getX(), hero.getY(), kInflateRange)) expand();
    shrinkNotch();
}

void Blowfish::inflated(bool heroHere, const Vector2D& hero) {
    home_.pull(*this);
    if (!heroHere || !isWithin(hero.getX(), hero.getY(), kDeflateRange)) {
        vx = vy = kDrift;
        // Choosing a new animation clears the finished flag, so deflating sees it set only once
        // the shrinking has played through. Looping is still off from expand.
        anim.setAnimation("BlowfishShrink");
        state = kDeflating;
    }
    growNotch();
}

void Blowfish::deflating(bool heroHere, const Vector2D& hero) {
    home_.pull(*this);
    if (anim.isFinished()) {
        anim.setAnimation("BlowfishIdle");
        anim.setLoop(true);
        state = kIdle;
    }
    shrinkNotch();
    // Checked last, so a hero in range wins even in the pass that has just returned to idle.
    if (heroHere && isWithin(hero.getX(), hero.getY(), kInflateRange)) expand();
}

void Blowfish::reshape() {
    // Grown past 200, the corners move out by a = 0.3 (W - 200) sideways and
    // b = 0.2 (H - 200) up and down.
    const float w = width;
    const float h = height;
    const float left = x - w / 2.0f;
    const float top = y + h / 2.0f;
    const float a = 0.3f * (w - 200.0f);
    const float b = 0.2f * (h - 200.0f);
    // At 200 by 200, a and b are 0 and the corners reach 10 sideways and 20 up and down from the
    // centre. At 300 by 300, a is 30 and b is 20, and they reach 90 and 70.
    const Vector2D corners[kOutlinePoints] = {{left + 90.0f - a, top - 2.0f / 3.0f * h + 30.0f - b},
                                              {x, top - h + 80.0f},
                                              {left + w - 90.0f + a, top - 2.0f / 3.0f * h + 30.0f - b},
                                              {left + w - 90.0f + a, top - 1.0f / 3.0f * h - 30.0f + b},
                                              {x, top - 80.0f},
                                              {left + 90.0f - a, top - 1.0f / 3.0f * h - 30.0f + b}};
    // The corners array has six entries, so count must not exceed kOutlinePoints.
    for (int i = 0; i < count; ++i) {
        points[i].setPosition(corners[i]);
        points[i].setVelocity(0.0f, 0.0f);
    }
}

void Blowfish::update() {
    Vector2D hero;
    const bool heroHere = Object::locateHero(hero);
    switch (state) {
    case kIdle: idle(heroHere, hero); break;
    case kInflated: inflated(heroHere, hero); break;
    case kDeflating: deflating(heroHere, hero); break;
    default: vx = vy = 0.0f; break;
    }
    if (hit) {
        // Cleared before the event is raised, so one hit is reported once.
        clearHit();
        const Vector2D centre(x, y);
        RaisePlayerEvent(0, &centre);
    }
    const Vector2D v(vx, vy);
    for (int i = 0; i < count; ++i) points[i].setPosition(points[i].getPosition() + v);
    reshape();
    x += vx;
    y += vy;
    Object::update();
    storeOffsets();
}
