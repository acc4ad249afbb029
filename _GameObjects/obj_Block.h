#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Entity.h"

// A motionless hurting slab; the renderer repeats its texture every 64 units.
class Block final : public Entity {
public:
    static constexpr int kType = ObjectType::Block;
    static constexpr int kAnimationSet = 16;
    static constexpr float kTile = 64.0f;
    static constexpr float kInset = 13.0f;

    // (x, y) is the top-left corner of the box; the rotation is not used.
    Block(float x, float y, float width, float height, float rotation);

    int getType() const override { return kType; }
    void update() override;

    // The side the outline is built for: the next whole number of tiles, at
    // least one.
    static float outlineSide(float side);

private:
    static AnimationList animations_;
};
