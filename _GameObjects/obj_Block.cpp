/*
 * A slab that stands still and raises a player event when hit, with an inset outline built once,
 * in whole tiles, by the constructor.
 */
#include "_GameObjects/obj_Block.h"

#include "_GameEngine/game_PlayerProc.h"
#include "_Physics/phy_Line.h"

#include <cmath>

AnimationList Block::animations_;

Block::Block(float x_, float y_, float width_, float height_, float)
    : Entity(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, 0.0f, 0.0f, 0.0f) {
    anim.loadAnimations(kAnimationSet, animations_);
    // A 100 by 64 block at (0, 0) gets w = 128 and h = 64, so its outline runs from (13, -13) to
    // (115, -51).
    const float w = outlineSide(width_);
    const float h = outlineSide(height_);
    const float l = x_;
    const float t = y_;
    const Vector2D corners[4] = {{l + kInset, t - kInset},
                                 {l + kInset, t - h + kInset},
                                 {l + w - kInset, t - h + kInset},
                                 {l + w - kInset, t - kInset}};
    buildOutline(corners, 4, Line::kKindOutline);
}

// Rounds up: 64 stays 64, 65 becomes 128. NaN fails the first comparison and also gives one tile.
float Block::outlineSide(float side) {
    // A side that is no positive number would turn the inset outline inside
    // out: one tile.
    if (!(side > 0.0f) || !std::isfinite(side)) return kTile;
    return std::ceil(side / kTile) * kTile;
}

void Block::update() {
    if (hit) {
        clearHit();
        const Vector2D centre(x, y);
        RaisePlayerEvent(0, &centre);
    }
    Object::update();
}
