#pragma once
#include <string>

// The level being played: 1, 2, 3, or 4 for the tutorial. Set by the level
// builders; read when the hero reaches the goal.
extern int g_currentLevel;

// Lets the program that runs the game (the real game or the headless runner)
// watch it between passes.
class FrameObserver {
  public:
    virtual ~FrameObserver() = default;
    // Called once the game is set up (framesDone = 0) and after every drawn
    // frame. Returning false ends the run with `exitCode`.
    virtual bool onFrameBoundary(long framesDone, int& exitCode) = 0;
    // Called after every update pass. With a clock that keeps up (the
    // runner's) each frame has exactly one; a late frame is preceded by the
    // updates that fell due while it was drawn.
    virtual void onUpdate() {}
};

struct GameOptions {
    unsigned seed = 0;
    FrameObserver* observer = nullptr;
    // The title of a start-up failure's message box and its stderr prefix.
    const char* title = "Gloamby";
};

// Sets the game up, runs the main loop until the window is closed (or the
// observer stops it) and tears everything down. Returns the exit code; 1
// when start-up failed, after saying why (plt::reportFatal).
int RunGame(const GameOptions& options);

// Makes every singleton. Returns what the game cannot run without and
// could not load (the textures, the button layout, a damaged effect), one
// line each; empty when start-up succeeded.
std::string InitGame();
void UpdateFrame();
// The steps of a pass that follow the menus' while a level runs: the HUD and
// the level itself.
void UpdateLevelTail();
void RenderFrameOrClear();
void ShutdownGame();
