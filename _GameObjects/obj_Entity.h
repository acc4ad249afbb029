#pragma once
#include "_GameObjects/obj_Object.h"
#include "_Physics/phy_Vector2D.h"

// A moving object: a velocity in pixels per frame, a state number for the
// subclass's state machine, and an outline pinned to its position, so the
// physics world sweeps the hero against it as a kinematic body.
class Entity : public Object {
public:
    static constexpr int kMaxOutline = 6;

    Entity(float x, float y, float width, float height, float rotation, float vx, float vy);

    // Each outline point heads for (x, y) + offset over the step; gravity is ignored.
    void preStep(Vector2D gravity) override;
    void advance(float t) override;

    float getVX() const { return vx; }
    void setVX(float v) { vx = v; }
    float getVY() const { return vy; }
    void setVY(float v) { vy = v; }
    int getState() const { return state; }
    void setState(int s) { state = s; }

protected:
    // offsets[i] = point i - (x, y), after the subclass has placed its points.
    void storeOffsets();
    void buildOutline(const Vector2D* corners, int n, int lineKind);

    float vx;
    float vy;
    int state = 1;
    Vector2D offsets[kMaxOutline];
};
