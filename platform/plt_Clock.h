#pragma once
#include <cstdint>

namespace plt {

// The game's one source of time: a monotonic tick counter and its rate, as a
// high-resolution performance counter gives them.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t counter() = 0;
    virtual int64_t frequency() const = 0;
    // Waits about `seconds`; the main loop calls it when no pass is due yet.
    virtual void sleepFor(double seconds) = 0;
    // The game is about to run an update pass. A clock that gives one reading
    // a pass (a recorded run's) takes it here.
    virtual void passBegins() {}
};

// The machine's performance counter.
class SystemClock final : public Clock {
public:
    int64_t counter() override;
    int64_t frequency() const override;
    void sleepFor(double seconds) override;
};

// A clock that moves only when told to. Sleeping advances it by exactly the
// time asked for, so a loop that paces itself on it runs at full speed and
// sees the same readings on every run.
class ManualClock final : public Clock {
public:
    static constexpr int64_t kFrequency = 1'000'000; // microsecond ticks

    int64_t counter() override { return now_; }
    int64_t frequency() const override { return kFrequency; }
    void sleepFor(double seconds) override;
    void advance(int64_t ticks) { now_ += ticks; }
    void advanceSeconds(double seconds);

private:
    int64_t now_ = 0;
};

} // namespace plt
