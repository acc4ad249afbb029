#include "platform/plt_Clock.h"

#include <SDL.h>

#include <cmath>
#include <thread>

namespace plt {

int64_t SystemClock::counter() { return static_cast<int64_t>(SDL_GetPerformanceCounter()); }

int64_t SystemClock::frequency() const {
    return static_cast<int64_t>(SDL_GetPerformanceFrequency());
}

void SystemClock::sleepFor(double seconds) {
    // The kernel wakes us up to about a millisecond late, so sleep through all
    // but the last millisecond and only yield for the rest: the pacing stays
    // exact while an idle game uses almost no processor time.
    constexpr double kMargin = 0.001;
    if (seconds > kMargin) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds - kMargin));
    } else {
        std::this_thread::yield();
    }
}

void ManualClock::sleepFor(double seconds) { advanceSeconds(seconds); }

void ManualClock::advanceSeconds(double seconds) {
    if (seconds > 0.0) {
        now_ += static_cast<int64_t>(std::ceil(seconds * static_cast<double>(kFrequency)));
    }
}

} // namespace plt
