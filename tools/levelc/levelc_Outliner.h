#pragma once
#include "_LevelSpecific/lvl_LevelFile.h"
#include "tools/levelc/levelc_Grid.h"

#include <vector>

namespace levelc {

// Traces the collision lines of a grid: the outline of its solid region, each
// straight run one line, every line wound so that its normal (d.y, -d.x) / |d|
// faces the water.
class Outliner final {
  public:
    static std::vector<LevelLineRecord> trace(const Grid& grid);

    // The solid part of a cell as a counter-clockwise polygon (y up), world
    // pixels. Walking counter-clockwise keeps the solid on the left, so the
    // right-hand normal (d.y, -d.x) of every edge points out of it.
    static std::vector<LevelLineRecord> cellEdges(const Grid& grid, int column, int row,
                                                  Shape shape);
};

} // namespace levelc
