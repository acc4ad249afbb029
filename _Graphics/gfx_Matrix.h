#pragma once

// A 4 x 4 transform in the row-vector convention: a point p is transformed as
// p * M, so A * B applies A first, then B.
struct Matrix final {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix identity() { return Matrix{}; }
    static Matrix scaling(float sx, float sy, float sz);
    static Matrix rotationZ(float radians);
    static Matrix translation(float tx, float ty, float tz);
    // Left-handed view: +z looks from the eye towards the target.
    static Matrix lookAtLH(const float eye[3], const float at[3], const float up[3]);
    // Left-handed projection of a view of width x height at the near plane;
    // view depth zn..zf maps to 0..1 and w = view depth.
    static Matrix perspectiveLH(float width, float height, float zn, float zf);

    Matrix operator*(const Matrix& rhs) const;
    // (x, y, z, 1) * M
    void transform(float x, float y, float z, float out[4]) const;
};
