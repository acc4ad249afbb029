// Reading a level file, and compiling a level source, at the size of a large
// game level (200 x 60 cells: 13,000 x 3,900 pixels).

#include "_LevelSpecific/lvl_LevelFile.h"
#include "tools/levelc/levelc_Compiler.h"
#include "tools/levelc/levelc_Source.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kColumns = 200;
constexpr int kRows = 60;

// A cave-like source: solid border, caverns of water, scattered slopes and
// pillars, reproducible from a fixed seed.
std::string caveSource() {
    std::string text =
        "size " + std::to_string(kColumns) + " " + std::to_string(kRows) + "\ngrid\n";
    uint32_t seed = 12345;
    const std::string kinds = "..........####/\\7F%s";
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            seed = seed * 1664525u + 1013904223u;
            const bool border = r == 0 || c == 0 || r == kRows - 1 || c == kColumns - 1;
            text += border ? '#' : kinds[(seed >> 16) % kinds.size()];
        }
        text += '\n';
    }
    return text + "end\n";
}

void BM_CompileSource(benchmark::State& state) {
    const std::string text = caveSource();
    size_t lines = 0, tiles = 0;
    for (auto _ : state) {
        levelc::LevelSource source;
        if (!source.parse(text, "cave.lvl")) state.SkipWithError(source.error().c_str());
        const LevelFile level = levelc::Compiler::compile(source);
        lines = level.lines.size();
        tiles = level.tiles.size();
        benchmark::DoNotOptimize(level.lines.data());
    }
    state.counters["lines"] = double(lines);
    state.counters["tiles"] = double(tiles);
    state.counters["cells/s"] =
        benchmark::Counter(double(kColumns * kRows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CompileSource)->Unit(benchmark::kMillisecond);

void BM_ReadBytes(benchmark::State& state) {
    levelc::LevelSource source;
    source.parse(caveSource(), "cave.lvl");
    const std::vector<uint8_t> bytes = levelc::Compiler::compile(source).toBytes();
    for (auto _ : state) {
        LevelFile level;
        const LevelFile::Result result = level.readBytes(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(level.tiles.data());
    }
    state.counters["file bytes"] = double(bytes.size());
    // Memory held by the records once read (lines 16 B, tiles 20 B each).
    LevelFile level;
    level.readBytes(bytes.data(), bytes.size());
    state.counters["record bytes"] = double(level.lines.capacity() * sizeof(LevelLineRecord) +
                                            level.tiles.capacity() * sizeof(LevelTileRecord));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMicrosecond);

} // namespace
