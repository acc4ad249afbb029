#pragma once

// The tile numbers shared by the level compiler and the tile pictures.
//
// Each number is an animation index of the tile animation set (object kind 9).
// Every picture is a 65 x 65 cell, drawn in its unrotated, unmirrored form as
// described beside its number; the compiler reaches the other orientations with
// the tile record's mirror flag (and could with its quarter turns). This list is
// the one both sides read: entries are only ever appended, never renumbered.
//
// Orientation: the compiler only mirrors (left-right); it never rotates, since
// the set has separate top and bottom pictures and a sandy top turned onto a
// side would look wrong. Draw "left" pictures; "right" is the mirror image.
//
// Cells open on three sides: the compiler uses 12 (lone block) for them; the
// open-on-two-opposite-sides cases use 10 and 11. A rock picture that reads
// well on all four sides is therefore what 12 should look like.
//
// Slope cells carry their sandy diagonal from corner to corner, so a run of
// slopes joins into one straight ramp; the cell below a floor slope is plain
// fill (the slope covers its top).

namespace levelc {

enum TileNumber : int {
    // Solid rock, all eight neighbours solid: plain texture that tiles seamlessly.
    kTileFill = 0,
    // Open above only: rock with a sandy top edge across the upper part of the cell.
    kTileTop = 1,
    // Open below only: rock ceiling, dark rough underside along the bottom edge.
    kTileBottom = 2,
    // Open to the left only: rock face along the left edge (mirrored for open right).
    kTileLeft = 3,
    // Outer corner open above and to the left: sandy top meeting a left face, the
    // top-left corner rounded off (mirrored for above-right).
    kTileOuterTopLeft = 4,
    // Outer corner open below and to the left: ceiling meeting a left face, the
    // bottom-left corner rounded off (mirrored for below-right).
    kTileOuterBottomLeft = 5,
    // Inner corner: solid cell whose only open neighbour is the diagonal up-left;
    // full rock with a small notch of sand/water in the top-left corner
    // (mirrored for up-right).
    kTileInnerTopLeft = 6,
    // Inner corner: only open neighbour diagonal down-left; rock with a small
    // notch in the bottom-left corner (mirrored for down-right).
    kTileInnerBottomLeft = 7,
    // Slope rising to the right: solid below the diagonal from bottom-left to
    // top-right, sandy along the diagonal, water above it (mirrored for rising
    // to the left).
    kTileSlopeUp = 8,
    // Ceiling slope: solid above the diagonal from top-left to bottom-right,
    // water below it (mirrored for the other direction).
    kTileCeilingSlope = 9,
    // Vertical column piece: open left and right, rock faces on both sides,
    // continuing through the top and bottom edges.
    kTileColumn = 10,
    // Horizontal ledge piece: open above and below, sandy top edge and rough
    // underside, continuing through the left and right edges.
    kTileLedge = 11,
    // Lone block: open all round (also used for cells open on three sides);
    // a boulder with sandy top and rough faces on every side.
    kTileLoneBlock = 12,
    // Rock fill variants: same as 0 with cracks / embedded pebbles.
    kTileFillVariantA = 13,
    kTileFillVariantB = 14,
    // Top surface variants: same as 1 with shells on the sand / sea-grass tufts.
    kTileTopShells = 15,
    kTileTopGrass = 16,
};

// Number of tile pictures the set must hold.
inline constexpr int kTileCount = 17;

} // namespace levelc
