#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Entity.h"
#include "_GameObjects/obj_OrbitPnt.h"

class Path;

// The hero's friend: a big slow animal whose back is solid like level
// geometry. It idles around its home point, swims a patrol path back and
// forth, or swims once to a point on request.
class Manatee final : public Entity {
  public:
    static constexpr int kType = ObjectType::Manatee;
    static constexpr int kAnimationSet = 6;
    static constexpr float kHomeK = 2000.0f;
    // States: idle, then forwards and backwards along the path.
    static constexpr int kIdle = 1;
    static constexpr int kForward = 3;
    static constexpr int kBackward = 4;
    // An idle manatee moves on one frame in this many.
    static constexpr int kCreepOdds = 7;

    // (x, y) is the top-left corner of the box; the rotation is not used.
    Manatee(float x, float y, Path* path, float width, float height, float rotation);

    int getType() const override { return kType; }
    void update() override;

    // None also stops the manatee where it is and makes it idle there.
    void setPath(Path* path);
    // One trip to (x, y) on a path of its own; the patrol, if any, is dropped.
    void swimTo(float x, float y, float speed);
    void turn();

    OrbitPnt& getHome() { return home_; }
    const OrbitPnt& getHome() const { return home_; }
    Path* getPath() const { return path_; }
    bool isFacingRight() const { return facingRight_; }
    bool isTurning() const { return turning_; }
    // On a swimTo trip.
    bool isOneShot() const { return oneShot_; }
    float getSpeed() const { return speed_; }

  private:
    static AnimationList animations_;
    void runState();
    void checkTurn(float priorPointVx);

    OrbitPnt home_;
    bool facingRight_ = false;
    Path* path_;
    bool turning_ = false;
    bool oneShot_ = false;
    float speed_ = 1.0f;
};
