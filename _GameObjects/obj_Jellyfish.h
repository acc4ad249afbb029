#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Entity.h"
#include "_GameObjects/obj_OrbitPnt.h"

// Bobs up and down around its spawn point, now and then stalling for a frame,
// its outline narrow while it rises and spread while it sinks.
class Jellyfish final : public Entity {
  public:
    static constexpr int kType = ObjectType::Jellyfish;
    static constexpr int kAnimationSet = 4;
    static constexpr float kHomeK = 1000.0f;
    // Entity states: swinging around home, and drifting at a set velocity.
    static constexpr int kSwinging = 1;
    static constexpr int kDrifting = 4;
    enum Phase { kRising = 0, kSinking = 1, kTurningUp = 2, kTurningDown = 3 };
    // GameRand() % 100 at or above this stalls the frame: 12 frames in 100.
    static constexpr int kStallFrom = 88;

    // (x, y) is the top-left corner of the box; the rotation is not used.
    Jellyfish(float x, float y, float width, float height, float rotation);

    int getType() const override { return kType; }
    void update() override;

    const OrbitPnt& getHome() const { return home_; }
    int getPhase() const { return phase_; }

  private:
    static AnimationList animations_;
    void shapeCorners(bool rising, Vector2D* out) const;
    void shape(bool rising);
    void changePhase(float oldVy);

    OrbitPnt home_;
    int phase_ = kRising;
};
