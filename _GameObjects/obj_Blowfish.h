#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Entity.h"
#include "_GameObjects/obj_OrbitPnt.h"

// Hovers at its spawn point and puffs itself up, outline and all, while the
// hero is near.
class Blowfish final : public Entity {
public:
    static constexpr int kType = ObjectType::Blowfish;
    static constexpr int kAnimationSet = 0;
    // Entity states.
    static constexpr int kIdle = 1;
    static constexpr int kInflated = 3;
    static constexpr int kDeflating = 4;

    static constexpr float kHomeK = 1000.0f;
    static constexpr float kDrift = 0.2f;
    // Inflates within the first, stays inflated until beyond the second: the
    // gap between them keeps it from flickering at the edge.
    static constexpr float kInflateRange = 300.0f;
    static constexpr float kDeflateRange = 360.0f;
    static constexpr float kSmallest = 200.0f;
    static constexpr float kLargest = 300.0f;
    static constexpr float kGrowStep = 10.0f;
    static constexpr float kShrinkStep = 5.0f;

    // (x, y) is the top-left corner of the box; the rotation is not used.
    Blowfish(float x, float y, float width, float height, float rotation);

    int getType() const override { return kType; }
    void update() override;

    const OrbitPnt& getHome() const { return home_; }

private:
    static AnimationList animations_;
    void idle(bool heroHere, const Vector2D& hero);
    void inflated(bool heroHere, const Vector2D& hero);
    void deflating(bool heroHere, const Vector2D& hero);
    void expand();
    void growNotch();
    void shrinkNotch();
    // The outline for the current size around the current centre.
    void reshape();

    OrbitPnt home_;
};
