#pragma once
#include "_GameEngine/game_Timer.h"

// The overlay of a running level, and the owner of the level clock: pausing
// and resuming the game goes through it.
class HUD final {
public:
    static void create();
    static void destroy();

    void start();
    void update();
    float levelTime();
    void pause();
    void resume();
    void pauseClock() { clock_.pause(); }
    bool controlsVisible() const { return controlsVisible_; }
    void setControlsVisible(bool visible) { controlsVisible_ = visible; }

private:
    HUD() = default;
    Timer clock_;
    bool controlsVisible_ = false;
};

extern HUD* g_hud;
