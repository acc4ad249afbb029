#pragma once

class Entity;

// A moving point that a creature is tied to by an invisible spring: the
// creature swings around it, and a path carries it along its waypoints.
class OrbitPnt final {
public:
    OrbitPnt() = default;
    OrbitPnt(float x, float y, float k) : x_(x), y_(y), k_(k) {}

    // v += (p - entity) / k: the whole steering of a creature, called once a frame.
    void pull(Entity& entity) const;
    // p += dt * v
    void move(float dt);
    // Gives the follower the velocity that brings it here in 2 * t units of step
    // time, or 2 * k when t is 0.
    void aimFollower(OrbitPnt& follower, float t) const;
    // Distance to (px, py) strictly below r.
    bool isWithin(float px, float py, float r) const;

    float getX() const { return x_; }
    void setX(float x) { x_ = x; }
    float getY() const { return y_; }
    void setY(float y) { y_ = y; }
    void setPosition(float x, float y) {
        x_ = x;
        y_ = y;
    }
    float getVX() const { return vx_; }
    float getVY() const { return vy_; }
    void setVelocity(float vx, float vy) {
        vx_ = vx;
        vy_ = vy;
    }
    float getK() const { return k_; }
    void setK(float k) { k_ = k; }

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
    float vx_ = 0.0f;
    float vy_ = 0.0f;
    float k_ = 1.0f;
};
