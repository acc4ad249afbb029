#include "_Physics/phy_Line.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Hooks.h"

namespace {

// Tangential part of v along the unit vector t.
Vector2D along(const Vector2D& v, const Vector2D& t) {
    return t * v.dot(t);
}

constexpr float kSlide = 0.45f;     // share of the sliding velocity kept after an impact
constexpr float kContactGap = 0.1f; // a resting point is pushed this far in front
constexpr float kContactMaxPush = 5.0f;

} // namespace

bool Line::isDegenerate() const {
    return a_->getPosition() == b_->getPosition();
}

float Line::timeOfImpact(const ControlPoint& p) const {
    if (isDegenerate()) return -1.0f;
    // Everything relative to P; the segment's ends move by D0 and D1.
    const Vector2D p0 = a_->getPosition() - p.getPosition();
    const Vector2D d0 = a_->remaining() - p.remaining();
    const Vector2D p1 = b_->getPosition() - p.getPosition();
    const Vector2D d1 = b_->remaining() - p.remaining();
    const Vector2D e0 = p0 + d0;
    const Vector2D e1 = p1 + d1;
    // P must lie between the paths of the two ends...
    if ((d0.cross(p0) >= 0.0f) != (p1.cross(d1) >= 0.0f)) return -1.0f;
    // ...and the segment must sweep across it before the step ends.
    if ((p0.cross(p1) >= 0.0f) != (e1.cross(e0) >= 0.0f)) return -1.0f;
    // P on the segment: cross(P0 + D0 t, P1 + D1 t) = 0, i.e. e t^2 + f t + h = 0.
    const float e = d0.cross(d1);
    const float f = p0.cross(d1) - p1.cross(d0);
    const float h = p0.cross(p1);
    if (e == 0.0f) {
        // With f = 0 as well the equation has no single root: no impact.
        if (f == 0.0f) return -1.0f;
        // The two sign tests put the root in [0, 1]; the clamp only catches rounding.
        return std::clamp(-h / f, 0.0f, 1.0f);
    }
    const float disc = f * f - 4.0f * e * h;
    if (disc < 0.0f) return -1.0f;
    const float root = std::sqrt(disc);
    const float r1 = (root - f) / (2.0f * e);
    const float r2 = (-f - root) / (2.0f * e);
    const bool in1 = r1 >= 0.0f && r1 <= 1.0f;
    const bool in2 = r2 >= 0.0f && r2 <= 1.0f;
    if (in1 && in2) return std::min(r1, r2);
    if (in1) return r1;
    if (in2) return r2;
    return -1.0f;
}

Line::SweptBox Line::sweptBox() const {
    const std::array<Vector2D, 4> corners = {a_->getPosition(), b_->getPosition(),
                                             a_->getPosition() + a_->remaining(),
                                             b_->getPosition() + b_->remaining()};
    SweptBox box{corners[0].getX(), corners[0].getX(), corners[0].getY(), corners[0].getY()};
    for (const Vector2D& c : corners) {
        box.minX = std::min(box.minX, c.getX());
        box.maxX = std::max(box.maxX, c.getX());
        box.minY = std::min(box.minY, c.getY());
        box.maxY = std::max(box.maxY, c.getY());
    }
    return box;
}

bool Line::SweptBox::overlaps(const SweptBox& o) const {
    // Touching boxes count as overlapping.
    return !(maxX < o.minX || o.maxX < minX || maxY < o.minY || o.maxY < minY);
}

Line* Line::pairTest(Line& other, bool first) {
    if (!sweptBox().overlaps(other.sweptBox())) return nullptr;
    return pairTestOverlapping(other, first);
}

Line* Line::pairTestOverlapping(Line& other, bool first) {
    if (isDegenerate() || other.isDegenerate()) return nullptr;
    // Tests 0 and 1: the other line's ends against this one; 2 and 3: the reverse.
    const std::array<float, 4> times = {timeOfImpact(*other.a_), timeOfImpact(*other.b_),
                                        other.timeOfImpact(*a_), other.timeOfImpact(*b_)};
    int best = -1;
    for (int i = 0; i < 4; ++i) {
        if (times[i] == -1.0f) continue;
        if (best < 0 || times[i] < times[best]) best = i;
    }
    if (first) registerContacts(other);
    if (best < 0) return nullptr;
    if (best < 2) {
        record(times[best], best == 0 ? other.a_ : other.b_, other);
        return this;
    }
    other.record(times[best], best == 2 ? a_ : b_, *this);
    return &other;
}

// Every tested end that could come to rest on a static line is remembered there,
// hit or not; resolveContacts drops the ones that are not behind it.
void Line::registerContacts(Line& other) {
    if (owner_ == kOwnerStatic) {
        contacts_.push_back(other.a_);
        contacts_.push_back(other.b_);
    }
    if (other.owner_ == kOwnerStatic) {
        other.contacts_.push_back(a_);
        other.contacts_.push_back(b_);
    }
}

void Line::record(float time, ControlPoint* hit, const Line& other) {
    if (impactTime_ != -1.0f && !(time < impactTime_)) return;
    impactTime_ = time;
    hitPoint_ = hit;
    otherOwner_ = other.owner_;
    otherKind_ = other.kind_;
}

void Line::respond(float t) {
    if (impactTime_ == -1.0f || !hitPoint_) return;
    const float s = t == 0.0f ? impactTime_ : t;
    a_->advance(s);
    b_->advance(s);
    hitPoint_->advance(s);
    if (isDegenerate()) return;
    ControlPoint& p = *hitPoint_;
    const Vector2D q = p.getPosition() - a_->getPosition();
    const Vector2D m = b_->getPosition() - a_->getPosition();
    const float len = m.length();
    const Vector2D mHat = m / len;
    const float u = 1.0f - q.dot(mHat) / len; // 1 at a, 0 at b
    const Vector2D n = mHat.perpendicular();
    const float h = q.dot(n); // signed distance of P in front of the line
    // Put P exactly one pixel in front; a free line gives way by the same amount.
    const Vector2D sep = n * (1.0f - h);
    if (!p.isFixed()) p.setPosition(p.getPosition() + sep);
    if (!a_->isFixed() && !b_->isFixed()) {
        a_->setPosition(a_->getPosition() - sep);
        b_->setPosition(b_->getPosition() - sep);
    }
    if (kind_ == kKindOutline || otherKind_ == kKindOutline) return;
    respondVelocities(p, mHat, u);
}

void Line::respondVelocities(ControlPoint& p, const Vector2D& mHat, float u) {
    // Fully inelastic along the normal, 45 % of the sliding velocity kept.
    const Vector2D oP = along(p.getVelocity(), mHat);
    const Vector2D oA = along(a_->getVelocity(), mHat);
    const Vector2D oB = along(b_->getVelocity(), mHat);
    if (!p.isFixed() && a_->isFixed() && b_->isFixed()) {
        // The point takes on the normal motion of the (kinematic) line at the contact.
        const Vector2D nA = a_->getVelocity() - oA;
        const Vector2D nB = b_->getVelocity() - oB;
        const Vector2D w = nA * u + nB * (1.0f - u);
        p.setVelocity(w + oP * kSlide);
        return;
    }
    // Fixed points are never accelerated by a response.
    if (!p.isFixed()) p.setVelocity(oP * kSlide);
    if (!a_->isFixed()) a_->setVelocity(oA * kSlide);
    if (!b_->isFixed()) b_->setVelocity(oB * kSlide);
    if (kind_ == kKindLevel || owner_ == kOwnerStatic || owner_ == kOwnerArm) {
        phy::signalHeroContact();
    }
}

void Line::removeDuplicateContacts() {
    // Each point once, in the order of its last registration.
    std::vector<ControlPoint*> unique;
    unique.reserve(contacts_.size());
    for (auto it = contacts_.rbegin(); it != contacts_.rend(); ++it) {
        if (std::find(unique.begin(), unique.end(), *it) == unique.end()) unique.push_back(*it);
    }
    contacts_.assign(unique.rbegin(), unique.rend());
}

void Line::dropContacts(const std::vector<ControlPoint*>& points) {
    if (contacts_.empty()) return;
    const auto listed = [&](ControlPoint* c) {
        return std::find(points.begin(), points.end(), c) != points.end();
    };
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), listed), contacts_.end());
}

void Line::resolveContacts() {
    if (owner_ != kOwnerStatic || isDegenerate()) {
        contacts_.clear();
        return;
    }
    removeDuplicateContacts();
    std::vector<ControlPoint*> kept;
    kept.reserve(contacts_.size());
    for (ControlPoint* c : contacts_) {
        if (correctContact(*c)) kept.push_back(c);
    }
    contacts_.swap(kept);
}

bool Line::correctContact(ControlPoint& c) {
    // Where C would be next step, relative to a.
    Vector2D e = c.getPosition() + c.getVelocity() + c.getAcceleration() - a_->getPosition();
    const Vector2D m = b_->getPosition() - a_->getPosition();
    const float len = m.length();
    const Vector2D n = m.perpendicular() / len;
    const float depth = e.dot(n);
    const Vector2D t = n * depth;             // normal part
    e -= t;                                   // part along the line
    if (depth > 0.0f) return false;           // in front: the contact has ended
    if (e.dot(-m / len) > 0.0f) return false; // before a
    if (e.length() > len) return false;       // beyond b
    if (c.isFixed()) return true;
    // Out of the line to 0.1 pixel beyond the surface: -t (1 + 0.1 / |t|), at most 5.
    Vector2D push = -t * (1.0f + kContactGap / t.length());
    if (push.length() > kContactMaxPush) push = push.normalize() * kContactMaxPush;
    c.setPosition(c.getPosition() + push);
    c.stop();
    if (c.getArmIndex() != -1) {
        hitPoint_ = &c;
        phy::reportArmContact(c.getArmIndex(), this);
    }
    phy::signalHeroContact();
    return true;
}

float Line::param(const ControlPoint& p) const {
    const Vector2D m = b_->getPosition() - a_->getPosition();
    const float len = m.length();
    const Vector2D mHat = m / len;
    return 1.0f - (p.getPosition() - a_->getPosition()).dot(mHat) / len;
}

void Line::gripPoint(ControlPoint& p, float u) const {
    const float x = 1.0f - u;
    const Vector2D m = b_->getPosition() - a_->getPosition();
    const Vector2D anchor = a_->getPosition() + m * x;
    // A hair in front of the line.
    p.setPosition(anchor + m.perpendicular() * 0.001f);
    // Where the anchor will be after this step's motion of the ends.
    const Vector2D aNext = a_->getPosition() + a_->getVelocity();
    const Vector2D bNext = b_->getPosition() + b_->getVelocity();
    const Vector2D anchorNext = aNext + (bNext - aNext) * x;
    Vector2D v = anchorNext - anchor;
    if (a_->isFixed()) {
        p.setVelocity(v);
        return;
    }
    // A free line shares the motion with the gripping point, by weight.
    v = (v + p.getVelocity()) * 0.5f;
    p.setVelocity(v);
    a_->setVelocity(a_->getVelocity() * x + v * u);
    b_->setVelocity(b_->getVelocity() * u + v * x);
}

float Line::distanceSquared(const ControlPoint& p) const {
    const Vector2D m = b_->getPosition() - a_->getPosition();
    const Vector2D r = m.unit();
    const Vector2D q = p.getPosition() - a_->getPosition();
    const float s = q.dot(r);
    if (s < 0.0f) return q.dot(q);
    if (s > m.length()) {
        const Vector2D w = p.getPosition() - b_->getPosition();
        return w.dot(w);
    }
    const Vector2D w = q - r * s;
    return w.dot(w);
}
