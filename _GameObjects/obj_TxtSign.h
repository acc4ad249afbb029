#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Object.h"

#include <string>

class TxtredQuad;

// A sign post that shows a picture bubble above itself while the hero is near.
class TxtSign final : public Object {
public:
    static constexpr int kType = ObjectType::Sign;
    static constexpr int kAnimationSet = 15;
    static constexpr float kWidth = 120.0f;
    static constexpr float kHeight = 80.0f;
    static constexpr int kBubbleLayer = 19;
    // How far from the sign's centre the hero's centre may be, inclusive.
    static constexpr float kReachX = 80.0f;
    static constexpr float kReachY = 60.0f;

    // bubbleName: the bubble's image, relative to "_Assets/_art/". The bubble
    // is made through the factory, which owns it; without a factory there is
    // no bubble.
    TxtSign(float x, float y, const std::string& bubbleName);

    int getType() const override { return kType; }
    // Shows the bubble exactly while the hero is within reach. The sign's own
    // picture does not animate.
    void update() override;

    TxtredQuad* getBubble() const { return bubble_; }

private:
    static AnimationList animations_;
    TxtredQuad* bubble_ = nullptr;
};
