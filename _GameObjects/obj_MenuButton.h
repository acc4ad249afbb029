#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Object.h"

// A clickable sprite of a front-end screen. All of them are made once, from
// the button layout, and live for the whole run; the factory shows a button
// only while the game is in its screen's state.
class MenuButton final : public Object {
  public:
    static constexpr int kType = ObjectType::Button;
    static constexpr int kAnimationKind = 30;
    static constexpr int kLayer = 60;
    enum Look { kNormal = 0, kOver = 1, kDisabled = 2 };

    MenuButton(float x, float y);

    int getType() const override { return kType; }
    // A button's picture never advances on its own.
    void update() override {}

    // Size (also the click box), screen and id; shows the creation look.
    void setup(float width, float height, int screen, int buttonId);
    // Stores the look; a look the button has no animation for keeps the
    // animation it shows.
    void setLook(int look);

    int look() const { return look_; }
    int buttonId() const { return buttonId_; }
    int screen() const { return screen_; }

    // The animation name of (id, look); empty where the button has none.
    static const char* lookName(int buttonId, int look);
    static AnimationList& animations();

  private:
    int buttonId_ = 0;
    int look_ = kNormal;
    int screen_ = 0;
};
