#include "_GameEngine/game_FramePacer.h"

#include <algorithm>
#include <cassert>

FramePacer::FramePacer(int64_t frequency, int64_t now)
    : period_(std::max<int64_t>(1, frequency / kUpdatesPerSecond)), next_(now + period_) {
    assert(frequency >= kUpdatesPerSecond && "a clock too coarse to pace 100 updates a second");
}

int FramePacer::takeDue(int64_t now) {
    if (now < next_) return 0;
    // Updates at next, next + p, ... up to now: 1 + (now - next) / p of them.
    const int64_t due = 1 + (now - next_) / period_;
    if (due <= kMaxUpdatesPerFrame) {
        next_ += due * period_;
        return static_cast<int>(due);
    }
    // Too far behind: run the most a frame may, and let the rest go.
    next_ = now + period_;
    return kMaxUpdatesPerFrame;
}
