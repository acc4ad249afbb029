#pragma once

#include "_Physics/phy_Vector2D.h"

class Line;

// Anything the physics world steps: the hero's body and arms, the level's
// geometry, and every game object with a collision outline.
class PhysicsObject {
  public:
    PhysicsObject() = default;
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;
    virtual ~PhysicsObject();

    // Forces, springs and the velocity update of every dynamic point for this step.
    virtual void preStep(Vector2D gravity) = 0;
    // Moves every point to fraction t of the step.
    virtual void advance(float t) = 0;
    // One of this body's lines, or a point against one of them, took part in an impact.
    virtual void onHit(Line* line) = 0;
    // The body's collision lines; count 0 (and possibly null) for none.
    virtual Line** getLines(int& count) = 0;
};
