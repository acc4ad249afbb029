#pragma once

// Two 32-bit floats, by value. Lengths go through SqrtApprox (tolerance 0.0001).
class Vector2D final {
  public:
    Vector2D() = default;
    Vector2D(float x, float y) : x_(x), y_(y) {}

    float getX() const { return x_; }
    float getY() const { return y_; }
    void setX(float x) { x_ = x; }
    void setY(float y) { y_ = y; }
    void set(float x, float y) {
        x_ = x;
        y_ = y;
    }
    void setZero() { x_ = y_ = 0.0f; }
    void assign(const Vector2D& v) { *this = v; }

    Vector2D add(const Vector2D& v) const { return {x_ + v.x_, y_ + v.y_}; }
    Vector2D subtract(const Vector2D& v) const { return {x_ - v.x_, y_ - v.y_}; }
    Vector2D scale(float s) const { return {s * x_, s * y_}; }
    Vector2D divide(float s) const { return {x_ / s, y_ / s}; }
    void addInPlace(const Vector2D& v) {
        x_ += v.x_;
        y_ += v.y_;
    }
    void subtractInPlace(const Vector2D& v) {
        x_ -= v.x_;
        y_ -= v.y_;
    }
    void scaleInPlace(float s) {
        x_ = s * x_;
        y_ = s * y_;
    }

    float dot(const Vector2D& v) const { return x_ * v.x_ + y_ * v.y_; }
    // z of the 3-D cross product: x * v.y - y * v.x
    float cross(const Vector2D& v) const { return x_ * v.y_ - y_ * v.x_; }

    // (y, -x): a quarter turn clockwise with y pointing up.
    Vector2D perpendicular() const { return {y_, -x_}; }
    void perpendicularInPlace() { *this = perpendicular(); }

    float length() const;
    // Scales by 1 / length in place and returns the result. The zero vector stays
    // (0, 0) because the approximate root of 0 is small but not zero.
    Vector2D normalize();
    Vector2D unit() const {
        Vector2D v = *this;
        return v.normalize();
    }

    Vector2D operator+(const Vector2D& v) const { return add(v); }
    Vector2D operator-(const Vector2D& v) const { return subtract(v); }
    Vector2D operator-() const { return {-x_, -y_}; }
    Vector2D operator*(float s) const { return scale(s); }
    Vector2D operator/(float s) const { return divide(s); }
    Vector2D& operator+=(const Vector2D& v) {
        addInPlace(v);
        return *this;
    }
    Vector2D& operator-=(const Vector2D& v) {
        subtractInPlace(v);
        return *this;
    }
    Vector2D& operator*=(float s) {
        scaleInPlace(s);
        return *this;
    }
    bool operator==(const Vector2D& v) const { return x_ == v.x_ && y_ == v.y_; }

  private:
    float x_ = 0.0f;
    float y_ = 0.0f;
};

inline Vector2D operator*(float s, const Vector2D& v) {
    return v.scale(s);
}
