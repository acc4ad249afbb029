/*
 * Steers a shark through three states that share one velocity. Each update lets the current state
 * change vx and vy, raises a player event for a pending hit, compares the sign of vx with its
 * value before the step to start or finish a turn, and then moves. Patrol leads to attack, attack
 * to return and return back to patrol, so a shark on its way home ignores the hero.
 */
#include "_GameObjects/obj_Shark.h"

#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_PlayerProc.h"
#include "_GameEngine/game_Random.h"
#include "_Physics/phy_Line.h"

#include <cstdlib>

AnimationList Shark::animations_;

namespace {

// The patrol pull is skipped on 26 of every 250 random values.
constexpr int kPullDraws = 250;
constexpr int kPullSkippedAtOrBelow = 25;

bool heroRecovering() {
    return g_player && g_player->isRecovering();
}

} // namespace

Shark::Shark(float x_, float y_, float width_, float height_, float)
    : Entity(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, 0.0f, kPatrolSpeed, 0.0f),
      attackPoint_(0.0f, 0.0f, kAttackK), home_(x_ + width_ / 2.0f, y_ - height_ / 2.0f, kPatrolK) {
    const float l = x_;
    const float t = y_;
    const float r = x_ + width_;
    const float b = y_ - height_;
    const float cx = x_ + width_ / 2.0f;
    // Inset from the box so the hero is only hurt by the body, not the fins.
    const Vector2D corners[6] = {{l + 20.0f, t - 2.0f / 3.0f * height_ + 10.0f},
                                 {cx, b + 20.0f},
                                 {r - 40.0f, t - 2.0f / 3.0f * height_ + 10.0f},
                                 {r - 40.0f, t - 1.0f / 3.0f * height_},
                                 {cx, t - 20.0f},
                                 {l + 20.0f, t - 1.0f / 3.0f * height_}};
    // The corners run counterclockwise from the lower left one. A box 150 high puts the left pair
    // 90 and 50 below its top. It must be more than 60 high for the top corner, 20 down, to stay
    // above its neighbours, a third down.
    buildOutline(corners, 6, Line::kKindOutline);
    anim.loadAnimations(kAnimationSet, animations_);
}

void Shark::play(const char* name, bool loop, int animState) {
    anim.setLoop(loop);
    anim.setAnimation(name);
    animState_ = animState;
}

// The target is the hero's place at this moment; it does not follow the hero, though turn() aims
// it anew. facingRight_ stays as it is here, and turn() flips it once vx leaves the zero set
// below.
void Shark::startCharge(const Vector2D& hero) {
    state = kAttack;
    vx = vy = 0.0f;
    attackPoint_.setPosition(hero.getX(), hero.getY());
    if (facingRight_) {
        if (x < hero.getX())
            play("SharkAttackRight", true, kAttackRight);
        else
            play("SharkTurnLeft", false, kTurnToLeft);
    } else {
        if (x > hero.getX())
            play("SharkAttackLeft", true, kAttackLeft);
        else
            play("SharkTurnRight", false, kTurnToRight);
    }
}

void Shark::patrol(bool heroHere, const Vector2D& hero) {
    if (GameRand() % kPullDraws > kPullSkippedAtOrBelow) home_.pull(*this);
    if (heroHere && isWithin(hero.getX(), hero.getY(), kChargeRange) && !heroRecovering())
        startCharge(hero);
}

// A charge starts within 250 but ends beyond 400, so a hero near one limit does not toggle the
// state: at 300 a running charge goes on, but no new one starts.
void Shark::attack(bool heroHere, const Vector2D& hero) {
    attackPoint_.pull(*this);
    const bool heroEscaped = !heroHere || !isWithin(hero.getX(), hero.getY(), kGiveUpRange);
    const bool strayed = !home_.isWithin(x, y, kLeash);
    if (heroEscaped || strayed || heroRecovering()) {
        vx = vy = 0.0f;
        state = kReturn;
        home_.setK(kReturnK);
    }
}

void Shark::goHome() {
    home_.pull(*this);
    if (home_.isWithin(x, y, kHomeReached)) {
        x = home_.getX();
        y = home_.getY();
        vx = kPatrolSpeed;
        vy = 0.0f;
        state = kPatrol;
        home_.setK(kPatrolK);
    }
}

// Zero counts as either old direction, so a shark starting from rest can turn too. The facing test
// stops a second turn to the side it already faces.
bool Shark::turn(float oldVx, bool heroHere, const Vector2D& hero) {
    const bool toRight = oldVx <= 0.0f && vx > 0.0f && !facingRight_;
    const bool toLeft = oldVx >= 0.0f && vx < 0.0f && facingRight_;
    if (!toRight && !toLeft) return false;
    facingRight_ = !facingRight_;
    if (heroHere) attackPoint_.setPosition(hero.getX(), hero.getY());
    if (!facingRight_)
        play("SharkTurnRight", false, kTurnToLeft);
    else
        play("SharkTurnLeft", false, kTurnToRight);
    return true;
}

void Shark::endTurn() {
    if (!anim.isFinished()) return;
    if (animState_ == kTurnToRight) {
        if (state == kAttack)
            play("SharkAttackRight", true, kAttackRight);
        else
            play("SharkSwimRight", true, kSwimRight);
    } else if (animState_ == kTurnToLeft) {
        if (state == kAttack)
            play("SharkAttackLeft", true, kAttackLeft);
        else
            play("SharkSwimLeft", true, kSwimLeft);
    }
}

void Shark::update() {
    const float oldVx = vx;
    Vector2D hero;
    const bool heroHere = Object::locateHero(hero);
    switch (state) {
    case kPatrol:
        patrol(heroHere, hero);
        break;
    case kAttack:
        attack(heroHere, hero);
        break;
    case kReturn:
        goHome();
        break;
    default:
        vx = vy = 0.0f;
        break;
    }
    if (hit) {
        clearHit();
        const Vector2D centre(x, y);
        RaisePlayerEvent(0, &centre);
    }
    // A turn that starts now has just replaced the animation, so its end is looked for from the
    // next update on.
    if (!turn(oldVx, heroHere, hero)) endTurn();
    // The outline follows in the physics pre-step: (x, y) + offsets.
    x += vx;
    y += vy;
    Object::update();
}
