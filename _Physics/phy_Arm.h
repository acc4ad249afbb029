#pragma once

#include <array>
#include <vector>

#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "_Physics/phy_Object.h"
#include "_Physics/phy_Spring.h"

// Three control points the hero's skin is drawn over.
using MeshFace = std::array<ControlPoint*, 3>;

// One of the hero's arms: a soft tube standing on two neighbouring points of the
// star's pentagon. It can be shot out, grip a level line with its tip, be reeled
// in or out while it grips, and retract. Its edges are the hero's only
// collision lines.
class Arm final : public PhysicsObject {
  public:
    enum State { kIdle = 0, kAttached = 1, kShooting = 2, kRetracting = 3 };
    static constexpr int kShootSteps = 60;
    static constexpr int kRetractSteps = 80;
    static constexpr int kReelSteps = 20;

    Arm() = default;
    ~Arm() override = default;

    // base1 and base2 stay owned by the caller. mass is shared by the N + 1 point
    // groups; damping and stiffness are the chain springs' (the sides get 1/N).
    void build(ControlPoint* base1, ControlPoint* base2, int segments, float tipX, float tipY,
               float mass, float damping, float stiffness, int number);

    void preStep(Vector2D gravity) override;
    void advance(float t) override;
    void onHit(Line* line) override;
    Line** getLines(int& count) override;

    int state() const { return state_; }
    void shoot(const Vector2D& aimFrom);
    void retract();
    void reelOut() { reel(+1); }
    void reelIn() { reel(-1); }
    void setReelSpeed(float s) { reelSpeed_ = s; }
    void scaleLength(float factor);
    void restoreLength();
    void radialPush(const Vector2D& centre, float a);
    void jetPush(const Vector2D& mouth, const Vector2D& jet, const Vector2D& half,
                 const Vector2D& wall0, const Vector2D& wall1);
    Vector2D momentumPart() const;
    void meshFaces(std::vector<MeshFace>& out);

    ControlPoint& tip() { return tip_; }
    const ControlPoint& tip() const { return tip_; }
    const ControlPoint& root() const { return root_; }
    ControlPoint* base1() const { return base1_; }
    ControlPoint* base2() const { return base2_; }
    const Vector2D& steering() const { return steering_; }
    int segments() const { return segments_; }
    int timer() const { return timer_; }
    int reelSteps() const { return reelSteps_; }
    int reelDirection() const { return reelDirection_; }
    float reelSpeed() const { return reelSpeed_; }
    int attachedOwner() const { return attachedOwner_; }
    Line* attachedLine() const { return attachedLine_; }
    float gripWeight() const { return gripWeight_; }
    float halfWidth() const { return halfWidth_; }
    float builtRest() const { return builtRest_; }
    float sideRest(int j) const { return sideRest_[j]; }
    const Spring& chain(int j) const { return chain_[j]; }
    const Spring& sideA(int j) const { return sideA_[j]; }
    const Spring& sideB(int j) const { return sideB_[j]; }
    ControlPoint& centre(int j) { return centre_[j]; }
    ControlPoint& left(int j) { return left_[j]; }
    ControlPoint& right(int j) { return right_[j]; }

  private:
    void buildPoints(float tipX, float tipY, float m);
    void buildSprings(float damping, float stiffness);
    void buildEdges();
    void runTimers();
    void reel(int direction);
    void reelStep();
    // Side springs B reach from a base to the chain point (N - j + 1) links from
    // the root: rest = sqrt(halfWidth^2 + (chain[j].rest (N - j + 1))^2).
    float sideRestFor(int j) const;
    void steerSides(const Vector2D& gravity);

    int segments_ = 0;
    int timer_ = 0;
    int state_ = kIdle;
    int reelSteps_ = 0;
    int reelDirection_ = 0;
    int attachedOwner_ = 0;
    float halfWidth_ = 0.0f;
    float gripWeight_ = 0.0f;
    Line* attachedLine_ = nullptr;
    ControlPoint tip_;
    ControlPoint root_;
    ControlPoint* base1_ = nullptr;
    ControlPoint* base2_ = nullptr;
    Vector2D steering_;
    float reelSpeed_ = 1.0f;
    float builtRest_ = 0.0f;
    std::vector<float> sideRest_;
    std::vector<Line*> edgeTable_;
    std::vector<ControlPoint> centre_, left_, right_;
    std::vector<Spring> sideA_, sideB_, chain_;
    std::vector<Line> leftEdge_, rightEdge_;
};
