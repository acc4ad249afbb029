#pragma once

#include "_Physics/phy_Vector2D.h"

// A point mass. One physics step is one frame: velocities are pixels per step,
// accelerations pixels per step per step. A mass of exactly 1.0 marks a fixed
// point that collision responses never move or accelerate.
class ControlPoint final {
  public:
    ControlPoint() = default;
    ControlPoint(float x, float y, float mass, float secondParam = 12.0f, float drag = 0.001f,
                 float vx = 0.0f, float vy = 0.0f, float ax = 0.0f, float ay = 0.0f);

    // acceleration += f / mass
    void addForce(float fx, float fy);
    void addForce(const Vector2D& f) { addForce(f.getX(), f.getY()); }
    // Velocity update at the start of a step; resets stepFraction to 0.
    void integrate(const Vector2D& gravity);
    // Moves on to fraction t of the step; steps of 0.001 or less are skipped.
    void advance(float t);
    // The displacement still to come in this step: velocity * (1 - stepFraction).
    Vector2D remaining() const { return velocity_ * (1.0f - stepFraction_); }
    void stop();

    // Vent jet: a push along the jet for a point in front of the mouth, between
    // the side walls and within reach.
    void jetForce(const Vector2D& mouth, const Vector2D& jet, const Vector2D& half,
                  const Vector2D& wall0, const Vector2D& wall1, float factor);
    // Push along u, weaker with distance from the centre: a / (5 |p - c|).
    void radialForce(const Vector2D& centre, float a, const Vector2D& u);

    bool isFixed() const { return mass_ == 1.0f; }

    const Vector2D& getPosition() const { return position_; }
    void setPosition(const Vector2D& p) { position_ = p; }
    void setPosition(float x, float y) { position_.set(x, y); }
    const Vector2D& getVelocity() const { return velocity_; }
    void setVelocity(const Vector2D& v) { velocity_ = v; }
    void setVelocity(float x, float y) { velocity_.set(x, y); }
    const Vector2D& getAcceleration() const { return acceleration_; }
    void clearAcceleration() { acceleration_.setZero(); }
    const Vector2D& getDragVector() const { return dragVector_; }
    void clearDragVector() { dragVector_.setZero(); }
    float getMass() const { return mass_; }
    void setMass(float m) { mass_ = m; }
    float getSecondParam() const { return secondParam_; }
    void setSecondParam(float p) { secondParam_ = p; }
    float getDrag() const { return drag_; }
    void setDrag(float d) { drag_ = d; }
    float getStepFraction() const { return stepFraction_; }
    void setStepFraction(float f) { stepFraction_ = f; }
    int getArmIndex() const { return armIndex_; }
    void setArmIndex(int i) { armIndex_ = i; }

  private:
    float mass_ = 1.0f;
    float secondParam_ = 12.0f; // carried for the game objects; the physics never reads it
    float drag_ = 0.001f;
    float stepFraction_ = 1.0f;
    Vector2D position_;
    Vector2D velocity_;
    Vector2D acceleration_;
    Vector2D dragVector_;
    int armIndex_ = -1;
};
