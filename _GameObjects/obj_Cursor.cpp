#include "_GameObjects/obj_Cursor.h"

#include <cmath>

namespace {

Cursor::ArmLocator g_armLocator = nullptr;

// The game has always turned degrees with 180 / 3.14 rather than 180 / pi;
// the crosshair keeps that factor.
constexpr float kDegreesPerRadian = 57.3248f;

} // namespace

void Cursor::setArmLocator(ArmLocator locator) {
    g_armLocator = locator;
}

AnimationList& Cursor::animations() {
    static AnimationList list;
    return list;
}

Cursor::Cursor(float x, float y) : Object(x, y, kSize, kSize, 0.0f, 0.0f) {
    anim.loadAnimations(kAnimationKind, animations());
    anim.setOwner(this);
    // A new cursor is a menu cursor and looks like one.
    setKind(kMenu);
}

void Cursor::setKind(int kind) {
    kind_ = kind;
    if (kind == kMenu)
        anim.setAnimation("CursorMenu");
    else if (kind == kCrosshair)
        anim.setAnimation("CursorCrosshair");
}

// d = norm(t - c); angle = acos(d . (0, 1)), negative when the root lies to
// the right, so that 0 points up and the turn is counter-clockwise.
float Cursor::crosshairAngle(const Vector2D& c, const Vector2D& t) {
    const Vector2D d = (t - c).unit();
    float cosine = d.getY();
    if (cosine > 1.0f) cosine = 1.0f;
    if (cosine < -1.0f) cosine = -1.0f;
    float angle = std::acos(cosine) * kDegreesPerRadian;
    if (t.getX() - c.getX() > 0.0f) angle = -angle;
    return angle;
}

void Cursor::update() {
    Vector2D centre;
    Vector2D root;
    if (kind_ == kCrosshair && g_armLocator && g_armLocator(centre, root))
        rotation = crosshairAngle(centre, root);
    Object::update();
}
