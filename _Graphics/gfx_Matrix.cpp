/*
 * Builds the transforms for placing, viewing and projecting, and applies them to points. The
 * factories start from the identity that a new Matrix holds and fill in only the cells that
 * differ, with translation in the last row. Products and transform() follow the same row-vector
 * order, so a chain reads from left to right.
 */
#include "_Graphics/gfx_Matrix.h"

#include <cmath>

namespace {

void normalize(float v[3]) {
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector is left as it is, which avoids a division by zero.
    if (len > 0.0f) {
        v[0] /= len;
        v[1] /= len;
        v[2] /= len;
    }
}

void cross(const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

} // namespace

Matrix Matrix::scaling(float sx, float sy, float sz) {
    Matrix r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix Matrix::rotationZ(float radians) {
    // x' = x cos - y sin, y' = x sin + y cos: counter-clockwise with y up.
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Matrix r;
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix Matrix::translation(float tx, float ty, float tz) {
    Matrix r;
    r.m[3][0] = tx;
    r.m[3][1] = ty;
    r.m[3][2] = tz;
    return r;
}

Matrix Matrix::lookAtLH(const float eye[3], const float at[3], const float up[3]) {
    // zaxis = norm(at - eye), xaxis = norm(up x zaxis), yaxis = zaxis x xaxis
    float z[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    if (dot(z, z) == 0.0f) z[2] = 1.0f; // eye on the target: keep looking along +z
    normalize(z);
    float x[3];
    // up must not be parallel to the view direction, or this product is zero and the x axis
    // vanishes.
    cross(up, z, x);
    normalize(x);
    float y[3];
    cross(z, x, y);
    Matrix r;
    for (int i = 0; i < 3; ++i) {
        r.m[i][0] = x[i];
        r.m[i][1] = y[i];
        r.m[i][2] = z[i];
    }
    // Moves the eye to the origin: eye * M gives (0, 0, 0).
    r.m[3][0] = -dot(x, eye);
    r.m[3][1] = -dot(y, eye);
    r.m[3][2] = -dot(z, eye);
    return r;
}

Matrix Matrix::perspectiveLH(float width, float height, float zn, float zf) {
    Matrix r;
    r.m[0][0] = 2.0f * zn / width;
    r.m[1][1] = 2.0f * zn / height;
    // Depth zn gives 0 and, after the division by w, zf gives 1; zn and zf must differ.
    r.m[2][2] = zf / (zf - zn);
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zn * zf / (zf - zn);
    r.m[3][3] = 0.0f;
    return r;
}

Matrix Matrix::operator*(const Matrix& rhs) const {
    // A separate result lets a matrix be multiplied by itself.
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += m[i][k] * rhs.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

void Matrix::transform(float x, float y, float z, float out[4]) const {
    // The caller divides by out[3] where a projection needs it.
    for (int j = 0; j < 4; ++j) out[j] = x * m[0][j] + y * m[1][j] + z * m[2][j] + m[3][j];
}
