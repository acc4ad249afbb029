#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Entity.h"
#include "_GameObjects/obj_OrbitPnt.h"

class Path;

// A big pursuer that swims its path while the hero is not recovering from a
// hit, and waits on its home point meanwhile. It has no outline.
class ChaseBoss final : public Entity {
  public:
    static constexpr int kType = ObjectType::ChaseBoss;
    // Its art is kind 32: 17, its type id, is the vent's animation kind.
    static constexpr int kAnimationSet = 32;
    static constexpr float kHomeK = 2000.0f;
    static constexpr int kWaiting = 1;
    static constexpr int kChasing = 3;
    static constexpr int kDone = 5;

    // (x, y) is the top-left corner of the box; the rotation is not used.
    ChaseBoss(float x, float y, Path* path, float width, float height, float rotation);

    int getType() const override { return kType; }
    void update() override;

    void setPath(Path* path) { path_ = path; }
    Path* getPath() const { return path_; }
    OrbitPnt& getHome() { return home_; }
    bool isFacingRight() const { return facingRight_; }

  private:
    static AnimationList animations_;
    static bool heroRecovering();
    void face(float oldVx);

    OrbitPnt home_;
    bool facingRight_ = false;
    Path* path_;
};
