#pragma once
#include "_Physics/phy_Vector2D.h"

// A request to the hero: a type number (0 to 13) and a vector, raised by the
// input, the creatures and the tutorial. Without a vector, `v` is null.
//
//  0 hurt by something at v          7 shoot the selected arm
//  1 push by v                       8 reel the selected arm out
//  2 aim with offset v               9 reel the selected arm in
//  3 push left by v.x (0: 0.06)     10 reel toward the world point v
//  4 push right by v.x (0: 0.06)    11 retract the selected arm
//  5 push down by v.x               12 retract every arm that grips or flies
//  6 jump along v (y 0: (0, 10))    13 let go of the marked (or selected) arm
void RaisePlayerEvent(int type, const Vector2D* v);

// Whoever scripts the hero's lessons has a say over it while it exists: it
// may refuse requests, hide the aiming arrow, and it keeps the hero's last
// health point. Without a gate every request goes through.
class PlayerGate {
public:
    virtual ~PlayerGate() = default;
    // Asked before every request; may move the lesson on.
    virtual bool allows(int type) = 0;
    virtual bool arrowAllowed() const = 0;
    // A point the screen should show beside the hero (what a lesson asks him
    // to reach), or false for none.
    virtual bool sightPoint(Vector2D& /*point*/) const { return false; }
};
void SetPlayerGate(PlayerGate* gate);
PlayerGate* CurrentPlayerGate();

// Tests watch the requests through this: every raised event is shown to the
// observer first, whether or not a player exists to act on it.
using PlayerEventObserver = void (*)(int type, const Vector2D* v, void* context);
void SetPlayerEventObserver(PlayerEventObserver observer, void* context);

// Connects the physics library and the object base to the hero: effects are
// played by the sound bank, objects and the listener find the hero's centre
// through the player. (The body routes its own contacts.) Called at start-up.
void InstallPlayerHooks();
