#include "_Physics/phy_Math.h"

#include <limits>

namespace {
constexpr float kSqrtTen = 3.1622777f;
constexpr int kMaxIterations = 11;
} // namespace

float SqrtApprox(float a, float tolerance) {
    // An infinite argument would never leave the decade loop below.
    if (a == std::numeric_limits<float>::infinity()) return a;
    // Guess sqrt(10)^k with k the number of decades of a above 10.
    float r = kSqrtTen;
    float d = a;
    while (d >= 10.0f) {
        d = d * 0.1f;
        r = r * kSqrtTen;
    }
    // Newton: r' = (r + a / r) / 2, until two guesses agree within tolerance.
    float p = 0.0f;
    for (int i = 0; i < kMaxIterations; ++i) {
        const float change = p - r;
        if (-tolerance <= change && change <= tolerance) break;
        p = r;
        r = (r + a / r) * 0.5f;
    }
    return r;
}

bool WithinCircle(float x1, float y1, float x2, float y2, float r) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return r * r > dx * dx + dy * dy;
}
