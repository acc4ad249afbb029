#pragma once

class ControlPoint;

// Joins two control points (not owned) and pulls them toward the rest length.
// Held by value in its owner's arrays.
class Spring {
  public:
    Spring() = default;
    Spring(const Spring&) = default;
    Spring& operator=(const Spring&) = default;
    virtual ~Spring() = default;

    // Sets the ends; rest := measured length * factor (a negative factor counts as 1).
    void link(ControlPoint* a, ControlPoint* b, float factor);
    // Stores and returns the current length; -1 (nothing stored) without both ends.
    float measure();
    void scaleRest(float f);
    // Adds the spring force to both ends. mode is the owner's state; mode 2 (a
    // shooting arm) clamps the force to 0.4 instead of 4.0.
    virtual void apply(int mode);

    float getK() const { return k_; }
    void setK(float k) { k_ = k; }
    float getDamping() const { return damping_; }
    void setDamping(float d) { damping_ = d; }
    float getRest() const { return rest_; }
    void setRest(float r) { rest_ = r; }
    float getLength() const { return length_; }
    ControlPoint* getA() const { return a_; }
    ControlPoint* getB() const { return b_; }

  private:
    float k_ = 10.0f;
    float damping_ = 10.0f;
    float length_ = 0.0f;
    float rest_ = 1.0f;
    ControlPoint* a_ = nullptr;
    ControlPoint* b_ = nullptr;
};
