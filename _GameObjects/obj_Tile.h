#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_StaticObject.h"

// One 65 x 65 scenery tile of a level, showing one picture of the tile set.
class Tile final : public StaticObject {
public:
    static constexpr int kType = ObjectType::Tile;
    static constexpr int kAnimationSet = 9;
    static constexpr float kSize = 65.0f;

    // (left, top) are the tile's left and top edges; y grows upwards, so the
    // centre is (left + width / 2, top - height / 2). A tile number without a
    // picture leaves the tile showing nothing.
    Tile(float left, float top, int tileNumber, float width = kSize, float height = kSize,
         float rotation = 0.0f);

    int getType() const override { return kType; }
    int getTileNumber() const { return tileNumber_; }

private:
    static AnimationList animations_;
    int tileNumber_;
};
