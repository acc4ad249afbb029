#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_StaticObject.h"

#include <cstdint>

class ParticleEffect;
class TxtredQuad;

// What a level builder hands the factory to make a vent: 13 bytes in use.
struct VentRecord {
    int32_t direction = 0; // 0 up, 1 down, 2 right, 3 left
    float width = 0.0f;    // the jet's breadth at its far end
    float length = 0.0f;
    uint8_t tankKind = 0; // 0 a bobbing tank, anything else a still one
};

// An air tank blowing a jet of bubbles in one of four directions. Every fifth
// frame the jet pushes whatever of the hero lies inside it; a stream of
// bubbles shows the jet and the tank bobs gently (unless it is a still one).
class Vent final : public StaticObject {
  public:
    static constexpr int kType = ObjectType::Vent;
    static constexpr int kAnimationSet = 17;
    static constexpr int kPushEvery = 5;
    static constexpr int kParticles = 512;
    static constexpr int kTankLayer = 25;
    static constexpr float kTankSetBack = 30.0f;
    static constexpr float kMouthHalf = 50.0f; // the nozzle edge is 100 pixels
    static constexpr float kBobReach = 15.0f;
    static constexpr const char* kBubbleTexture = "_Assets/_art/_particles/bubble2.png";
    static constexpr const char* kBobbingTank = "_Assets/_art/art_airTank.png";
    static constexpr const char* kStillTank = "_Assets/_art/art_airTank2.png";

    // (x, y) is the nozzle, the centre of the jet's base. Makes its stream
    // effect and its tank through the object factory, when there is one.
    Vent(float x, float y, int direction, float width, float length, uint8_t tankKind);

    int getType() const override { return kType; }
    // Pushes, bobs the tank; the vent's own animation never advances.
    void update() override;

    int getDirection() const { return direction_; }
    int getCounter() const { return counter_; }
    bool hasStillTank() const { return stillTank_; }
    float getTankBaseY() const { return tankBaseY_; }
    TxtredQuad* getTank() const { return tank_; }
    ParticleEffect* getStream() const { return stream_; }
    // The bob direction all bobbing tanks share: +1 up, -1 down.
    static int bobDirection() { return bobDirection_; }
    // The sideways speed bound of the stream's bubbles: 5 (width / 2 - 50) / length.
    static float spread(float width, float length);

  private:
    static AnimationList animations_;
    static int bobDirection_;

    void makeStream(float jetWidth, float length);
    void makeTank(uint8_t tankKind);
    void push() const;
    void bobTank();

    int counter_ = 0;
    bool stillTank_;
    float tankBaseY_;
    TxtredQuad* tank_ = nullptr;
    ParticleEffect* stream_ = nullptr;
    int direction_;
};
