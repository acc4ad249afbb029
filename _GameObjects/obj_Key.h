#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Entity.h"
#include "_GameObjects/obj_OrbitPnt.h"

#include <vector>

class Bobber;
class Door;

// A key floating on its bobber. An arm tip that comes within 60 pixels takes
// it; carried (or drifting) within 180 pixels of one of its doors it opens
// that door and is used up, shrinking away.
class Key final : public Entity {
  public:
    static constexpr int kType = ObjectType::Key;
    static constexpr int kAnimationSet = 5;
    static constexpr float kHomeK = 5000.0f;
    static constexpr float kGrabReach = 60.0f;
    static constexpr float kDoorReach = 180.0f;
    static constexpr float kFreeRotation = -45.0f;
    static constexpr int kFree = 0;
    static constexpr int kUsed = -1;
    static constexpr int kArms = 5;
    static constexpr const char* kDingSound = "_Assets/_sound/ding.wma";
    static constexpr const char* kDoorSound = "_Assets/_sound/door.wma";

    // (x, y) is the top-left corner of the box; the third value is not used.
    Key(float x, float y, int unused, float width, float height);
    // Its dings stay where they are instead of asking a dead key for a place.

    int getType() const override { return kType; }
    void update() override;

    void addDoor(Door* door) { doors_.push_back(door); }
    void setBobber(Bobber* bobber) { bobber_ = bobber; }
    void setCarriedRotation(float degrees) { carriedRotation_ = degrees; }

    // 0 free, 1..5 carried by arm carrier - 1, -1 used up.
    int getCarrier() const { return carrier_; }
    Bobber* getBobber() const { return bobber_; }
    const std::vector<Door*>& getDoors() const { return doors_; }
    const OrbitPnt& getHome() const { return home_; }

  private:
    static AnimationList animations_;
    void followArm();
    void lookForArms();
    void tryDoors();

    int carrier_ = kFree;
    std::vector<Door*> doors_;
    OrbitPnt home_;
    Bobber* bobber_ = nullptr;
    float carriedRotation_ = 0.0f;
};
