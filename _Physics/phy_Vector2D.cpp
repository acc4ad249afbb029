/*
 * Computes lengths with an approximate root, so a normalized vector is only nearly one long.
 */
#include "_Physics/phy_Vector2D.h"

#include "_Physics/phy_Math.h"

float Vector2D::length() const {
    return SqrtApprox(x_ * x_ + y_ * y_, 0.0001f);
}

Vector2D Vector2D::normalize() {
    const float inv = 1.0f / length();
    x_ = x_ * inv;
    y_ = y_ * inv;
    return *this;
}
