#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Object.h"

// The mouse pointer as a sprite: the spinning menu cursor, or inside a level
// the crosshair that points along the hero's selected arm.
class Cursor final : public Object {
  public:
    static constexpr int kType = ObjectType::Cursor;
    static constexpr int kAnimationKind = 31;
    static constexpr int kLayer = 65;
    static constexpr float kSize = 32.0f;
    enum Kind { kMenu = 0, kCrosshair = 1 };

    // Where the star's centre and the root of its selected arm are; false
    // when there is no hero. The player code installs it.
    using ArmLocator = bool (*)(Vector2D& centre, Vector2D& root);
    static void setArmLocator(ArmLocator locator);

    Cursor(float x, float y);

    int getType() const override { return kType; }
    void update() override;

    // 0 the menu look, 1 the crosshair; other values are only stored.
    void setKind(int kind);
    int getKind() const { return kind_; }

    // The crosshair's rotation for an arm root t seen from the centre c.
    static float crosshairAngle(const Vector2D& c, const Vector2D& t);
    static AnimationList& animations();

  private:
    int kind_ = kMenu;
};
