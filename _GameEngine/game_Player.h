#pragma once
#include "_GameEngine/game_Timer.h"
#include "_GameObjects/obj_AnimControl.h"
#include "_Physics/phy_Vector2D.h"

#include <array>
#include <memory>
#include <vector>

class ControlPoint;
class HealthMeter;
class StarFish;

// One triangle of the hero's skin: three points of the soft body and the
// texture coordinates they had in the rest pose, kept for good.
struct SkinFace {
    std::array<ControlPoint*, 3> points{};
    std::array<Vector2D, 3> uv{};
};

// The hero as the game sees it: owns the soft body, turns requests into
// forces, jumps and arm actions, keeps the health and the recovery after a
// hit, moves the camera after the body and draws it.
class Player final {
public:
    static constexpr float kRadius = 30.0f;
    static constexpr int kMaxHealth = 5;
    static constexpr int kArms = 5;
    static constexpr int kNoArm = -1;
    // Seconds.
    static constexpr double kRecoverBody = 3.0;
    static constexpr double kRecoverFace = 1.0;
    static constexpr double kHurtSoundGap = 0.4;
    // The camera leaves the hero alone within this many pixels on each axis.
    static constexpr float kDeadZone = 50.0f;
    // A point the gate wants in view leads the camera off the hero by up to
    // kLeadMaxX/Y (the hero stays well inside the screen), eased by at most
    // kLeadStep a pass; the point is kept kSightMarginX/Y inside the edges
    // (from the top, below the clock and the health meter).
    static constexpr float kLeadMaxX = 362.0f;
    static constexpr float kLeadMaxY = 234.0f;
    static constexpr float kLeadStep = 5.0f;
    static constexpr float kSightMarginX = 85.0f;
    static constexpr float kSightMarginY = 175.0f;
    // Where the health meter sits relative to the camera.
    static constexpr float kMeterDX = -437.0f;
    static constexpr float kMeterDY = 319.0f;
    static constexpr float kFaceSize = 42.0f;
    static constexpr float kArrowHalfWidth = 20.0f;
    static constexpr float kArrowLength = 350.0f;

    static constexpr const char* kArrowTexture = "arrow";
    static constexpr const char* kArrowFile = "_Assets/_art/art_arrow.png";
    static constexpr const char* kHurtSound = "_Assets/_sound/hurt.wma";
    static constexpr const char* kShootSound = "_Assets/_sound/shoot_arm.wma";

    // animClass is the skin's animation kind; the face uses the next one.
    Player(float x, float y, int animClass);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Once a frame, except while the game is paused.
    void update();
    // The hero hook of the renderer.
    void draw();

    void hurt(const Vector2D& source);
    void aim(const Vector2D& offset);
    void shoot();
    void reelToward(const Vector2D& target);
    // Retracts markedArm, or the selected arm when no arm is marked.
    void letGo();
    void retractAll();

    bool isRecovering();
    float centreX() const;
    float centreY() const;
    Vector2D centre() const;
    StarFish& body() { return *body_; }
    const StarFish& body() const { return *body_; }

    int getHealth() const { return health_; }
    // The last health point is gone (outside the tutorial): the level is lost.
    bool hasDied() const { return died_; }
    int getSelectedArm() const { return selectedArm_; }
    int getMarkedArm() const { return markedArm_; }
    const Vector2D& getCameraLead() const { return lead_; }
    HealthMeter* getHealthMeter() const { return healthMeter_; }
    const std::vector<SkinFace>& faces() const { return faces_; }
    const AnimControl& overlayAnim() const { return bodyOverlay_; }
    const AnimControl& skinAnim() const { return bodySkin_; }
    const AnimControl& faceAnim() const { return face_; }
    const AnimControl& markAnim() const { return markOverlay_; }

    // Texture coordinate of a rest-pose vertex p of a body built at (x, y).
    static Vector2D restUV(const Vector2D& p, float x, float y);

private:
    void buildFaces(float x, float y);
    void runTimers();
    void followCamera();
    void easeLead();
    void playSound(const char* key);
    void drawArrow();
    void drawSkin();
    void drawFace();

    std::unique_ptr<StarFish> body_;
    int health_ = kMaxHealth;
    bool died_ = false;
    int selectedArm_ = 0;
    HealthMeter* healthMeter_ = nullptr;
    std::vector<SkinFace> faces_;
    AnimControl bodyOverlay_;
    AnimControl bodySkin_;
    AnimControl face_;
    int markedArm_ = kNoArm;
    Vector2D lead_; // the camera's lead off the hero
    AnimControl markOverlay_;
    Timer recoverBodyTimer_;
    Timer recoverFaceTimer_;
    Timer hurtSoundTimer_;
};

extern Player* g_player;

// Replaces any player by a new one at (x, y): the camera is put there at
// depth -1, the health meter is made, and the player draws at the hero hook.
void CreatePlayer(float x, float y, int animClass);
void DestroyPlayer();
