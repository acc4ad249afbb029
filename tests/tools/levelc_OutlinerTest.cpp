#include "tools/levelc/levelc_Outliner.h"

#include "tests/tools/levelc_TestGrids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using levelc::Grid;
using levelc::Outliner;
using levelc_test::makeGrid;
using levelc_test::solidAt;

namespace {

struct Normal {
    double x;
    double y;
};

// The front of a line from a to b: n = (d.y, -d.x) / |d|.
Normal normalOf(const LevelLineRecord& l) {
    const double dx = double(l.x2) - l.x1, dy = double(l.y2) - l.y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    return {dy / length, -dx / length};
}

// Every line has water just in front of it and rock just behind it, half a
// pixel away, at points along its length chosen never to fall on a cell
// corner (where a slope's tip would make the sample ambiguous).
void expectEveryLineFacesWater(const Grid& grid, const std::vector<LevelLineRecord>& lines) {
    ASSERT_FALSE(lines.empty());
    for (const LevelLineRecord& l : lines) {
        const Normal n = normalOf(l);
        for (double t : {0.13, 0.47, 0.81}) {
            const double x = l.x1 + (l.x2 - l.x1) * t, y = l.y1 + (l.y2 - l.y1) * t;
            EXPECT_FALSE(solidAt(grid, x + 0.5 * n.x, y + 0.5 * n.y))
                << "front of " << l.x1 << "," << l.y1 << " -> " << l.x2 << "," << l.y2;
            EXPECT_TRUE(solidAt(grid, x - 0.5 * n.x, y - 0.5 * n.y))
                << "back of " << l.x1 << "," << l.y1 << " -> " << l.x2 << "," << l.y2;
        }
    }
}

bool onSomeLine(const std::vector<LevelLineRecord>& lines, double x, double y) {
    for (const LevelLineRecord& l : lines) {
        const double dx = double(l.x2) - l.x1, dy = double(l.y2) - l.y1;
        const double cross = dx * (y - l.y1) - dy * (x - l.x1);
        const double along = (dx * (x - l.x1) + dy * (y - l.y1)) / (dx * dx + dy * dy);
        if (std::abs(cross) < 1e-6 && along >= 0.0 && along <= 1.0) return true;
    }
    return false;
}

// Every place where rock meets water is on a line: the middle of every cell
// side with rock on one side and water on the other, sampled half a pixel in.
void expectOutlineIsClosed(const Grid& grid, const std::vector<LevelLineRecord>& lines) {
    const double cell = 65.0;
    for (int row = 0; row <= grid.rows(); ++row)
        for (int column = 0; column <= grid.columns(); ++column) {
            const double x = column * cell, y = (grid.rows() - row) * cell;
            // Vertical side at x, middle height of row `row`; horizontal side at y.
            const double midY = y - cell / 2, midX = x + cell / 2;
            if (row < grid.rows() && solidAt(grid, x - 0.5, midY) != solidAt(grid, x + 0.5, midY)) {
                EXPECT_TRUE(onSomeLine(lines, x, midY)) << "vertical side at " << x << "," << midY;
            }
            if (column < grid.columns() &&
                solidAt(grid, midX, y - 0.5) != solidAt(grid, midX, y + 0.5)) {
                EXPECT_TRUE(onSomeLine(lines, midX, y))
                    << "horizontal side at " << midX << "," << y;
            }
        }
}

// No two lines could be one: same direction, end of one at the start of the other.
void expectRunsMerged(const std::vector<LevelLineRecord>& lines) {
    for (const LevelLineRecord& a : lines)
        for (const LevelLineRecord& b : lines) {
            if (a.x2 != b.x1 || a.y2 != b.y1) continue;
            const int64_t cross =
                int64_t(a.x2 - a.x1) * (b.y2 - b.y1) - int64_t(a.y2 - a.y1) * (b.x2 - b.x1);
            EXPECT_NE(cross, 0) << "unmerged run at " << a.x2 << "," << a.y2;
        }
}

// A reproducible grid of every cell kind, with water weighted up.
Grid scrambledGrid(int columns, int rows, uint32_t seed) {
    const std::string kinds = "....####/\\7Fs";
    std::vector<std::string> text(size_t(rows), std::string(size_t(columns), '.'));
    for (auto& line : text)
        for (char& c : line) {
            seed = seed * 1664525u + 1013904223u;
            c = kinds[(seed >> 16) % kinds.size()];
        }
    return makeGrid(text);
}

} // namespace

TEST(Outliner, LoneBlockInWaterIsASquareFacingOutAndAClosedBoxFacingIn) {
    const Grid grid = makeGrid({"...", ".#.", "..."});
    const std::vector<LevelLineRecord> lines = Outliner::trace(grid);
    // The block's four sides, plus the grid border: outside the grid is rock.
    ASSERT_EQ(lines.size(), 8u);
    const std::vector<LevelLineRecord> block = {
        {65, 65, 130, 65}, {130, 65, 130, 130}, {130, 130, 65, 130}, {65, 130, 65, 65}};
    for (const LevelLineRecord& side : block)
        EXPECT_NE(std::find(lines.begin(), lines.end(), side), lines.end())
            << side.x1 << "," << side.y1 << " -> " << side.x2 << "," << side.y2;
    // A floor walks right to left, so its normal points up.
    const LevelLineRecord floor{195, 0, 0, 0};
    EXPECT_NE(std::find(lines.begin(), lines.end(), floor), lines.end());
    expectEveryLineFacesWater(grid, lines);
}

TEST(Outliner, StraightRunsBecomeOneLine) {
    const Grid grid = makeGrid({"......", "......", "######"});
    const std::vector<LevelLineRecord> lines = Outliner::trace(grid);
    // Floor top, the two walls and the ceiling along the grid border.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), LevelLineRecord{390, 65, 0, 65}), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), LevelLineRecord{0, 195, 390, 195}),
              lines.end());
    expectRunsMerged(lines);
}

TEST(Outliner, SlopeGivesADiagonalFacingUpLeft) {
    const Grid grid = makeGrid({"...", "./#", "###"});
    const std::vector<LevelLineRecord> lines = Outliner::trace(grid);
    // The slope's diagonal runs from its top-right corner to its bottom-left one.
    const LevelLineRecord diagonal{130, 130, 65, 65};
    ASSERT_NE(std::find(lines.begin(), lines.end(), diagonal), lines.end());
    const Normal n = normalOf(diagonal);
    EXPECT_LT(n.x, 0.0);
    EXPECT_GT(n.y, 0.0);
    expectEveryLineFacesWater(grid, lines);
    expectOutlineIsClosed(grid, lines);
}

TEST(Outliner, StaircaseOfSlopesIsOneDiagonal) {
    const Grid grid = makeGrid({"....", "../#", "./##", "/###"});
    const std::vector<LevelLineRecord> lines = Outliner::trace(grid);
    EXPECT_NE(std::find(lines.begin(), lines.end(), LevelLineRecord{195, 195, 0, 0}), lines.end());
    expectRunsMerged(lines);
    expectEveryLineFacesWater(grid, lines);
}

TEST(Outliner, CeilingSlopesFaceDown) {
    const Grid grid = makeGrid({"####", "F..7", "...."});
    const std::vector<LevelLineRecord> lines = Outliner::trace(grid);
    for (const LevelLineRecord& l : lines)
        if (l.x1 != l.x2 && l.y1 != l.y2) {
            EXPECT_LT(normalOf(l).y, 0.0) << l.x1 << "," << l.y1;
        }
    expectEveryLineFacesWater(grid, lines);
    expectOutlineIsClosed(grid, lines);
}

TEST(Outliner, DiagonalPinchKeepsBothOutlines) {
    // Two blocks touching at one corner: the outline passes through the corner
    // twice, once for each block, and must not short-cut between them.
    const Grid grid = makeGrid({"....", ".#..", "..#.", "...."});
    const std::vector<LevelLineRecord> lines = Outliner::trace(grid);
    EXPECT_EQ(lines.size(), 4u + 8u);
    expectEveryLineFacesWater(grid, lines);
    expectOutlineIsClosed(grid, lines);
}

TEST(Outliner, EveryTracedLineFacesWaterOnScrambledGrids) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const Grid grid = scrambledGrid(9, 7, seed);
        const std::vector<LevelLineRecord> lines = Outliner::trace(grid);
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectEveryLineFacesWater(grid, lines);
        expectOutlineIsClosed(grid, lines);
        expectRunsMerged(lines);
    }
}

TEST(Outliner, SolidGridHasNoLines) {
    EXPECT_TRUE(Outliner::trace(makeGrid({"###", "#%#"})).empty());
}
