#include "_GameEngine/game_Ghost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A ghost whose every point moves 10 px right per sample (two passes), from
// x = 0 at the start to x = 1000 at sample 100.
plt::RunTrack straightRight() {
    plt::RunTrack t;
    t.every = 2;
    t.points = Ghost::kPoints;
    for (int s = 0; s <= 100; ++s)
        for (uint32_t p = 0; p < Ghost::kPoints; ++p) {
            t.xy.push_back(10.0f * static_cast<float>(s) + static_cast<float>(p));
            t.xy.push_back(50.0f);
        }
    return t;
}

TEST(GhostTest, ItFollowsTheTrackBetweenSamplesAndWaitsAtItsEnd) {
    Ghost g;
    ASSERT_TRUE(g.load(straightRight()));
    double gap = 0.0;
    const struct {
        uint64_t pass;
        float x;
    } cases[] = {{0, 0.0f}, {1, 5.0f}, {2, 10.0f}, {9, 45.0f}, {200, 1000.0f}, {5000, 1000.0f}};
    for (const auto& c : cases) {
        g.update(c.pass, nullptr, gap);
        EXPECT_FLOAT_EQ(g.outline()[0], c.x) << "pass " << c.pass;
        EXPECT_FLOAT_EQ(g.outline()[2], c.x + 1.0f) << "pass " << c.pass;
    }
}

TEST(GhostTest, TheGapAtADoorIsTheHerosLatenessInSeconds) {
    Ghost g;
    ASSERT_TRUE(g.load(straightRight()));
    // The ghost's centre comes within reach of x = 500 at x = 340: sample 34, pass 68.
    // A checkpoint it never comes by gives no gap.
    g.setCheckpoints({Vector2D(500.0f, 50.0f), Vector2D(500.0f, 5000.0f)});
    double gap = 0.0;
    struct Case {
        uint64_t pass;
        float heroX;
        bool told;
        double gap;
    };
    const Case cases[] = {
        {60, 300.0f, false, 0.0}, // not there yet
        {81, 345.0f, false, 0.0}, // there, but not on a sampled pass
        {82, 345.0f, true, 0.14}, // 14 passes behind the ghost
        {84, 350.0f, false, 0.0}, // told once only
    };
    for (const Case& c : cases) {
        const Vector2D hero(c.heroX, 50.0f);
        EXPECT_EQ(g.update(c.pass, &hero, gap), c.told) << "pass " << c.pass;
        if (c.told) {
            EXPECT_NEAR(gap, c.gap, 1e-9);
        }
    }
    Ghost ahead;
    ASSERT_TRUE(ahead.load(straightRight()));
    ahead.setCheckpoints({Vector2D(500.0f, 50.0f)});
    const Vector2D hero(400.0f, 50.0f);
    ASSERT_TRUE(ahead.update(40, &hero, gap));
    EXPECT_NEAR(gap, -0.28, 1e-9);
}

TEST(GhostTest, OnlyTracksOfTheHerosOutlineAreTaken) {
    plt::RunTrack t = straightRight();
    Ghost g;
    t.points = 5;
    EXPECT_FALSE(g.load(t));
    EXPECT_FALSE(g.load(plt::RunTrack{}));
}

} // namespace
