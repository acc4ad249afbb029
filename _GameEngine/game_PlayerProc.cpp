#include "_GameEngine/game_PlayerProc.h"

namespace {
PlayerEventObserver g_eventObserver = nullptr;
void* g_eventObserverContext = nullptr;
} // namespace

void SetPlayerEventObserver(PlayerEventObserver observer, void* context) {
    g_eventObserver = observer;
    g_eventObserverContext = context;
}

void RaisePlayerEvent(int type, const Vector2D* v) {
    if (g_eventObserver) g_eventObserver(type, v, g_eventObserverContext);
    // The hero acts on the request once the player exists.
}
