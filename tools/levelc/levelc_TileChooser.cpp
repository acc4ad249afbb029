#include "tools/levelc/levelc_TileChooser.h"

#include "tools/levelc/levelc_TileTable.h"

#include <bit>
#include <cassert>

namespace levelc {

namespace {

constexpr uint8_t kSides = bit(kN) | bit(kE) | bit(kS) | bit(kW);

// A picture in its unmirrored form: the neighbours it shows as water and the
// ones it shows as rock; the rest do not matter to it.
struct Pattern {
    int tileNumber;
    uint8_t open;
    uint8_t solid;
};

// Tried in order, each unmirrored then mirrored; the first fit wins. Cells open
// on three or four sides are taken out before (the lone block).
constexpr Pattern kPatterns[] = {
    {kTileColumn, bit(kW) | bit(kE), bit(kN) | bit(kS)},
    {kTileLedge, bit(kN) | bit(kS), bit(kW) | bit(kE)},
    {kTileOuterTopLeft, bit(kN) | bit(kW), bit(kE) | bit(kS)},
    {kTileOuterBottomLeft, bit(kS) | bit(kW), bit(kN) | bit(kE)},
    {kTileTop, bit(kN), bit(kE) | bit(kS) | bit(kW)},
    {kTileBottom, bit(kS), bit(kN) | bit(kE) | bit(kW)},
    {kTileLeft, bit(kW), bit(kN) | bit(kE) | bit(kS)},
    // Inner corners: the upper notches win when several diagonals are open,
    // since a cell can show only one.
    {kTileInnerTopLeft, bit(kNW), kSides},
    {kTileInnerBottomLeft, bit(kSW), kSides},
    {kTileFill, 0, kSides},
};

uint8_t mirrorMask(uint8_t mask) {
    uint8_t out = 0;
    for (int d = 0; d < kDirectionCount; ++d)
        if (mask & bit(d)) out |= bit(TileChooser::mirror(d));
    return out;
}

bool fits(const Pattern& pattern, uint8_t open, bool mirrored) {
    const uint8_t wantOpen = mirrored ? mirrorMask(pattern.open) : pattern.open;
    const uint8_t wantSolid = mirrored ? mirrorMask(pattern.solid) : pattern.solid;
    return (open & wantOpen) == wantOpen && (open & wantSolid) == 0;
}

TileChoice chooseSquare(uint8_t open) {
    if (std::popcount(unsigned(open & kSides)) >= 3) return {kTileLoneBlock, false};
    for (const Pattern& pattern : kPatterns)
        for (bool mirrored : {false, true})
            if (fits(pattern, open, mirrored)) return {pattern.tileNumber, mirrored};
    assert(false && "every neighbourhood fits one of the patterns");
    return {kTileFill, false};
}

// Decorative looks swap a plain picture for one of its variants.
int withLook(int tileNumber, Look look) {
    if (tileNumber == kTileFill && look == Look::Cracked) return kTileFillVariantA;
    if (tileNumber == kTileFill && look == Look::Pebbles) return kTileFillVariantB;
    if (tileNumber == kTileTop && look == Look::Sand) return kTileTopShells;
    if (tileNumber == kTileTop && look == Look::Grass) return kTileTopGrass;
    return tileNumber;
}

} // namespace

TileChoice TileChooser::choose(const Grid& grid, int column, int row) {
    const Cell cell = grid.at(column, row);
    switch (cell.shape) {
    case Shape::SlopeUpRight:
        return {kTileSlopeUp, false};
    case Shape::SlopeUpLeft:
        return {kTileSlopeUp, true};
    case Shape::CeilingRight:
        return {kTileCeilingSlope, false};
    case Shape::CeilingLeft:
        return {kTileCeilingSlope, true};
    case Shape::Water:
        assert(false && "water cells have no tile");
        return {kTileFill, false};
    case Shape::Square:
        break;
    }
    TileChoice choice = chooseSquare(grid.openMask(column, row));
    choice.tileNumber = withLook(choice.tileNumber, cell.look);
    return choice;
}

std::vector<LevelTileRecord> TileChooser::tiles(const Grid& grid) {
    std::vector<LevelTileRecord> out;
    for (int row = 0; row < grid.rows(); ++row) {
        for (int column = 0; column < grid.columns(); ++column) {
            if (grid.at(column, row).shape == Shape::Water) continue;
            const TileChoice choice = choose(grid, column, row);
            const int32_t top = grid.bottom(row) + int32_t(LevelFile::kCellSize);
            out.push_back(
                {choice.tileNumber, grid.left(column), top, uint8_t(choice.mirrored ? 1 : 0), 0});
        }
    }
    return out;
}

uint8_t TileChooser::openSides(TileChoice choice) {
    uint8_t open = 0;
    switch (choice.tileNumber) {
    case kTileFill:
    case kTileFillVariantA:
    case kTileFillVariantB:
        open = 0;
        break;
    case kTileTop:
    case kTileTopShells:
    case kTileTopGrass:
        open = bit(kN);
        break;
    case kTileLoneBlock:
        open = kSides;
        break;
    case kTileSlopeUp: // the open triangle lies up and to the left
        open = bit(kN) | bit(kW) | bit(kNW);
        break;
    case kTileCeilingSlope: // the open triangle lies down and to the left
        open = bit(kS) | bit(kW) | bit(kSW);
        break;
    default:
        for (const Pattern& pattern : kPatterns)
            if (pattern.tileNumber == choice.tileNumber) open = pattern.open;
        break;
    }
    return choice.mirrored ? mirrorMask(open) : open;
}

} // namespace levelc
