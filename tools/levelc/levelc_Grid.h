#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace levelc {

// Directions around a cell, clockwise from up (y grows upwards in the world,
// rows grow downwards in the source). Bit i of a mask is direction i.
enum Direction : int { kN = 0, kNE, kE, kSE, kS, kSW, kW, kNW, kDirectionCount };

inline constexpr int opposite(int d) {
    return (d + 4) % 8;
}
inline constexpr bool isDiagonal(int d) {
    return (d & 1) != 0;
}
inline constexpr uint8_t bit(int d) {
    return uint8_t(1u << d);
}

// What fills a cell. The four slopes are the 45 degree half cells, named by
// the corner where their right angle sits.
enum class Shape {
    Water,
    Square,
    SlopeUpRight, // '/': solid below the diagonal rising to the right
    SlopeUpLeft,  // '\': solid below the diagonal rising to the left
    CeilingRight, // '7': solid above the diagonal, filling the top-right
    CeilingLeft,  // 'F': solid above the diagonal, filling the top-left
};

// The picture family of a solid cell; only changes which tile variant is used.
enum class Look { Rock, Sand, Grass, Cracked, Pebbles };

struct Cell {
    Shape shape = Shape::Water;
    Look look = Look::Rock;
};

// The cell grid of a level source. Everything outside the grid counts as
// solid rock, so a level is always closed even if its border is water.
class Grid final {
  public:
    Grid(int columns, int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool inside(int column, int row) const;
    Cell at(int column, int row) const;
    void set(int column, int row, Cell cell);

    // Sides (orthogonal bits) and corners (diagonal bits) of a cell that its
    // solid part covers completely: a square covers all eight, a slope the two
    // sides and the one corner of its right angle, water none.
    static uint8_t coverage(Shape shape);
    // Directions in which the neighbour of (column, row) leaves this cell's
    // side or corner exposed to water.
    uint8_t openMask(int column, int row) const;

    // Reads a grid character; false for a character that is not a cell.
    static bool cellFromChar(char c, Cell& cell);

    // World pixels of the cell's edges: left, right, bottom, top.
    int32_t left(int column) const;
    int32_t bottom(int row) const;

  private:
    int columns_;
    int rows_;
    std::vector<Cell> cells_;
};

} // namespace levelc
