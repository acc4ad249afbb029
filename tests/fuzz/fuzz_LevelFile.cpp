// Level files: any bytes either load or are refused with the object left
// empty; whatever loads writes back to bytes that load to the same level.
#include "_LevelSpecific/lvl_LevelFile.h"
#include "tests/fuzz/fuzz_Check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelFile level;
    const LevelFile::Result result = level.readBytes(data, size);
    FUZZ_CHECK(LevelFile::describe(result) != nullptr);
    if (result != LevelFile::Result::Ok) {
        FUZZ_CHECK(level.columns == 0 && level.rows == 0);
        FUZZ_CHECK(level.lines.empty() && level.tiles.empty());
        return 0;
    }
    FUZZ_CHECK(level.columns <= LevelFile::kMaxCells && level.rows <= LevelFile::kMaxCells);
    // Every byte is accounted for: header, kept and skipped lines, whole
    // tiles and the truncated tail.
    const size_t used = LevelFile::kHeaderBytes +
                        (level.lines.size() + level.skippedLines) * LevelFile::kLineBytes +
                        level.tiles.size() * LevelFile::kTileBytes + level.trailingBytes;
    FUZZ_CHECK(used == size);
    FUZZ_CHECK(level.trailingBytes < LevelFile::kTileBytes);
    for (const LevelLineRecord& l : level.lines) FUZZ_CHECK(l.x1 != l.x2 || l.y1 != l.y2);
    for (const LevelTileRecord& t : level.tiles) {
        const int q = LevelFile::normaliseQuarterTurns(t.rotation);
        FUZZ_CHECK(q >= -2 && q <= 2);
    }

    const std::vector<uint8_t> bytes = level.toBytes();
    LevelFile again;
    FUZZ_CHECK(again.readBytes(bytes.data(), bytes.size()) == LevelFile::Result::Ok);
    FUZZ_CHECK(again.columns == level.columns && again.rows == level.rows);
    FUZZ_CHECK(again.lines == level.lines && again.tiles == level.tiles);
    FUZZ_CHECK(again.skippedLines == 0 && again.trailingBytes == 0);
    return 0;
}
