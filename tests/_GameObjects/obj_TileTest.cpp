/*
 * Checks that a tile turns a top-left corner and a number into a centre, a 65 x 65 box and an
 * animation, and that a number without a picture draws nothing.
 */
#include "_GameObjects/obj_Tile.h"
#include "tests/_LevelSpecific/lvl_LevelFixture.h"

namespace {

using TileTest = WorldFixture;

TEST_F(TileTest, TheTopLeftCornerPlacesTheCentreBelowIt) {
    Tile t(130.0f, 650.0f, 4);
    EXPECT_EQ(t.getType(), Tile::kType);
    // Half of 65 is 32.5, so x is 130 + 32.5 and y is 650 - 32.5.
    EXPECT_EQ(t.getX(), 162.5f);
    EXPECT_EQ(t.getY(), 617.5f) << "y grows upwards: the centre is below the top edge";
    EXPECT_EQ(t.getZ(), 0.0f);
    EXPECT_EQ(t.getWidth(), 65.0f);
    EXPECT_EQ(t.getHeight(), 65.0f);
}

TEST_F(TileTest, ATileShowsTheAnimationOfItsNumber) {
    for (int n : {0, 1, 9, 16}) {
        SCOPED_TRACE(n);
        Tile t(0.0f, 65.0f, n);
        EXPECT_EQ(t.getTileNumber(), n);
        EXPECT_EQ(t.getAnim().getAnimationName(), "Tile" + std::to_string(n));
        EXPECT_TRUE(t.isDrawn());
    }
}

TEST_F(TileTest, ANumberWithoutAPictureShowsNothing) {
    // -1 and 17 lie just outside the lowest and highest numbers tested above.
    for (int n : {-1, 17, 100000}) {
        SCOPED_TRACE(n);
        Tile t(0.0f, 65.0f, n);
        EXPECT_FALSE(t.isDrawn());
        t.update(); // and does not fail on its frame
    }
}

} // namespace
