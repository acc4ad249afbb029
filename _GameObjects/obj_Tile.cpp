/*
 * Places a scenery tile by its top-left edges and picks its picture by index; at (0, 0) the
 * default size puts the centre at (32.5, -32.5).
 */
#include "_GameObjects/obj_Tile.h"

AnimationList Tile::animations_;

Tile::Tile(float left, float top, int tileNumber, float width, float height, float rotation)
    : StaticObject(left + width / 2.0f, top - height / 2.0f, width, height, rotation),
      tileNumber_(tileNumber) {
    anim.loadAnimations(kAnimationSet, animations_);
    if (tileNumber < 0) {
        anim.setAnimationIndex(static_cast<size_t>(-1)); // no picture, drawn as nothing
        return;
    }
    anim.setAnimationIndex(static_cast<size_t>(tileNumber));
}
