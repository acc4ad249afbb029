#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Object.h"

#include <cstdint>

// A picture of the tutorial that shows one of its frames, chosen by the
// tutorial's stage.
class TutorialProp final : public Object {
public:
    static constexpr int kType = ObjectType::TutorialProp;
    static constexpr int kAnimationSet = 22;

    TutorialProp(float x, float y, float width, float height);

    int getType() const override { return kType; }
    // Plays animation i unless it is the one already chosen.
    void setFrame(uint8_t i);
    uint8_t getFrame() const { return frameIndex_; }

private:
    static AnimationList animations_;
    uint8_t frameIndex_ = 0;
};
