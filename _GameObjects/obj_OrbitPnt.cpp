#include "_GameObjects/obj_OrbitPnt.h"

#include "_GameObjects/obj_Entity.h"
#include "_Physics/phy_Math.h"

#include <cassert>
#include <cmath>

namespace {

// A zero-length segment has k = SqrtApprox(0) ~ 0.0015 (or 0 when set by
// hand): aiming over 2k would fling the follower thousands of pixels a step,
// past the waypoint for good. Below one unit the factor is taken as 1, so the
// follower covers half the remaining distance per unit of step time.
constexpr float kMinTravelFactor = 1.0f;

} // namespace

void OrbitPnt::pull(Entity& entity) const {
    assert(k_ != 0.0f && "an orbit point with stiffness divisor 0 cannot pull");
    entity.setVX(entity.getVX() + (x_ - entity.getX()) / k_);
    entity.setVY(entity.getVY() + (y_ - entity.getY()) / k_);
}

void OrbitPnt::move(float dt) {
    x_ += dt * vx_;
    y_ += dt * vy_;
}

void OrbitPnt::aimFollower(OrbitPnt& follower, float t) const {
    float factor = t != 0.0f ? t : k_;
    // !(f >= 1) also catches a NaN or a negative factor.
    if (!(factor >= kMinTravelFactor)) factor = kMinTravelFactor;
    const float a = 2.0f * factor;
    follower.setVelocity((x_ - follower.x_) / a, (y_ - follower.y_) / a);
}

bool OrbitPnt::isWithin(float px, float py, float r) const {
    return WithinCircle(x_, y_, px, py, r);
}
