/*
 * Builds the binary level from a parsed source, running the outline tracer and the tile chooser
 * over the same grid.
 */
#include "tools/levelc/levelc_Compiler.h"

#include "tools/levelc/levelc_Outliner.h"
#include "tools/levelc/levelc_TileChooser.h"

#include <cassert>

namespace levelc {

LevelFile Compiler::compile(const LevelSource& source) {
    // The grid is optional in the source, and both passes below dereference it.
    assert(source.grid && "compile a source that parsed");
    LevelFile level;
    level.columns = uint32_t(source.columns);
    level.rows = uint32_t(source.rows);
    level.lines = Outliner::trace(*source.grid);
    level.lines.insert(level.lines.end(), source.lines.begin(), source.lines.end());
    level.tiles = TileChooser::tiles(*source.grid);
    return level;
}

} // namespace levelc
