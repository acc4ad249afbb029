/*
 * Keeps an outline attached to a moving centre. buildOutline() places the points and records their
 * offsets, preStep() turns each point's distance from its target into a velocity, and advance()
 * carries the points along by t.
 */
#include "_GameObjects/obj_Entity.h"

#include "_Physics/phy_ControlPoint.h"

#include <cassert>

Entity::Entity(float x_, float y_, float width_, float height_, float rotation_, float vx_,
               float vy_)
    : Object(x_, y_, width_, height_, rotation_, 0.0f), vx(vx_), vy(vy_) {}

void Entity::preStep(Vector2D) {
    // Over one step each point goes exactly to where the entity now puts it:
    // velocity = (x, y) + offset - position.
    const Vector2D centre(x, y);
    for (int i = 0; i < count; ++i) {
        ControlPoint& p = points[i];
        // With the centre at x = 5, an offset of 10 and the point at 12, the velocity is 3.
        p.setVelocity(centre + offsets[i] - p.getPosition());
        p.setStepFraction(0.0f);
    }
}

void Entity::advance(float t) {
    for (int i = 0; i < count; ++i) points[i].advance(t);
}

void Entity::storeOffsets() {
    const Vector2D centre(x, y);
    for (int i = 0; i < count && i < kMaxOutline; ++i) offsets[i] = points[i].getPosition() - centre;
}

void Entity::buildOutline(const Vector2D* corners, int n, int lineKind) {
    assert(n <= kMaxOutline && "an entity's outline has at most six points");
    // The assert vanishes in NDEBUG builds, where this clamp drops the surplus corners.
    if (n > kMaxOutline) n = kMaxOutline;
    Object::buildOutline(corners, n, lineKind);
    storeOffsets();
}
