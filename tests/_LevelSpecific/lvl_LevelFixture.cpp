/*
 * Puts up and takes down the global world that the level tests run in, and offers helpers to craft
 * level files and list tiles. SetUp swaps in the test clock, then makes the graphics, the factory
 * and an empty scratch folder; TearDown undoes it with the level going first, then the factory,
 * then the graphics.
 */
#include "tests/_LevelSpecific/lvl_LevelFixture.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_Graphics/gfx_Graphics.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_Physics/phy_Physics.h"
#include "platform/plt_Services.h"

#include <fstream>
#include <unistd.h>

void WorldFixture::SetUp() {
    // Kept so that TearDown can put it back; clock_ dies with the fixture and must not stay
    // registered.
    savedClock_ = plt::services().clock;
    plt::services().clock = &clock_;
    g_graphics = new Graphics(&device_);
    g_graphics->createCamera(712.0f, 384.0f, -1.0f, 0.0f);
    CreateObjectFactory();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("gloamby_world_" + std::to_string(::getpid()) + "_" + info->name());
    // Clears what an earlier run with the same process id and test name may have left.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

void WorldFixture::TearDown() {
    UnloadLevel();
    DestroyObjectFactory();
    delete g_graphics;
    g_graphics = nullptr;
    plt::services().clock = savedClock_;
    std::error_code ignored;
    // The error_code form does not throw, so a folder that cannot be removed does not fail the
    // test.
    std::filesystem::remove_all(dir_, ignored);
}

std::string WorldFixture::writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path path = dir_ / name;
    // Truncation lets a test reuse a name for new contents. The stream closes as the function
    // returns, so the bytes are flushed before the caller loads the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

std::vector<uint8_t> WorldFixture::levelBytes(uint32_t columns, uint32_t rows,
                                              const std::vector<LevelLineRecord>& lines,
                                              const std::vector<LevelTileRecord>& tiles) {
    // The line count comes from the size of the list; a test that wants a false one patches the
    // finished bytes.
    LevelFile file;
    file.columns = columns;
    file.rows = rows;
    file.lines = lines;
    file.tiles = tiles;
    return file.toBytes();
}

std::vector<Object*> WorldFixture::allTiles() {
    std::vector<Object*> out;
    const size_t cells = static_cast<size_t>(g_objectFactory->rows() * g_objectFactory->columns());
    // The cell storage must match rows times columns before cell() is used to index it; otherwise
    // the list is empty.
    if (g_objectFactory->cellCount() != cells) return out; // no grid built
    for (int r = 0; r < g_objectFactory->rows(); ++r)
        for (int c = 0; c < g_objectFactory->columns(); ++c)
            for (Object* o : g_objectFactory->cell(c, r)) out.push_back(o);
    return out;
}
