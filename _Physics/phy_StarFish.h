#pragma once

#include <vector>

#include "_Physics/phy_Arm.h"
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Object.h"
#include "_Physics/phy_Spring.h"

// The hero's body: a pentagon of point masses braced by a spring between every
// pair, with an arm on each edge. The centre point is the pentagon's average,
// recomputed every step. The body has no lines of its own: the arms' edges
// collide, and the arms are registered with the world as bodies of their own.
class StarFish final : public PhysicsObject {
  public:
    static constexpr int kArms = 5;
    static constexpr int kSprings = 10;
    static constexpr int kContactSteps = 20;

    StarFish(float radius, float x, float y);
    ~StarFish() override;

    void preStep(Vector2D gravity) override;
    void advance(float t) override;
    void onHit(Line*) override {}
    Line** getLines(int& count) override;

    float centreX() const { return centre_.getPosition().getX(); }
    float centreY() const { return centre_.getPosition().getY(); }
    ControlPoint* centrePoint() { return &centre_; }
    void pushAll(float fx, float fy);
    void pushAll(const Vector2D& f) { pushAll(f.getX(), f.getY()); }
    // Needs a contact within the last 20 steps, 60 steps since the previous jump
    // and a sweep of at least 6 pixels.
    void jump(const Vector2D& direction);
    void shootArm(int i);
    void retractArm(int i);
    void selectArm(int i);
    int selectedArm() const { return selectedArm_; }
    Arm& arm(int i);
    void signalContact() { contactTimer_ = kContactSteps; }
    // A vent's push: mouth p0-p1, far corners q0 (beyond p0) and q1 (beyond p1).
    void jet(const Vector2D& p0, const Vector2D& p1, const Vector2D& q0, const Vector2D& q1);
    Vector2D momentum() const;
    Vector2D steeringDirection() const;
    void meshFaces(std::vector<MeshFace>& out);

    // Routes the lines' contact signal and arm reports to this star, until it is
    // destroyed.
    void installContactHooks();

    ControlPoint& bodyPoint(int k) { return body_[k]; }
    const Spring& spring(int k) const { return springs_[k]; }
    float radius() const { return radius_; }
    int jumpTimer() const { return jumpTimer_; }
    const Vector2D& jumpForce() const { return jumpForce_; }
    int contactTimer() const { return contactTimer_; }

  private:
    void repairMirror();

    int jumpTimer_ = 0;
    Vector2D jumpForce_;
    int contactTimer_ = 0;
    float radius_;
    ControlPoint centre_;
    ControlPoint body_[kArms];
    Spring springs_[kSprings];
    Arm arms_[kArms];
    int selectedArm_ = 0;
};
