/*
 * Moves a single point mass through a step in two stages: integrate turns the gathered forces into
 * a velocity, then advance carries the position along it, in one or several calls with rising t.
 * The force methods only add to the acceleration, so they take effect at the next integrate.
 */
#include "_Physics/phy_ControlPoint.h"

#include <algorithm>

ControlPoint::ControlPoint(float x, float y, float mass, float secondParam, float drag, float vx,
                           float vy, float ax, float ay)
    : mass_(mass), secondParam_(secondParam), drag_(drag), stepFraction_(1.0f), position_(x, y),
      velocity_(vx, vy), acceleration_(ax, ay) {}

void ControlPoint::addForce(float fx, float fy) {
    acceleration_ += Vector2D(fx / mass_, fy / mass_);
}

void ControlPoint::integrate(const Vector2D& gravity) {
    // Gravity goes straight into the velocity, the same for every mass.
    velocity_ = velocity_ + acceleration_ + gravity;
    // Quadratic drag: -(|v| * drag) * v
    dragVector_ = velocity_ * -(velocity_.length() * drag_);
    // At speed 10 with drag 0.001 the loss is 10 * 0.001 * 10 = 0.1, leaving 9.9.
    velocity_ += dragVector_;
    // Cleared so that each force acts for one step only.
    acceleration_.setZero();
    stepFraction_ = 0.0f;
}

void ControlPoint::advance(float t) {
    const float d = t - stepFraction_;
    if (d > 0.001f) {
        position_ += velocity_ * d;
        stepFraction_ = stepFraction_ + d;
    }
}

void ControlPoint::stop() {
    velocity_.setZero();
    acceleration_.setZero();
}

void ControlPoint::jetForce(const Vector2D& mouth, const Vector2D& jet, const Vector2D& half,
                            const Vector2D& wall0, const Vector2D& wall1, float factor) {
    const Vector2D q = position_ - mouth;
    if (q.dot(jet) < 0.0f) return; // behind the mouth
    if ((position_ - (mouth - half)).dot(wall0) < 0.0f) return;
    if ((position_ - (mouth + half)).dot(wall1) < 0.0f) return;
    const float dist = q.length();
    const float reach = jet.length();
    if (dist > 0.7f * reach) return;
    // Strongest near the mouth, capped so a point at the mouth gets a finite push.
    const float c = std::max(0.7f * dist, 0.15f * reach);
    // The push is 0.4 * factor at the mouth and falls to about 0.12 * factor at the 0.7 limit.
    addForce(jet * (0.06f * factor / c));
}

void ControlPoint::radialForce(const Vector2D& centre, float a, const Vector2D& u) {
    const float dist = (position_ - centre).length();
    addForce(u * (a / (5.0f * dist)));
}
