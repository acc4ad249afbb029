#include "_GameEngine/game_FramePacer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

constexpr int64_t kMicro = 1'000'000; // the runner's clock: microsecond ticks

// Frames drawn one after another: each reading is when the loop next looks
// at the clock, in milliseconds after the start; the updates it then runs.
struct PaceCase {
    const char* name;
    std::vector<int64_t> readingsMs;
    std::vector<int> due;
};

void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class FramePacerTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, RunsTheUpdatesThatFellDue) {
    const PaceCase& c = GetParam();
    const int64_t start = 7 * kMicro; // the counter never starts at zero
    FramePacer pacer(kMicro, start);
    std::vector<int> due;
    for (const int64_t ms : c.readingsMs)
        due.push_back(pacer.takeDue(start + ms * 1000));
    EXPECT_EQ(due, c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacerTest,
    ::testing::Values(
        PaceCase{"drawing keeps up: one update every 10 ms", {10, 20, 30, 40}, {1, 1, 1, 1}},
        PaceCase{"too early: nothing, and nothing counted", {9, 10, 19, 20}, {0, 1, 0, 1}},
        PaceCase{"a 35 ms frame is followed by three", {10, 20, 55, 60, 70}, {1, 1, 3, 1, 1}},
        PaceCase{"30 ms frames: three a frame, 100 a second",
                 {30, 60, 90, 120, 150, 180, 210, 240, 270, 300},
                 {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        PaceCase{"17 ms frames keep the fraction", {17, 34, 51, 68, 85, 102}, {1, 2, 2, 1, 2, 2}},
        PaceCase{"exactly five due", {50, 60}, {5, 1}},
        // The backlog beyond five is dropped: the next update is a period on.
        PaceCase{"a frame of 200 ms runs five and lets the rest go",
                 {10, 210, 215, 220, 230},
                 {1, 5, 0, 1, 1}}));

TEST(FramePacerClockTest, PeriodIsAHundredthOfASecondOfTheClock) {
    for (const int64_t frequency :
         {int64_t{1000}, kMicro, int64_t{3'579'545}, int64_t{1'000'000'000}}) {
        FramePacer pacer(frequency, 0);
        EXPECT_EQ(pacer.period(), frequency / 100);
        EXPECT_EQ(pacer.ticksUntilDue(0), frequency / 100);
        EXPECT_EQ(pacer.takeDue(pacer.period() - 1), 0);
        EXPECT_EQ(pacer.takeDue(pacer.period()), 1);
        EXPECT_EQ(pacer.ticksUntilDue(pacer.period()), pacer.period());
        // A second of 40 ms frames: 100 updates, whatever the clock.
        FramePacer slow(frequency, 0);
        int updates = 0;
        for (int64_t k = 1; k <= 25; ++k)
            updates += slow.takeDue(k * frequency / 25);
        EXPECT_EQ(updates, 100) << frequency;
    }
}

} // namespace
