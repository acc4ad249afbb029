#pragma once

#include <cstdint>

// The schedule of update passes: 100 a second of real time, whatever the
// drawing costs. Update k is due at start + k periods; a drawn frame is
// preceded by every update that fell due while the last one was drawn, at
// most kMaxUpdatesPerFrame of them. Past that the backlog is dropped and the
// game slows down rather than spend ever longer catching up.
class FramePacer final {
  public:
    static constexpr int kUpdatesPerSecond = 100;
    static constexpr int kMaxUpdatesPerFrame = 5;

    // frequency: clock ticks a second; now: the reading the schedule starts at
    // (the first update is due one period later).
    FramePacer(int64_t frequency, int64_t now);

    // The updates due at `now` (0 when none), counted as run.
    int takeDue(int64_t now);
    // Ticks from `now` until the next update is due (0 when one is).
    int64_t ticksUntilDue(int64_t now) const { return now < next_ ? next_ - now : 0; }
    int64_t period() const { return period_; }

  private:
    int64_t period_;
    int64_t next_; // when the next update is due
};
