/*
 * Turns numbered hero requests into calls on the player, and links the sound and object code to
 * it. A raised request is shown to the observer, dropped when there is no player, put to the gate
 * if one is set, and then carried out on the hero or its soft body. The hooks look up g_player at
 * each call, so a new player needs no new installation.
 */
#include "_GameEngine/game_PlayerProc.h"

#include "_GameEngine/game_Player.h"
#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_Menus.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_Hooks.h"
#include "_Physics/phy_StarFish.h"
#include "_Sound/snd_SFX.h"

#include <optional>

namespace {

PlayerEventObserver g_eventObserver = nullptr;
void* g_eventObserverContext = nullptr;
PlayerGate* g_playerGate = nullptr;

constexpr float kDefaultPush = 0.06f;
constexpr float kDefaultJumpY = 10.0f;
constexpr int kPlayingState = 8;

// A push strength of 0 stands for the usual steering push.
float strengthOr(const Vector2D& v, float fallback) { return v.getX() == 0.0f ? fallback : v.getX(); }

// Only an attached arm reels; in any other state the request does nothing.
void reelSelected(Player& p, bool out) {
    Arm& arm = p.body().arm(p.getSelectedArm());
    if (arm.state() != Arm::kAttached) return;
    arm.setReelSpeed(1.0f);
    if (out) {
        arm.reelOut();
    } else {
        arm.reelIn();
    }
}

void act(Player& p, int type, const Vector2D& v) {
    StarFish& body = p.body();
    switch (type) {
    case 0: p.hurt(v); break;
    case 1: body.pushAll(v); break;
    case 2: p.aim(v); break;
    // The type gives the direction, so v.x is a strength: 0.1 pushes by (-0.1, 0) here and by
    // (0.1, 0) for type 4.
    case 3: body.pushAll(Vector2D(-strengthOr(v, kDefaultPush), 0.0f)); break;
    case 4: body.pushAll(Vector2D(strengthOr(v, kDefaultPush), 0.0f)); break;
    case 5: body.pushAll(Vector2D(0.0f, -v.getX())); break;
    // A zero y replaces the whole vector, x included: (4, 0) jumps along (0, 10).
    case 6: body.jump(v.getY() == 0.0f ? Vector2D(0.0f, kDefaultJumpY) : v); break;
    case 7: p.shoot(); break;
    case 8: reelSelected(p, true); break;
    case 9: reelSelected(p, false); break;
    case 10: p.reelToward(v); break;
    case 11: body.retractArm(p.getSelectedArm()); break;
    case 12: p.retractAll(); break;
    case 13: p.letGo(); break;
    default: break;
    }
}

void playEffect(void*, const char* key) {
    if (g_sfx && key) g_sfx->play(nullptr, key);
}

bool locateHero(Vector2D& centre) {
    if (!g_player) return false;
    centre = g_player->centre();
    return true;
}

} // namespace

void SetPlayerEventObserver(PlayerEventObserver observer, void* context) {
    g_eventObserver = observer;
    g_eventObserverContext = context;
}

void SetPlayerGate(PlayerGate* gate) { g_playerGate = gate; }
PlayerGate* CurrentPlayerGate() { return g_playerGate; }

void RaisePlayerEvent(int type, const Vector2D* v) {
    if (g_eventObserver) g_eventObserver(type, v, g_eventObserverContext);
    if (!g_player) return;
    // Asking may move a lesson on, so the gate is asked once per request, and only when a hero can
    // act.
    if (g_playerGate && !g_playerGate->allows(type)) return;
    act(*g_player, type, v ? *v : Vector2D());
}

void InstallPlayerHooks() {
    phy::setPlayEffectHook(playEffect);
    Object::setHeroLocator(locateHero);
    // The listener's callback is set only if the sound bank exists by now; playEffect tests for it
    // at each sound.
    if (g_sfx) {
        g_sfx->setHeroCentreFn([]() -> std::optional<SoundPoint> {
            if (!g_player || CurrentGameState() != kPlayingState) return std::nullopt;
            return SoundPoint{g_player->centreX(), g_player->centreY()};
        });
    }
}
