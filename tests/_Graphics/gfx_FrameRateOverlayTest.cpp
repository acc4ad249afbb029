/*
 * Feeds made-up clock times to the frame rate counter and checks the figures it shows. Passes are
 * counted with passDone, and frameDrawn closes a frame at a time in seconds. Once a whole second
 * has gone by, the pass count and the longest gap can be read.
 */
#include "_Graphics/gfx_FrameRateOverlay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Frames drawn at the given gaps (ms), one pass each unless a gap is negative:
// -N is N passes run in the frame before.
struct Case {
    const char* what;
    std::vector<double> gapsMs;
    int passesPerSecond;
    double worstMs;
};

TEST(FrameRateOverlay, ShowsTheLastWholeSecondsPassesAndWorstFrame) {
    auto steady = [](int n, double gap) { return std::vector<double>(size_t(n), gap); };
    std::vector<Case> runs;
    runs.push_back({"100 frames of 10 ms", steady(100, 10.0), 100, 10.0});
    std::vector<double> hitch = steady(95, 10.0);
    // 94 gaps of 10 ms and one of 60 ms still fill exactly one second, with 95 passes.
    hitch[40] = 60.0;
    runs.push_back({"one slow frame", hitch, 95, 60.0});
    runs.push_back({"60 frames a second", steady(60, 1000.0 / 60.0), 60, 1000.0 / 60.0});
    for (const Case& r : runs) {
        FrameRateOverlay o;
        double now = 100.0;
        // This first call only gives the starting time, so n gaps yield n passes.
        o.frameDrawn(now);
        for (double gap : r.gapsMs) {
            o.passDone();
            now += gap / 1000.0;
            o.frameDrawn(now);
        }
        EXPECT_EQ(o.passesPerSecond(), r.passesPerSecond) << r.what;
        EXPECT_NEAR(o.worstFrameMs(), r.worstMs, 1e-6) << r.what;
    }
}

TEST(FrameRateOverlay, SeveralPassesPerFrameCountAsPassesAndTheCaptionSaysBoth) {
    FrameRateOverlay o;
    double now = 5.0;
    o.frameDrawn(now);
    EXPECT_EQ(o.passesPerSecond(), 0) << "nothing shown before a whole second";
    for (int f = 0; f < 40; ++f) {
        for (int p = 0; p < 5; ++p)
            o.passDone();
        // 40 frames of 25 ms make one second, and 40 times 5 passes make 200.
        now += 0.025;
        o.frameDrawn(now);
    }
    EXPECT_EQ(o.passesPerSecond(), 200);
    EXPECT_NEAR(o.worstFrameMs(), 25.0, 1e-6);
    EXPECT_EQ(o.caption(), "200 passes/s  worst frame 25.0 ms");
    EXPECT_FALSE(o.visible()) << "without a text engine nothing is shown";
    o.toggle();
    EXPECT_FALSE(o.visible());
}

} // namespace
