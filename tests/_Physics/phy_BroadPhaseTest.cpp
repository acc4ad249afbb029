#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "_Physics/phy_BroadPhase.h"
#include "_Physics/phy_Line.h"

namespace {

using Box = Line::SweptBox;
using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The impact search without a broad phase: every pair i < j in turn.
Pairs everyPairInTurn(const std::vector<Line*>& lines, const std::vector<Box>& boxes) {
    Pairs pairs;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = i + 1; j < lines.size(); ++j) {
            const Line& a = *lines[i];
            const Line& b = *lines[j];
            if (!BroadPhase::mayMeet(a.getOwner(), a.getKind(), b.getOwner(), b.getKind()))
                continue;
            if (!boxes[i].overlaps(boxes[j])) continue;
            pairs.emplace_back(static_cast<uint32_t>(i), static_cast<uint32_t>(j));
        }
    }
    return pairs;
}

Pairs unpack(const std::vector<uint64_t>& packed) {
    Pairs pairs;
    for (const uint64_t p : packed)
        pairs.emplace_back(BroadPhase::first(p), BroadPhase::second(p));
    return pairs;
}

// Lines without ends: the broad phase reads only their owner and kind.
struct LineSet {
    std::deque<Line> lines;
    std::vector<Line*> table;
    void add(int owner, int kind) {
        Line& l = lines.emplace_back();
        l.setOwner(owner);
        l.setKind(kind);
        table.push_back(&l);
    }
};

// Hand-made boxes whose pairs are known; every line is checked against the
// double loop as well.
struct EdgeCase {
    const char* name;
    std::vector<int> owners;
    std::vector<int> kinds;
    std::vector<Box> boxes;
    Pairs expected;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class BroadPhaseEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(BroadPhaseEdgeTest, FindsExactlyThePairsOfTheDoubleLoop) {
    const EdgeCase& c = GetParam();
    LineSet set;
    for (size_t k = 0; k < c.owners.size(); ++k)
        set.add(c.owners[k], c.kinds[k]);
    BroadPhase fresh;
    EXPECT_EQ(unpack(fresh.findPairs(set.table, c.boxes)), c.expected);
    EXPECT_EQ(c.expected, everyPairInTurn(set.table, c.boxes));
    // The same boxes after an order kept from a mirror image of them: the
    // insertion sort has every line to move.
    std::vector<Box> mirrored;
    for (const Box& b : c.boxes)
        mirrored.push_back({-b.maxX, -b.minX, b.minY, b.maxY});
    BroadPhase kept;
    kept.findPairs(set.table, mirrored);
    EXPECT_EQ(unpack(kept.findPairs(set.table, c.boxes)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BroadPhaseEdgeTest,
    ::testing::Values(
        EdgeCase{"touching edges count as overlapping",
                 {-1, -2, 0},
                 {1, 0, 0},
                 {{0, 1, 0, 1}, {1, 2, 1, 2}, {2, 3, 0, 1}},
                 {{0, 1}, {1, 2}}},
        // An owner below -2 is not used by the game; it meets every other owner.
        EdgeCase{"lines of an unknown negative owner",
                 {-3, -1, -2, 0, 1, -4, -3},
                 {0, 1, 0, 0, 2, 2, 2},
                 {{0, 9, 0, 9},
                  {0, 9, 0, 9},
                  {0, 9, 0, 9},
                  {0, 9, 0, 9},
                  {0, 9, 0, 9},
                  {0, 9, 0, 9},
                  {0, 9, 0, 9}},
                 {{0, 1},
                  {0, 2},
                  {0, 3},
                  {0, 4},
                  {0, 5},
                  {1, 2},
                  {1, 5},
                  {1, 6},
                  {2, 3},
                  {2, 4},
                  {2, 5},
                  {2, 6},
                  {3, 4},
                  {3, 5},
                  {3, 6}}},
        EdgeCase{"a hair apart along x or y",
                 {-1, -2, -2},
                 {1, 0, 0},
                 {{0, 1, 0, 1}, {std::nextafter(1.0f, 2.0f), 2, 0, 1}, {0, 1, -2, -0.0001f}},
                 {}},
        EdgeCase{
            "level lines and game objects, one body, two outlines: never",
            {-1, -1, 3, 3, 4, 5},
            {1, 1, 0, 0, 2, 2},
            {{0, 9, 0, 9}, {0, 9, 0, 9}, {0, 9, 0, 9}, {0, 9, 0, 9}, {0, 9, 0, 9}, {0, 9, 0, 9}},
            {{2, 4}, {2, 5}, {3, 4}, {3, 5}}},
        EdgeCase{"arms meet level lines, bodies and outlines, not each other",
                 {-2, -1, 0, 1, -2},
                 {0, 1, 0, 2, 0},
                 {{0, 9, 0, 9}, {0, 9, 0, 9}, {0, 9, 0, 9}, {0, 9, 0, 9}, {0, 9, 0, 9}},
                 {{0, 1}, {0, 2}, {0, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}},
        EdgeCase{"the same left edge",
                 {-1, -2, -1, -2},
                 {1, 0, 1, 0},
                 {{4, 5, 0, 1}, {4, 4, 0, 1}, {4, 9, 0, 1}, {4, 6, 1, 3}},
                 {{0, 1}, {0, 3}, {1, 2}, {2, 3}}},
        // Every comparison with NaN is false: a NaN left edge reads as -infinity,
        // a NaN right edge as +infinity, a NaN on y leaves y overlapping.
        EdgeCase{"NaN edges",
                 {-2, -1, -1, -1, -2, -1},
                 {0, 1, 1, 1, 0, 1},
                 {{kNaN, kNaN, kNaN, kNaN},
                  {-1e9f, -1e9f, 0, 1},
                  {1e9f, 1e9f, 0, 1},
                  {0, 1, 5, 6},
                  {kNaN, -5e8f, kNaN, 0.5f},
                  {-6e8f, kNaN, 0, 1}},
                 {{0, 1}, {0, 2}, {0, 3}, {0, 5}, {1, 4}, {4, 5}}},
        EdgeCase{"a NaN box listed after a line that closed the level line before it",
                 {-1, 0, -2},
                 {1, 0, 0},
                 {{0, 1, 0, 1}, {5, 6, 0, 1}, {kNaN, kNaN, kNaN, kNaN}},
                 {{0, 2}, {1, 2}}},
        // An inside-out x range [5, 3] overlaps [lo, hi] when lo <= 3 and hi >= 5.
        EdgeCase{"infinite and inside-out boxes",
                 {-2, -1, -1, -2},
                 {0, 1, 1, 0},
                 {{-kInf, kInf, 0, 0}, {5, 3, -1, 1}, {kInf, kInf, 0, 0}, {2, 6, 0, 0}},
                 {{0, 1}, {0, 2}, {1, 3}}}));

// Many lines of every kind drifting over a field for many calls, with now and
// then a jump across it: the order kept from the last call is out of date in
// every way a step can leave it.
struct DriftCase {
    unsigned seed;
    int lines;
    float field;    // lines lie within [0, field) on both axes
    float reach;    // largest box size
    float jumpOdds; // share of lines that jump somewhere else each call
};

void PrintTo(const DriftCase& c, std::ostream* os) {
    *os << c.lines << " lines in " << c.field << " (seed " << c.seed << ")";
}

class BroadPhaseDriftTest : public ::testing::TestWithParam<DriftCase> {};

TEST_P(BroadPhaseDriftTest, EveryCallMatchesTheDoubleLoop) {
    const DriftCase c = GetParam();
    std::mt19937 random(c.seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int owners[] = {-1, -1, -1, -2, 0, 1, 2, -3};
    LineSet set;
    std::vector<Box> boxes;
    for (int k = 0; k < c.lines; ++k) {
        const int owner = owners[random() % 8];
        set.add(owner, owner == -1 ? 1 : static_cast<int>(random() % 3));
        const float x = unit(random) * c.field;
        const float y = unit(random) * c.field;
        // Whole numbers: touching edges are common.
        boxes.push_back({std::floor(x), std::floor(x + unit(random) * c.reach), std::floor(y),
                         std::floor(y + unit(random) * c.reach)});
    }
    BroadPhase broad;
    size_t found = 0;
    for (int call = 0; call < 30; ++call) {
        if (call == 20) broad.reset();
        ASSERT_EQ(unpack(broad.findPairs(set.table, boxes)), everyPairInTurn(set.table, boxes))
            << "call " << call;
        found += everyPairInTurn(set.table, boxes).size();
        for (Box& b : boxes) {
            const float dx = unit(random) < c.jumpOdds ? (unit(random) - 0.5f) * c.field
                                                       : std::floor((unit(random) - 0.5f) * 6.0f);
            b.minX += dx;
            b.maxX += dx;
        }
    }
    EXPECT_GT(found, 0u) << "a scene without pairs shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, BroadPhaseDriftTest,
                         ::testing::Values(DriftCase{1, 6, 10.0f, 8.0f, 0.0f},
                                           DriftCase{2, 60, 100.0f, 20.0f, 0.05f},
                                           DriftCase{3, 400, 800.0f, 40.0f, 0.02f},
                                           DriftCase{4, 300, 60.0f, 30.0f, 0.3f},
                                           DriftCase{5, 250, 2000.0f, 400.0f, 0.0f}));

// The active set may shrink or grow between calls (a body removed, a rebuild).
TEST(BroadPhaseTest, FollowsTheLinesWhenTheirNumberChanges) {
    LineSet set;
    std::vector<Box> boxes;
    for (int k = 0; k < 40; ++k) {
        set.add(k % 2 == 0 ? -1 : -2, 0);
        boxes.push_back({static_cast<float>(k), static_cast<float>(k + 3), 0, 1});
    }
    BroadPhase broad;
    for (const size_t n : {40u, 25u, 25u, 39u, 1u, 0u, 40u}) {
        const std::vector<Line*> lines(set.table.begin(), set.table.begin() + n);
        const std::vector<Box> some(boxes.begin(), boxes.begin() + n);
        EXPECT_EQ(unpack(broad.findPairs(lines, some)), everyPairInTurn(lines, some)) << n;
    }
}

} // namespace
