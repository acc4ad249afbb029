// Loading a level: reading the file, building the geometry body, and making
// and filing every tile in the factory's grid.
#include "_GameEngine/game_ObjectFactory.h"
#include "_Graphics/gfx_Graphics.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_LevelSpecific/lvl_LevelFile.h"
#include "platform/plt_Clock.h"
#include "platform/plt_RecordingRenderDevice.h"
#include "platform/plt_Services.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// A solid-bottomed level of columns x rows cells: the lower third is tiles,
// outlined by a line every cell along its top.
std::string writeLevel(uint32_t columns, uint32_t rows) {
    LevelFile f;
    f.columns = columns;
    f.rows = rows;
    const int32_t ground = static_cast<int32_t>(rows / 3);
    for (int32_t c = 0; c < static_cast<int32_t>(columns); ++c) {
        f.lines.push_back({65 * (c + 1), 65 * ground, 65 * c, 65 * ground});
        for (int32_t r = 0; r < ground; ++r)
            f.tiles.push_back({(c + r) % 17, 65 * c, 65 * (r + 1), static_cast<uint8_t>(c % 2),
                               r % 4});
    }
    const auto path = std::filesystem::temp_directory_path() /
                      ("gloamby_bench_level_" + std::to_string(::getpid()) + "_" +
                       std::to_string(columns) + "x" + std::to_string(rows) + ".dat");
    f.writeFile(path.string());
    return path.string();
}

// The largest level the reader accepts: a file of exactly
// LevelFile::kMaxFileBytes, a line along every column and tiles in every
// byte left, in a grid with a cell for each (700 x 400 cells, 45,500 x
// 26,000 pixels).
std::string writeLargestLevel() {
    LevelFile f;
    f.columns = 700;
    f.rows = 400;
    for (int32_t c = 0; c < 700; ++c)
        f.lines.push_back({65 * (c + 1), 65 * 10, 65 * c, 65 * 10});
    const size_t room =
        LevelFile::kMaxFileBytes - LevelFile::kHeaderBytes - f.lines.size() * LevelFile::kLineBytes;
    const size_t count = room / LevelFile::kTileBytes;
    for (size_t i = 0; i < count; ++i) {
        const auto c = static_cast<int32_t>(i % 700), r = static_cast<int32_t>(i / 700);
        f.tiles.push_back({(c + r) % 17, 65 * c, 65 * (r + 1), static_cast<uint8_t>(c % 2), r % 4});
    }
    const auto path = std::filesystem::temp_directory_path() /
                      ("gloamby_bench_level_" + std::to_string(::getpid()) + "_largest.dat");
    f.writeFile(path.string());
    return path.string();
}

void loadRepeatedly(benchmark::State& state, const std::string& path) {
    plt::ManualClock clock;
    plt::RecordingRenderDevice device;
    plt::services().clock = &clock;
    g_graphics = new Graphics(&device);
    g_graphics->createCamera(712.0f, 384.0f, -1.0f, 0.0f);
    CreateObjectFactory();
    size_t tiles = 0;
    for (auto _ : state) {
        if (!LoadLevelFile(path)) state.SkipWithError("level did not load");
        tiles = g_level ? g_level->getTileCount() : 0;
        // What the front end does between levels.
        g_objectFactory->clearTiles();
        g_objectFactory->destroyBackgrounds();
        g_objectFactory->destroyAllLive();
        g_objectFactory->update();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["tiles/s"] =
        benchmark::Counter(static_cast<double>(tiles), benchmark::Counter::kIsIterationInvariantRate);
    UnloadLevel();
    DestroyObjectFactory();
    delete g_graphics;
    g_graphics = nullptr;
    plt::services().clock = nullptr;
    std::filesystem::remove(path);
}

// The goal is under a second: the cap keeps a hostile file from costing more.
void BM_LoadLargestAllowedLevel(benchmark::State& state) {
    const std::string path = writeLargestLevel();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    loadRepeatedly(state, path);
}
BENCHMARK(BM_LoadLargestAllowedLevel)->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state) {
    const auto columns = static_cast<uint32_t>(state.range(0));
    loadRepeatedly(state, writeLevel(columns, columns / 2));
}
// 16 x 8 is the size of the test box; 400 x 200 is far past any real level.
BENCHMARK(BM_LoadLevel)->Arg(16)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
