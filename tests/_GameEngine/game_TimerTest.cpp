/*
 * Pins down how Timer counts pauses, using a manual clock so that the expected seconds can be
 * worked out by hand.
 */
#include "_GameEngine/game_Timer.h"

#include "platform/plt_Clock.h"
#include "platform/plt_Services.h"

#include <gtest/gtest.h>

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = plt::services().clock;
        plt::services().clock = &clock;
        clock.advanceSeconds(100.0); // the counter never starts at zero
    }
    void TearDown() override { plt::services().clock = saved_; }

    plt::ManualClock clock;
    plt::Clock* saved_ = nullptr;
};

TEST_F(TimerTest, ElapsedCountsFromCounterZeroUntilStarted) {
    Timer t;
    clock.advanceSeconds(1.0);
    EXPECT_DOUBLE_EQ(t.sinceFrame(), 1.0);
    // Without start() the reading is the raw counter: 100 from SetUp plus 1.
    EXPECT_DOUBLE_EQ(t.getElapsed(), 101.0);
    t.start();
    clock.advanceSeconds(0.5);
    EXPECT_DOUBLE_EQ(t.getElapsed(), 0.5);
}

TEST_F(TimerTest, PausedReadsZeroButHeldKeepsTheLastReading) {
    Timer t;
    t.restart();
    clock.advanceSeconds(3.0);
    EXPECT_DOUBLE_EQ(t.getElapsed(), 3.0);
    t.pause();
    clock.advanceSeconds(2.0);
    EXPECT_DOUBLE_EQ(t.getElapsed(), 0.0);
    EXPECT_DOUBLE_EQ(t.getElapsedHeld(), 3.0);
    t.resume();
    clock.advanceSeconds(1.0);
    // Since restart() the clock moved 3 + 2 + 1 = 6 s, less 2 paused.
    EXPECT_DOUBLE_EQ(t.getElapsed(), 4.0) << "the 2 s pause does not count";
}

TEST_F(TimerTest, PauseStartsAtTheLastReadingNotAtTheCall) {
    Timer t;
    t.restart();
    clock.advanceSeconds(1.0);
    EXPECT_DOUBLE_EQ(t.getElapsed(), 1.0);
    clock.advanceSeconds(0.25); // unread time before the pause counts as paused
    t.pause();
    clock.advanceSeconds(2.0);
    t.resume();
    // The clock moved 3.25 s, but the pause runs from the reading at 1.0, so 2.25 s come off.
    EXPECT_DOUBLE_EQ(t.getElapsed(), 1.0);
}

TEST_F(TimerTest, RestartKeepsPausesTakenBefore) {
    Timer t;
    t.restart();
    t.getElapsed();
    t.pause();
    clock.advanceSeconds(2.0);
    t.resume();
    t.restart();
    clock.advanceSeconds(5.0);
    // restart() does not clear the 2 s paused before it: 5 - 2 = 3.
    EXPECT_DOUBLE_EQ(t.getElapsed(), 3.0);
}

} // namespace
