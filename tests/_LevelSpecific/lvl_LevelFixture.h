#pragma once
#include "_LevelSpecific/lvl_LevelFile.h"
#include "platform/plt_Clock.h"
#include "platform/plt_RecordingRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class Object;

// A world to load levels and make props in: a manual clock, a recording
// render device behind the graphics (with the game's camera), the object
// factory, and a scratch folder for crafted level files. Tears down any level
// a test leaves.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes to a fresh file in the scratch folder; returns its path.
    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes);
    // A level file's bytes for the given grid, lines and tiles.
    static std::vector<uint8_t> levelBytes(uint32_t columns, uint32_t rows,
                                           const std::vector<LevelLineRecord>& lines,
                                           const std::vector<LevelTileRecord>& tiles);
    // Every tile in the factory's grid, cell by cell.
    static std::vector<Object*> allTiles();

    plt::ManualClock clock_;
    plt::RecordingRenderDevice device_;
    std::filesystem::path dir_;

private:
    plt::Clock* savedClock_ = nullptr;
};
