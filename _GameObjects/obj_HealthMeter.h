#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Object.h"

// The hero's health on screen: animation i of its set shows 5 - i points
// left. The player moves it with the camera so that it stays in the corner.
class HealthMeter final : public Object {
public:
    static constexpr int kType = ObjectType::HealthMeter;
    static constexpr int kAnimationKind = 20;
    static constexpr int kMaxHealth = 5;

    HealthMeter(float x, float y, float width, float height);

    int getType() const override { return kType; }
    // Plays animation 5 - h; a health outside 0..5 is clamped so that a bad
    // number never selects an animation that does not exist.
    void setHealth(int h);
    int shownIndex() const { return shown_; }

    // The animation set shared by every meter, loaded on first use.
    static AnimationList& animations();

private:
    int shown_ = 0;
};
