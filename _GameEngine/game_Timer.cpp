#include "_GameEngine/game_Timer.h"

#include "platform/plt_Clock.h"
#include "platform/plt_Services.h"

Timer::Timer() {
    frequency_ = plt::services().clock->frequency();
    if (frequency_ != 0) {
        frameMark_ = freshReading();
        valid_ = true;
    }
}

int64_t Timer::freshReading() {
    reading_ = plt::services().clock->counter();
    return reading_;
}

// Differences are taken in whole ticks and only then turned into seconds, so
// no precision is lost however long the game has run.
double Timer::toSeconds(int64_t ticks) const {
    return static_cast<double>(ticks) / static_cast<double>(frequency_);
}

void Timer::start() {
    frameMark_ = freshReading();
    start_ = frameMark_;
}

void Timer::restart() {
    start();
    paused_ = false;
}

// The pause begins at the last reading taken, not now: whatever passed since
// that reading already counts as paused.
void Timer::pause() {
    paused_ = true;
    pauseStart_ = reading_;
}

void Timer::resume() {
    paused_ = false;
    freshReading();
    pausedTotal_ += reading_ - pauseStart_;
}

double Timer::getElapsed() {
    if (paused_) return 0.0;
    freshReading();
    return toSeconds(reading_ - start_ - pausedTotal_);
}

double Timer::getElapsedHeld() {
    if (!paused_) freshReading();
    return toSeconds(reading_ - start_ - pausedTotal_);
}

double Timer::sinceFrame() {
    freshReading();
    return toSeconds(reading_ - frameMark_);
}

void Timer::markFrame() { frameMark_ = freshReading(); }
