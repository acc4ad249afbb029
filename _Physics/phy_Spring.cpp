/*
 * Pulls or pushes two control points toward a rest length with equal and opposite damped forces.
 * link() measures the ends once, so the first apply() already has a length to compare with. Each
 * apply() replaces that stored length, so a second call in the same step would see no change and
 * lose the damping.
 */
#include "_Physics/phy_Spring.h"

#include <algorithm>

#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Math.h"

void Spring::link(ControlPoint* a, ControlPoint* b, float factor) {
    if (factor < 0.0f) factor = 1.0f;
    a_ = a;
    b_ = b;
    if (a_ && b_) {
        length_ = measure();
        rest_ = length_ * factor;
    } else {
        length_ = 0.0f;
        rest_ = 1.0f;
    }
}

float Spring::measure() {
    // A spring missing either end has no length to measure.
    if (!a_ || !b_) return -1.0f;
    const Vector2D d = a_->getPosition() - b_->getPosition();
    length_ = SqrtApprox(d.dot(d), 0.0001f);
    return length_;
}

void Spring::scaleRest(float f) {
    if (f < 0.0f) f = 1.0f;
    rest_ = rest_ * f;
}

void Spring::apply(int mode) {
    if (!a_ || !b_) return;
    // Must be read before measure() overwrites length_.
    const float previous = length_;
    const float len = measure();
    const float diff = rest_ - len;
    // Damping against the change since the previous step.
    const float damp = (previous - len) * damping_;
    // Four slopes of a Runge-Kutta-like average over a 0.001 sub-step.
    const float s1 = -k_ * diff - damp;
    const float s2 = -k_ * (diff + 0.0005f * s1) - damp;
    const float s3 = -k_ * (diff + 0.0005f * s2) - damp;
    const float s4 = -k_ * (diff + 0.001f * s3) - damp;
    // The weights add up to 6, so force is about 0.001 * s1: k 10, steady length and a stretch of
    // 20 give s1 = 200, force about 0.199.
    float force = (s1 + 2.0f * s2 + 2.0f * s3 + s4) * 0.00016666668f;
    const float limit = mode == 2 ? 0.4f : 4.0f;
    force = std::clamp(force, -limit, limit);
    const Vector2D u = (b_->getPosition() - a_->getPosition()).normalize();
    const float half = 0.5f * force;
    a_->addForce(u * half);
    b_->addForce(u * -half);
}
