#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Object.h"
#include "_Physics/phy_Vector2D.h"

class Manatee;

// The tutorial's guide: a speech bubble beside a manatee of its own. It steps
// through seven messages on request, can carry its manatee along with the
// camera, and hides while the manatee swims off somewhere.
class GuideBubble final : public Object {
  public:
    static constexpr int kType = ObjectType::Guide;
    static constexpr int kAnimationSet = 21;
    static constexpr int kLastMessage = 6;
    // The speech art lives in 1024-pixel textures: size = frame rectangle x 1024.
    static constexpr float kTextureSize = 1024.0f;
    static constexpr float kManateeX = 1000.0f;
    static constexpr float kManateeY = 700.0f;

    // (x, y) is the centre; the size is replaced by the first message's.
    GuideBubble(float x, float y, float width, float height);

    int getType() const override { return kType; }
    bool isDrawn() const override { return visible_ && Object::isDrawn(); }
    void update() override;

    void showNext();
    // The next frame of the current message at once; hides the bubble once
    // the message has run out.
    void step();

    void setFollowCamera(bool on) { followCamera_ = on; }
    bool getFollowCamera() const { return followCamera_; }
    void setOffset(float dx, float dy) { offset_.set(dx, dy); }
    const Vector2D& getOffset() const { return offset_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    Manatee* getManatee() const { return manatee_; }
    int getMessage() const { return message_; }

    // While idle, keep the manatee turned towards the hero.
    bool faceHero = true;

  private:
    static AnimationList animations_;
    void fitToFrame();
    Vector2D cameraPosition() const;
    void carryWithCamera(const Vector2D& d);
    void lookAtHero();

    int message_ = 0;
    bool visible_ = true;
    Manatee* manatee_ = nullptr;
    Vector2D offset_{-100.0f, 140.0f};
    bool followCamera_ = false;
    Vector2D lastCamera_;
};
