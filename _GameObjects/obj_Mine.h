#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Entity.h"
#include "_GameObjects/obj_OrbitPnt.h"

// Bobs on its chain until the hero touches it, then explodes once: it leaves
// the physics world and shows its explosion for good.
class Mine final : public Entity {
public:
    static constexpr int kType = ObjectType::Mine;
    static constexpr int kAnimationSet = 7;
    static constexpr float kHomeK = 5000.0f;
    static constexpr int kArmed = 1;
    static constexpr int kExploded = 4;
    static constexpr const char* kExplosionSound = "_Assets/_sound/explosion.wav";

    // (x, y) is the top-left corner of the box; the rotation is not used.
    Mine(float x, float y, float width, float height, float rotation);

    int getType() const override { return kType; }
    void update() override;

    const OrbitPnt& getHome() const { return home_; }

private:
    static AnimationList animations_;
    void explode();

    OrbitPnt home_;
};
