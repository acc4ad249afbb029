#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Entity.h"
#include "_GameObjects/obj_OrbitPnt.h"

// Patrols around its home point, charges a hero who comes close, gives up when
// the hero escapes, recovers from a hit or it strays too far, and swims home.
class Shark final : public Entity {
public:
    static constexpr int kType = ObjectType::Shark;
    static constexpr int kAnimationSet = 8;
    // Entity states.
    static constexpr int kPatrol = 1;
    static constexpr int kAttack = 3;
    static constexpr int kReturn = 4;
    // Which of the six animations shows.
    enum AnimState { kSwimLeft = 0, kSwimRight, kTurnToLeft, kTurnToRight, kAttackLeft, kAttackRight };

    static constexpr float kChargeRange = 250.0f;
    static constexpr float kGiveUpRange = 400.0f;
    static constexpr float kLeash = 600.0f;
    static constexpr float kHomeReached = 20.0f;
    static constexpr float kPatrolK = 2500.0f;
    static constexpr float kReturnK = 1000.0f;
    static constexpr float kAttackK = 10000.0f;
    static constexpr float kPatrolSpeed = -5.0f;

    // (x, y) is the top-left corner of the box; the rotation is not used.
    Shark(float x, float y, float width, float height, float rotation);

    int getType() const override { return kType; }
    void update() override;

    OrbitPnt& getHome() { return home_; }
    const OrbitPnt& getAttackPoint() const { return attackPoint_; }
    bool isFacingRight() const { return facingRight_; }
    int getAnimState() const { return animState_; }

private:
    static AnimationList animations_;
    void patrol(bool heroHere, const Vector2D& hero);
    void attack(bool heroHere, const Vector2D& hero);
    void goHome();
    void startCharge(const Vector2D& hero);
    // A change of sign of vx starts a turn; false when none started.
    bool turn(float oldVx, bool heroHere, const Vector2D& hero);
    void endTurn();
    void play(const char* name, bool loop, int animState);

    OrbitPnt attackPoint_;
    bool facingRight_ = true;
    OrbitPnt home_;
    int animState_ = kSwimRight;
};
