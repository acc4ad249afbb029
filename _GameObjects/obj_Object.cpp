#include "_GameObjects/obj_Object.h"

#include "_Sound/snd_SFX.h"

#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "_Physics/phy_Physics.h"

#include <cassert>
#include <cmath>

namespace {

Object::HeroLocator heroLocator = nullptr;

// The values the level file uses for its fixed geometry: mass 1 marks a point
// that collision responses never move.
constexpr float kOutlineMass = 1.0f;
constexpr float kOutlineSecond = 12.0f;
constexpr float kOutlineDrag = 0.001f;
constexpr float kHeroReach = 16.0f;

} // namespace

void Object::setHeroLocator(HeroLocator locator) { heroLocator = locator; }

bool Object::locateHero(Vector2D& centre) { return heroLocator && heroLocator(centre); }

Object::Object(float x_, float y_, float width_, float height_, float rotation_, float z_)
    : x(x_), y(y_), z(z_), width(width_), height(height_), rotation(rotation_) {}

Object::Object() : x(0.0f), y(0.0f), z(0.0f), width(0.0f), height(0.0f), rotation(0.0f) {}

// A sound still playing at the object's place stays where it was; the bank
// must never read the object again once it is gone.
Object::~Object() {
    if (g_sfx) g_sfx->forgetOwner(this);
    // The world must not step, nor sweep the hero against, an object that is gone.
    if (g_physics) g_physics->removeBody(this);
}

void Object::preStep(Vector2D) {}

void Object::advance(float) {}

void Object::onHit(Line*) { hit = true; }

Line** Object::getLines(int& n) {
    n = count;
    return lineTable.get();
}

void Object::update() { anim.update(); }

bool Object::isWithin(float px, float py, float r) const {
    const float dx = px - x;
    const float dy = py - y;
    return dx * dx + dy * dy < r * r;
}

bool Object::touchesHero() const {
    Vector2D hero;
    if (!heroLocator || !heroLocator(hero)) return false;
    return std::fabs(hero.getX() - x) < width / 2.0f + kHeroReach &&
           std::fabs(hero.getY() - y) < height / 2.0f + kHeroReach;
}

void Object::buildOutline(const Vector2D* corners, int n, int lineKind) {
    assert(corners && n >= 2 && "an outline needs at least two corners");
    points = std::make_unique<ControlPoint[]>(static_cast<size_t>(n));
    lines = std::make_unique<Line[]>(static_cast<size_t>(n));
    lineTable = std::make_unique<Line*[]>(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        assert(std::isfinite(corners[i].getX()) && std::isfinite(corners[i].getY()) &&
               "outline corner is not a finite number");
        points[i] = ControlPoint(corners[i].getX(), corners[i].getY(), kOutlineMass, kOutlineSecond,
                                 kOutlineDrag);
    }
    for (int i = 0; i < n; ++i) {
        lines[i].setEnds(&points[i], &points[(i + 1) % n]);
        lines[i].setKind(lineKind);
        lineTable[i] = &lines[i];
    }
    count = n;
}
