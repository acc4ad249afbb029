#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_StaticObject.h"

// A gate in the level: a solid wall until a key opens it, then it slides up
// two pixels a frame until its centre is 75 pixels above its base.
class Door final : public StaticObject {
  public:
    static constexpr int kType = ObjectType::Door;
    static constexpr int kAnimationSet = 2;
    static constexpr float kRise = 75.0f;
    static constexpr float kStep = 2.0f;
    static constexpr const char* kSound = "_Assets/_sound/door.wma";

    // (x, y) is the top-left corner of the box.
    Door(float x, float y, float width, float height);
    // Its sounds stay where they are instead of asking a dead door for a place.

    int getType() const override { return kType; }
    void update() override;

    void open();
    bool isOpened() const { return opened_; }
    bool isMoving() const { return moving_; }
    float getBaseY() const { return baseY_; }

  private:
    static AnimationList animations_;
    bool opened_ = false;
    bool moving_ = false;
    float baseY_;
};
