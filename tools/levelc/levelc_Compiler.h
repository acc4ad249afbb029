#pragma once
#include "_LevelSpecific/lvl_LevelFile.h"
#include "tools/levelc/levelc_Source.h"

namespace levelc {

// Turns a parsed level source into the binary level: the traced outline first,
// then the explicit lines as written, then one tile per solid cell.
class Compiler final {
  public:
    static LevelFile compile(const LevelSource& source);
};

} // namespace levelc
