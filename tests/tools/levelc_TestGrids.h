#pragma once
#include "tools/levelc/levelc_Grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace levelc_test {

// A grid from rows of cell characters, row 0 at the top.
inline levelc::Grid makeGrid(const std::vector<std::string>& rows) {
    levelc::Grid grid(int(rows.at(0).size()), int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            levelc::Cell cell;
            EXPECT_TRUE(levelc::Grid::cellFromChar(rows[r][c], cell)) << rows[r][c];
            grid.set(int(c), int(r), cell);
        }
    return grid;
}

// Whether a world point (y up) lies in rock, worked out from the cell shapes
// directly: outside the grid is rock; inside a slope cell, compare the point's
// position within the cell against the diagonal.
inline bool solidAt(const levelc::Grid& grid, double x, double y) {
    const double cell = 65.0;
    const int column = int(std::floor(x / cell));
    const int rowFromBottom = int(std::floor(y / cell));
    const int row = grid.rows() - 1 - rowFromBottom;
    const double u = x / cell - column;        // 0 at the left edge, 1 at the right
    const double v = y / cell - rowFromBottom; // 0 at the bottom edge, 1 at the top
    switch (grid.at(column, row).shape) {
    case levelc::Shape::Water:
        return false;
    case levelc::Shape::Square:
        return true;
    case levelc::Shape::SlopeUpRight:
        return v < u;
    case levelc::Shape::SlopeUpLeft:
        return v < 1.0 - u;
    case levelc::Shape::CeilingRight:
        return v > 1.0 - u;
    case levelc::Shape::CeilingLeft:
        return v > u;
    }
    return false;
}

} // namespace levelc_test
