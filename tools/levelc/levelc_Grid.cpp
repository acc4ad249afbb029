/*
 * Stores the cells row by row and answers what surrounds each of them. Reads beyond the border
 * yield solid rock, so callers can look at neighbours without checking bounds, while writes must
 * stay inside. Exposure is worked out from the neighbours' coverage masks, and the edge functions
 * turn source rows, counted from the top, into world pixels, counted from the bottom.
 */
#include "tools/levelc/levelc_Grid.h"

#include "_LevelSpecific/lvl_LevelFile.h"

#include <cassert>

namespace levelc {

namespace {

// Indexed by Direction, so both tables must keep its clockwise order; row -1 is one cell up.
constexpr int kStepColumn[kDirectionCount] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepRow[kDirectionCount] = {-1, -1, 0, 1, 1, 1, 0, -1};

} // namespace

// Cells start as water, the default of Cell.
Grid::Grid(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(size_t(columns) * size_t(rows)) {
    assert(columns > 0 && rows > 0 && "a grid needs at least one cell");
}

bool Grid::inside(int column, int row) const {
    return column >= 0 && row >= 0 && column < columns_ && row < rows_;
}

Cell Grid::at(int column, int row) const {
    if (!inside(column, row)) return Cell{Shape::Square, Look::Rock};
    return cells_[size_t(row) * size_t(columns_) + size_t(column)];
}

void Grid::set(int column, int row, Cell cell) {
    assert(inside(column, row) && "cell outside the grid");
    cells_[size_t(row) * size_t(columns_) + size_t(column)] = cell;
}

uint8_t Grid::coverage(Shape shape) {
    switch (shape) {
    case Shape::Water:
        return 0;
    case Shape::Square:
        return 0xff;
    case Shape::SlopeUpRight:
        return bit(kS) | bit(kE) | bit(kSE);
    case Shape::SlopeUpLeft:
        return bit(kS) | bit(kW) | bit(kSW);
    case Shape::CeilingRight:
        return bit(kN) | bit(kE) | bit(kNE);
    case Shape::CeilingLeft:
        return bit(kN) | bit(kW) | bit(kNW);
    }
    return 0;
}

// Example: a '/' to the east covers S, E and SE but not W, the side facing us, so kE is open. The
// same '/' to the west covers its E side, so kW stays closed.
uint8_t Grid::openMask(int column, int row) const {
    uint8_t open = 0;
    for (int d = 0; d < kDirectionCount; ++d) {
        const Cell neighbour = at(column + kStepColumn[d], row + kStepRow[d]);
        // The neighbour closes our side/corner d when it covers its own side/corner
        // facing us, which is the opposite direction.
        if ((coverage(neighbour.shape) & bit(opposite(d))) == 0) open |= bit(d);
    }
    return open;
}

// On false, cell is left unchanged.
bool Grid::cellFromChar(char c, Cell& cell) {
    switch (c) {
    case '.':
    case ' ':
        cell = {Shape::Water, Look::Rock};
        return true;
    case '#':
        cell = {Shape::Square, Look::Rock};
        return true;
    case 's':
        cell = {Shape::Square, Look::Sand};
        return true;
    case '"':
        cell = {Shape::Square, Look::Grass};
        return true;
    case '%':
        cell = {Shape::Square, Look::Cracked};
        return true;
    case '&':
        cell = {Shape::Square, Look::Pebbles};
        return true;
    case '/':
        cell = {Shape::SlopeUpRight, Look::Rock};
        return true;
    case '\\':
        cell = {Shape::SlopeUpLeft, Look::Rock};
        return true;
    case '7':
        cell = {Shape::CeilingRight, Look::Rock};
        return true;
    case 'F':
        cell = {Shape::CeilingLeft, Look::Rock};
        return true;
    default:
        return false;
    }
}

int32_t Grid::left(int column) const {
    return int32_t(column) * int32_t(LevelFile::kCellSize);
}

// Row -1 is valid and gives the grid's top edge: with 3 rows of 65 pixels, bottom(-1) is 195 and
// bottom(2) is 0.
int32_t Grid::bottom(int row) const {
    return int32_t(rows_ - row - 1) * int32_t(LevelFile::kCellSize);
}

} // namespace levelc
