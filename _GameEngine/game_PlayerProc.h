#pragma once
#include "_Physics/phy_Vector2D.h"

// A request to the hero: a type number (0 to 13) and a vector, raised by the
// input, the creatures and the tutorial. Without a vector, `v` is null.
void RaisePlayerEvent(int type, const Vector2D* v);

// Tests watch the requests through this: every raised event is shown to the
// observer first, whether or not a player exists to act on it.
using PlayerEventObserver = void (*)(int type, const Vector2D* v, void* context);
void SetPlayerEventObserver(PlayerEventObserver observer, void* context);
