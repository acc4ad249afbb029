#pragma once
// The rock of a compiled level, cell by cell, read from its tiles: every solid
// cell carries exactly one tile, so the tiles are the rock a player sees.
#include "_LevelSpecific/lvl_LevelFile.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

namespace content {

class RockCells final {
public:
    // False when the file does not read; the set is then empty.
    bool read(const std::string& datPath) {
        LevelFile file;
        if (file.readFile(datPath) != LevelFile::Result::Ok) return false;
        const int cell = static_cast<int>(LevelFile::kCellSize);
        // A tile's (x, y) is its left and top edge with y up: its row from the
        // bottom is one less than its top's.
        for (const LevelTileRecord& t : file.tiles) cells_.insert({t.x / cell, t.y / cell - 1});
        return true;
    }
    // Whether the world point (x, y), y up, lies in rock.
    bool solid(float x, float y) const {
        const float cell = static_cast<float>(LevelFile::kCellSize);
        return cells_.count({static_cast<int>(std::floor(x / cell)),
                             static_cast<int>(std::floor(y / cell))}) > 0;
    }
    bool empty() const { return cells_.empty(); }

private:
    std::set<std::pair<int, int>> cells_; // (column, row from the bottom)
};

} // namespace content
