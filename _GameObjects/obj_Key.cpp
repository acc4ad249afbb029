#include "_GameObjects/obj_Key.h"

#include "_GameEngine/game_Player.h"
#include "_GameObjects/obj_Bobber.h"
#include "_GameObjects/obj_Door.h"
#include "_Physics/phy_StarFish.h"
#include "_Sound/snd_SFX.h"

#include <algorithm>

AnimationList Key::animations_;

Key::Key(float x_, float y_, int, float width_, float height_)
    : Entity(x_ + width_ / 2.0f, y_ - height_ / 2.0f, width_, height_, 0.0f, 0.0f, 0.1f),
      home_(x_ + width_ / 2.0f, y_ - height_ / 2.0f, kHomeK) {
    anim.loadAnimations(kAnimationSet, animations_);
    anim.setAnimation("KeyIdle");
}

void Key::followArm() {
    if (g_player) {
        const Vector2D& tip = g_player->body().arm(carrier_ - 1).tip().getPosition();
        x = tip.getX();
        y = tip.getY();
    }
    rotation = carriedRotation_;
}

// Every arm tip in reach takes its turn, so the highest-numbered one ends up
// with the key, and each one dings.
void Key::lookForArms() {
    home_.pull(*this);
    rotation = kFreeRotation;
    if (!g_player) return;
    for (int i = 0; i < kArms; ++i) {
        const Vector2D& tip = g_player->body().arm(i).tip().getPosition();
        if (!isWithin(tip.getX(), tip.getY(), kGrabReach)) continue;
        if (g_sfx) g_sfx->play(this, kDingSound, false);
        carrier_ = i + 1;
        if (bobber_) bobber_->detach();
    }
}

// Opens the first listed door that is near and still closed; one door a key.
void Key::tryDoors() {
    for (Door* door : doors_) {
        if (!door || carrier_ == kUsed || door->isOpened()) continue;
        if (!door->isWithin(x, y, kDoorReach)) continue;
        if (g_sfx) g_sfx->play(this, kDoorSound, false);
        door->open();
        carrier_ = kUsed;
    }
}

void Key::update() {
    if (carrier_ > 0)
        followArm();
    else if (carrier_ == kFree)
        lookForArms();
    tryDoors();
    if (carrier_ == kUsed) {
        // Shrinks a pixel a frame and stays in the world at size 0 (never
        // below, whatever size it started at).
        if (height != 0.0f) height = std::max(0.0f, height - 1.0f);
        if (width != 0.0f) width = std::max(0.0f, width - 1.0f);
    }
    x += vx;
    y += vy;
    Object::update();
}
