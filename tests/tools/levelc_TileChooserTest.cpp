#include "tools/levelc/levelc_TileChooser.h"

#include "tests/tools/levelc_TestGrids.h"
#include "tools/levelc/levelc_TileTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

using levelc::bit;
using levelc::Grid;
using levelc::TileChoice;
using levelc::TileChooser;
using levelc_test::makeGrid;

namespace {

// The tile of the middle cell of a 3 x 3 neighbourhood.
TileChoice middle(const std::vector<std::string>& rows) {
    return TileChooser::choose(makeGrid(rows), 1, 1);
}

} // namespace

TEST(TileChooser, PicksThePictureForEachNeighbourhood) {
    struct Case {
        std::vector<std::string> rows;
        int tile;
        bool mirrored;
    };
    using namespace levelc;
    const Case cases[] = {
        {{"###", "###", "###"}, kTileFill, false},
        {{"...", "###", "###"}, kTileTop, false},
        {{"###", "###", "..."}, kTileBottom, false},
        {{".##", ".##", ".##"}, kTileLeft, false},
        {{"##.", "##.", "##."}, kTileLeft, true},
        {{"...", ".##", ".##"}, kTileOuterTopLeft, false},
        {{"...", "##.", "##."}, kTileOuterTopLeft, true},
        {{".##", ".##", "..."}, kTileOuterBottomLeft, false},
        {{"##.", "##.", "..."}, kTileOuterBottomLeft, true},
        {{".##", "###", "###"}, kTileInnerTopLeft, false},
        {{"##.", "###", "###"}, kTileInnerTopLeft, true},
        {{"###", "###", ".##"}, kTileInnerBottomLeft, false},
        {{"###", "###", "##."}, kTileInnerBottomLeft, true},
        {{".#.", "###", ".#."}, kTileInnerTopLeft, false}, // upper notches win
        {{".#.", ".#.", ".#."}, kTileColumn, false},
        {{"...", "###", "..."}, kTileLedge, false},
        {{"...", ".#.", "..."}, kTileLoneBlock, false},
        {{"...", ".##", "..."}, kTileLoneBlock, false}, // open on three sides
        {{"#.#", ".#.", "###"}, kTileLoneBlock, false},
        // Slopes are chosen by their own shape.
        {{"###", "#/#", "###"}, kTileSlopeUp, false},
        {{"...", ".\\.", "..."}, kTileSlopeUp, true},
        {{"###", "#7#", "###"}, kTileCeilingSlope, false},
        {{"...", ".F.", "..."}, kTileCeilingSlope, true},
        // A slope covers only its two solid sides: rock beside its solid side is
        // closed, rock beside its open side is open.
        {{"###", "/##", "###"}, kTileFill, false},
        {{"#/#", "###", "###"}, kTileFill, false},
        {{"###", "###", "#/#"}, kTileBottom, false},
        {{"#\\#", "###", "###"}, kTileFill, false},
        {{"###", "##7", "###"}, kTileLeft, true},
        {{"###", "##F", "###"}, kTileFill, false},
        // Only a slope's right-angle corner closes a diagonal.
        {{"/##", "###", "###"}, kTileFill, false},
        {{"7##", "###", "###"}, kTileInnerTopLeft, false},
        // Looks pick variants of the plain pictures only.
        {{"###", "#%#", "###"}, kTileFillVariantA, false},
        {{"###", "#&#", "###"}, kTileFillVariantB, false},
        {{"...", "#s#", "###"}, kTileTopShells, false},
        {{"...", "#\"#", "###"}, kTileTopGrass, false},
        {{"...", "#%#", "###"}, kTileTop, false},
        {{"###", "#s#", "###"}, kTileFill, false},
        {{"...", ".\"#", ".##"}, kTileOuterTopLeft, false},
    };
    for (const Case& c : cases) {
        const TileChoice choice = middle(c.rows);
        EXPECT_EQ(choice.tileNumber, c.tile) << c.rows[0] << "|" << c.rows[1] << "|" << c.rows[2];
        EXPECT_EQ(choice.mirrored, c.mirrored) << c.rows[0] << "|" << c.rows[1] << "|" << c.rows[2];
    }
}

// Over all 256 neighbourhoods of a rock cell: the picture shows water on
// exactly the sides where there is water (cells open on three or four sides
// get the lone block, open all round), and a corner notch only where a
// diagonal really is open.
TEST(TileChooser, PictureShowsWaterExactlyWhereTheNeighboursAre) {
    constexpr uint8_t kSides =
        bit(levelc::kN) | bit(levelc::kE) | bit(levelc::kS) | bit(levelc::kW);
    const int stepColumn[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    const int stepRow[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    for (int mask = 0; mask < 256; ++mask) {
        std::vector<std::string> rows = {"###", "###", "###"};
        for (int d = 0; d < 8; ++d)
            if (mask & (1 << d)) rows[size_t(1 + stepRow[d])][size_t(1 + stepColumn[d])] = '.';
        const Grid grid = makeGrid(rows);
        ASSERT_EQ(grid.openMask(1, 1), mask);
        const TileChoice choice = TileChooser::choose(grid, 1, 1);
        const uint8_t shown = TileChooser::openSides(choice);
        const int openSides = std::popcount(unsigned(mask) & kSides);
        if (openSides >= 3) {
            EXPECT_EQ(choice.tileNumber, levelc::kTileLoneBlock) << mask;
            continue;
        }
        EXPECT_EQ(shown & kSides, mask & kSides) << "mask " << mask;
        const uint8_t shownCorners = shown & ~kSides;
        if (openSides == 0) {
            // One notch, at an open diagonal; none when every diagonal is rock.
            EXPECT_EQ(std::popcount(unsigned(shownCorners)), mask == 0 ? 0 : 1) << mask;
            EXPECT_EQ(shownCorners & ~mask, 0) << "notch at a rock diagonal, mask " << mask;
        }
    }
}

TEST(TileChooser, OneRecordPerSolidCellWithItsLeftTopCorner) {
    const Grid grid = makeGrid({"....", ".#/.", "####"});
    const std::vector<LevelTileRecord> tiles = TileChooser::tiles(grid);
    ASSERT_EQ(tiles.size(), 6u);
    // Row 1 of 3 spans y 65..130: its top edge is 130.
    EXPECT_EQ(tiles[0].x, 65);
    EXPECT_EQ(tiles[0].y, 130);
    EXPECT_EQ(tiles[1].tileNumber, levelc::kTileSlopeUp);
    EXPECT_EQ(tiles[1].x, 130);
    EXPECT_EQ(tiles[1].y, 130);
    for (size_t i = 2; i < 6; ++i) {
        EXPECT_EQ(tiles[i].x, int32_t(i - 2) * 65);
        EXPECT_EQ(tiles[i].y, 65);
    }
    for (const LevelTileRecord& tile : tiles) {
        EXPECT_EQ(tile.rotation, 0);
        EXPECT_LT(tile.tileNumber, levelc::kTileCount);
    }
}
