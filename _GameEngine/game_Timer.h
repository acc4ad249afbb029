#pragma once
#include <cstdint>

// Stopwatch over the platform's high-resolution counter: seconds since start,
// less the time spent paused, and separately the time since the frame mark.
class Timer {
public:
    Timer();

    void start();
    void restart();
    void pause();
    void resume();

    double getElapsed();
    double getElapsedHeld();
    double sinceFrame();
    void markFrame();

    bool isPaused() const { return paused_; }
    bool isValid() const { return valid_; }

private:
    int64_t freshReading();
    double toSeconds(int64_t ticks) const;

    bool valid_ = false;
    bool paused_ = false;
    int64_t frequency_ = 0;
    int64_t reading_ = 0;
    int64_t start_ = 0;
    int64_t frameMark_ = 0;
    int64_t pauseStart_ = 0;
    int64_t pausedTotal_ = 0;
};
