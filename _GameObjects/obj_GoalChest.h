#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Object.h"

// The end of a level: the lid opens when the hero comes within 150 pixels of
// the chest's edges; the main loop ends the level once the hero touches it
// (within 16 pixels, Object::touchesHero).
class GoalChest final : public Object {
  public:
    static constexpr int kType = ObjectType::GoalChest;
    static constexpr int kAnimationSet = 23;
    static constexpr float kOpenReach = 150.0f;

    // (x, y) is the top-left corner of the box; the rotation is not used.
    GoalChest(float x, float y, float width, float height, float rotation);

    int getType() const override { return kType; }
    void update() override;

    bool isOpened() const { return opened_; }

  private:
    static AnimationList animations_;
    bool opened_ = false;
};
