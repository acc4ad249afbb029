#pragma once
#include "_LevelSpecific/lvl_LevelFile.h"
#include "tools/levelc/levelc_Grid.h"

#include <cstdint>
#include <vector>

namespace levelc {

// A tile picture in a given orientation: the picture's number and whether it
// is mirrored left-right. (Rotation is never needed by the current set: it has
// separate top and bottom pictures, and a sandy top turned onto a side would
// look wrong.)
struct TileChoice {
    int tileNumber = 0;
    bool mirrored = false;
};

// Picks, for every solid cell, the tile picture that matches its neighbourhood.
class TileChooser final {
  public:
    // The tile for one solid cell; water cells must not be asked.
    static TileChoice choose(const Grid& grid, int column, int row);

    // One tile record per solid cell, row by row from the top.
    static std::vector<LevelTileRecord> tiles(const Grid& grid);

    // Directions (bits of Direction) in which the picture shows open water, as
    // drawn on screen after mirroring. Used by the preview and the tests.
    static uint8_t openSides(TileChoice choice);

    // Mirrors a direction left-right: NE <-> NW, E <-> W, SE <-> SW.
    static int mirror(int direction) { return (8 - direction) % 8; }
};

} // namespace levelc
