#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Entity.h"
#include "_GameObjects/obj_OrbitPnt.h"

// The float that holds a key up. Once the key is taken it lets go, rocks from
// side to side and drifts up out of the level.
class Bobber final : public Entity {
  public:
    static constexpr int kType = ObjectType::Bobber;
    static constexpr int kAnimationSet = 19;
    static constexpr float kHomeK = 5000.0f;
    static constexpr float kDetachedK = 400000.0f;
    // How far above itself a detached bobber's home point goes: more than
    // any level is tall, so it only ever drifts upwards.
    static constexpr float kDetachedRise = 10000.0f;
    // States: 0 holding the key, 1 and 2 rocking, 3 frozen.
    static constexpr int kAttached = 0;
    static constexpr int kRockingBack = 1;
    static constexpr int kRocking = 2;
    static constexpr int kFrozen = 3;

    // (x, y) is the top-left corner of the box.
    Bobber(float x, float y, float width, float height);

    int getType() const override { return kType; }
    void update() override;

    void detach();
    bool isAttached() const { return attached_; }
    const OrbitPnt& getHome() const { return home_; }

  private:
    static AnimationList animations_;
    void rock();

    bool attached_ = true;
    OrbitPnt home_;
};
