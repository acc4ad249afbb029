#pragma once
#include "_GameEngine/game_Timer.h"

#include <string>

class Object;
class Text;

// The overlay of a running level, and the owner of the level clock: pausing
// and resuming the game goes through it.
class HUD final {
  public:
    static constexpr float kLongestTime = 5999.0f; // 99:59 is all the clock shows
    static constexpr const char* kControlsPicture = "_Assets/_art/art_controls.png";
    static constexpr int kControlsLayer = 70;
    static constexpr const char* kReplayLabel = "replay";

    static void create();
    static void destroy();

    // Makes the six texts and starts the clock.
    void start();
    void update();
    // Seconds on the clock, 0 while paused, at most 5999.
    float levelTime();
    void pause();
    void resume();
    void pauseClock() { clock_.pause(); }
    bool controlsVisible() const { return controlsVisible_; }
    void setControlsVisible(bool visible);
    // The gap to the best run's ghost at a door or key, seconds (negative:
    // ahead), shown for kGapPasses passes.
    void showGap(double seconds);
    static constexpr int kGapPasses = 300;
    const std::string& gapString() const { return gapString_; }

    // What the clock shows now ("mm:ss").
    const std::string& clockString() const { return clockString_; }
    const std::string& bestString() const { return bestString_; }
    Object* controlsPicture() const { return controlsPicture_; }
    Text* clockText() const { return clockTexts_[1]; }
    Text* replayText() const { return replayTexts_[1]; }

  private:
    HUD();
    ~HUD();
    void removeTexts();

    Timer clock_;
    Object* controlsPicture_ = nullptr; // the factory owns it
    bool controlsVisible_ = false;
    std::string clockString_ = "00:00";
    std::string bestString_ = "00:00";
    // Shadow first, then the text: clock, best time, label.
    Text* clockTexts_[2] = {};
    Text* bestTexts_[2] = {};
    Text* labelTexts_[2] = {};
    Text* replayTexts_[2] = {}; // only while a recorded run is played back
    Text* gapTexts_[2] = {};    // while a gap to the ghost shows
    std::string gapString_;
    int gapPassesLeft_ = 0;
};

extern HUD* g_hud;
