/*
 * Repositions the camera in one call, limiting only the eye depth.
 */
#include "_Graphics/gfx_Camera.h"

void Camera::set(float x, float y, float eyeZ, float targetZ) {
    x_ = x;
    y_ = y;
    if (!(eyeZ <= kNearestEye)) eyeZ = kNearestEye; // also catches NaN
    // For example, -250 becomes -100.
    if (eyeZ < kFarthestEye) eyeZ = kFarthestEye;
    eyeZ_ = eyeZ;
    targetZ_ = targetZ;
}
