#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Entity.h"
#include "_GameObjects/obj_OrbitPnt.h"

// Swings left and right around its spawn point and hurts the hero on contact.
class Eel final : public Entity {
public:
    static constexpr int kType = ObjectType::Eel;
    static constexpr int kAnimationSet = 3;
    // With vx = -1 at the start this swings ~100 px either side, period ~630 frames.
    static constexpr float kHomeK = 10000.0f;

    // (x, y) is the top-left corner of the box; the rotation is not used.
    Eel(float x, float y, float width, float height, float rotation);

    int getType() const override { return kType; }
    void update() override;

    const OrbitPnt& getHome() const { return home_; }
    bool isFacingRight() const { return facingRight_; }

private:
    static AnimationList animations_;

    bool facingRight_ = false;
    OrbitPnt home_;
};
