#pragma once

// The eye that looks along +z at the game's plane z = 0; (x, y) is the world
// point at the centre of the screen.
class Camera final {
public:
    static constexpr float kNearestEye = -1.0f;
    static constexpr float kFarthestEye = -100.0f;

    Camera(float x, float y, float eyeZ, float targetZ, int id)
        : x_(x), y_(y), eyeZ_(eyeZ), targetZ_(targetZ), id_(id) {}

    // The eye depth is kept between -100 and -1; creation does not clamp.
    void set(float x, float y, float eyeZ, float targetZ);
    void setX(float x) { x_ = x; }
    void setY(float y) { y_ = y; }

    float getX() const { return x_; }
    float getY() const { return y_; }
    float getEyeZ() const { return eyeZ_; }
    float getTargetZ() const { return targetZ_; }
    int getId() const { return id_; }

private:
    float x_;
    float y_;
    float eyeZ_;
    float targetZ_;
    int id_;
};
