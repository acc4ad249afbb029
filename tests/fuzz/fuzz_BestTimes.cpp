// The best-time file: any bytes give three full tables, and the mended file
// that the game writes back reads in undamaged and unchanged, so a repaired
// copy is not backed up and rewritten again on every start.
#include "_Graphics/gfx_BestTimes.h"
#include "tests/fuzz/fuzz_Check.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const BestTimes::ParseResult parsed = BestTimes::parse(bytes);
    for (const BestTimes::Table& table : parsed.tables) FUZZ_CHECK(table.size() == BestTimes::kRows);

    const std::string mended = BestTimes::format(parsed.tables);
    FUZZ_CHECK(parsed.damaged == (mended != bytes));
    const BestTimes::ParseResult again = BestTimes::parse(mended);
    FUZZ_CHECK(!again.damaged);
    FUZZ_CHECK(BestTimes::format(again.tables) == mended);
    for (int level = 1; level <= BestTimes::kLevels; ++level)
        FUZZ_CHECK(BestTimes::formatTime(again.tables[level - 1].front().time).size() >= 5);
    return 0;
}
