#pragma once

#include <vector>

#include "_Physics/phy_BroadPhase.h"
#include "_Physics/phy_Line.h"
#include "_Physics/phy_Vector2D.h"

class ControlPoint;
class PhysicsObject;

// Steps every registered body once per frame: forces, up to eight swept impacts
// in time order, then the resting-contact correction against static lines.
class Physics final {
  public:
    static constexpr int kMaxImpacts = 8;

    Physics() = default;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void addBody(PhysicsObject* body);
    // Removes every occurrence of body; its lines leave the active set at once.
    void removeBody(PhysicsObject* body);
    // Empties the world: no body, no active line, no focus.
    void clearBodies();
    void setGravity(const Vector2D& g) { gravity_ = g; }
    const Vector2D& getGravity() const { return gravity_; }
    // Lines farther than radius from focus stay out of the collision tests; the set
    // is rebuilt every period + 1 steps. A null focus takes every line.
    void setFocus(ControlPoint* focus, float radius, int period);
    // Forgets the focus point (its owner is going), keeping radius and period.
    void clearFocus() { focus_ = nullptr; }
    const ControlPoint* getFocus() const { return focus_; }
    void rebuildActiveLines(bool clearContacts);
    void step();

    const std::vector<Line*>& getActiveLines() const { return activeLines_; }
    const std::vector<PhysicsObject*>& getBodies() const { return bodies_; }
    int getStepCounter() const { return stepCounter_; }
    // Impacts handled by the last step's impact loop (at most kMaxImpacts).
    int getImpactsLastStep() const { return impactsLastStep_; }

  private:
    Line* findEarliestImpact(bool first);
    void handleImpact(Line& best, float t);

    Vector2D gravity_;
    std::vector<Line*> activeLines_;
    std::vector<Line::SweptBox> boxes_; // of activeLines_, during the impact search
    BroadPhase broadPhase_;
    std::vector<PhysicsObject*> bodies_;
    ControlPoint* focus_ = nullptr;
    float activeRadius_ = 2000.0f;
    int refreshPeriod_ = 100;
    int stepCounter_ = 0;
    int impactsLastStep_ = 0;
};

// The world; the program's entry points it at a static instance.
extern Physics* g_physics;
