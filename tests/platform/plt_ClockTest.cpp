#include "platform/plt_Clock.h"

#include <gtest/gtest.h>

TEST(ManualClock, SleepingAdvancesByExactlyTheTimeAsked) {
    plt::ManualClock clock;
    EXPECT_EQ(clock.counter(), 0);
    clock.sleepFor(0.010);
    EXPECT_EQ(clock.counter(), 10'000);
    clock.advance(5);
    clock.sleepFor(0.0);
    EXPECT_EQ(clock.counter(), 10'005);
}
