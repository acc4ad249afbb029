#include "tools/levelc/levelc_Compiler.h"

#include "tools/levelc/levelc_Preview.h"
#include "tools/levelc/levelc_TileTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using levelc::Compiler;
using levelc::LevelSource;
using levelc::Preview;

namespace {

const char* const kSmallLevel = "name Small\n"
                                "size 5 4\n"
                                "grid\n"
                                "#####\n"
                                "#H..#\n"
                                "#../#\n"
                                "#####\n"
                                "end\n"
                                "line 200 100 100 100\n";

std::filesystem::path tempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("gloamby_levelc_" + std::to_string(::getpid()) + "_" + name);
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the levelc program; returns its exit status, stderr into `errors`.
int runLevelc(const std::string& arguments, std::string& errors) {
    const std::filesystem::path errPath = tempPath("stderr.txt");
    const std::string command =
        std::string(LEVELC_PATH) + " " + arguments + " 2>" + errPath.string() + " >/dev/null";
    const int status = std::system(command.c_str());
    errors = readText(errPath);
    std::filesystem::remove(errPath);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(Compiler, CompiledLevelSurvivesTheFileRoundTrip) {
    LevelSource source;
    ASSERT_TRUE(source.parse(kSmallLevel, "small.lvl")) << source.error();
    const LevelFile compiled = Compiler::compile(source);
    EXPECT_EQ(compiled.columns, 5u);
    EXPECT_EQ(compiled.rows, 4u);
    // One tile per solid cell: 5 + 5 + 2 + 3 (two walls and the slope).
    EXPECT_EQ(compiled.tiles.size(), 15u);
    // The explicit line comes after the traced ones, exactly as written.
    ASSERT_FALSE(compiled.lines.empty());
    EXPECT_EQ(compiled.lines.back(), (LevelLineRecord{200, 100, 100, 100}));

    const std::filesystem::path path = tempPath("small.dat");
    ASSERT_EQ(compiled.writeFile(path.string()), LevelFile::Result::Ok);
    LevelFile loaded;
    ASSERT_EQ(loaded.readFile(path.string()), LevelFile::Result::Ok);
    EXPECT_EQ(loaded.columns, compiled.columns);
    EXPECT_EQ(loaded.rows, compiled.rows);
    EXPECT_EQ(loaded.lines, compiled.lines);
    EXPECT_EQ(loaded.tiles, compiled.tiles);
    std::filesystem::remove(path);
}

TEST(Compiler, SmallLevelHasTheExpectedOutline) {
    LevelSource source;
    ASSERT_TRUE(source.parse(kSmallLevel, "small.lvl")) << source.error();
    const LevelFile level = Compiler::compile(source);
    // Water: x 65..260 at y 130..195 and x 65..195 at y 65..130, plus the open
    // half of the slope at x 195..260, y 65..130. Each line keeps the rock on
    // its left, so its normal (d.y, -d.x) points into the water.
    const std::vector<LevelLineRecord> expected = {
        {65, 65, 65, 195},    // left wall, going up: faces +x
        {195, 65, 65, 65},    // floor, right to left: faces up
        {260, 130, 195, 65},  // the slope's diagonal: faces up-left
        {260, 195, 260, 130}, // right wall above the slope, going down: faces -x
        {65, 195, 260, 195},  // ceiling, left to right: faces down
        {200, 100, 100, 100}, // the explicit line, last and as written
    };
    ASSERT_EQ(level.lines.size(), expected.size());
    for (const LevelLineRecord& l : expected)
        EXPECT_NE(std::find(level.lines.begin(), level.lines.end(), l), level.lines.end())
            << l.x1 << "," << l.y1 << " -> " << l.x2 << "," << l.y2;
}

TEST(Compiler, BuiltTestLevelMatchesItsSource) {
    LevelSource source;
    ASSERT_TRUE(source.load(std::string(GLOAMBY_SOURCE_DIR) + "/levels/test.lvl"))
        << source.error();
    const LevelFile compiled = Compiler::compile(source);
    LevelFile built;
    ASSERT_EQ(built.readFile(GLOAMBY_TEST_LEVEL), LevelFile::Result::Ok);
    EXPECT_EQ(built.columns, compiled.columns);
    EXPECT_EQ(built.rows, compiled.rows);
    EXPECT_EQ(built.lines, compiled.lines);
    EXPECT_EQ(built.tiles, compiled.tiles);
    EXPECT_EQ(built.skippedLines, 0u);
    // The box has the hero start and the chest the simulator will use.
    ASSERT_EQ(source.markers.size(), 2u);
    EXPECT_EQ(source.markers[0].name, "hero");
    EXPECT_EQ(source.markers[1].name, "chest");
}

TEST(Compiler, CommandLineReportsSourceErrorsWithTheirPosition) {
    const std::filesystem::path bad = tempPath("bad.lvl");
    const std::filesystem::path out = tempPath("bad.dat");
    { std::ofstream(bad) << "size 3 2\ngrid\n###\n#?#\nend\n"; }
    std::string errors;
    EXPECT_EQ(runLevelc(bad.string() + " -o " + out.string(), errors), 1);
    EXPECT_EQ(errors, bad.string() + ":4:2: unknown cell character '?'\n");
    EXPECT_FALSE(std::filesystem::exists(out));
    std::filesystem::remove(bad);
}

TEST(Compiler, CommandLineWritesLevelAndPreview) {
    const std::filesystem::path src = tempPath("good.lvl");
    const std::filesystem::path out = tempPath("good.dat");
    const std::filesystem::path png = tempPath("good.png");
    { std::ofstream(src) << kSmallLevel; }
    std::string errors;
    ASSERT_EQ(
        runLevelc(src.string() + " -o " + out.string() + " --preview " + png.string(), errors), 0)
        << errors;
    LevelFile loaded;
    EXPECT_EQ(loaded.readFile(out.string()), LevelFile::Result::Ok);
    EXPECT_EQ(loaded.tiles.size(), 15u);
    const std::string picture = readText(png);
    ASSERT_GE(picture.size(), 8u);
    EXPECT_EQ(picture.substr(1, 3), "PNG");
    EXPECT_EQ(runLevelc(src.string(), errors), 2); // nothing to write: usage
    for (const auto& p : {src, out, png})
        std::filesystem::remove(p);
}

TEST(Preview, ShowsWaterRockLinesTicksAndMarkers) {
    LevelSource source;
    ASSERT_TRUE(source.parse(kSmallLevel, "small.lvl")) << source.error();
    const LevelFile level = Compiler::compile(source);
    const Preview preview(level, source.markers);
    EXPECT_EQ(preview.width(), 5 * Preview::kCellPixels);
    EXPECT_EQ(preview.height(), 4 * Preview::kCellPixels);
    // The hero marker at the middle of cell (1, 1).
    EXPECT_EQ(preview.pixel(preview.toPictureX(97.5), preview.toPictureY(162.5)), Preview::kHero);
    // Open water in cell (2, 1), rock in the middle of the bottom-left cell.
    EXPECT_EQ(preview.pixel(preview.toPictureX(150), preview.toPictureY(150)), Preview::kWater);
    EXPECT_EQ(preview.pixel(preview.toPictureX(20), preview.toPictureY(20)), Preview::kRock);
    // The floor line at y 65; the explicit line runs right to left, so its
    // front, and its tick, are above it (smaller picture y).
    EXPECT_EQ(preview.pixel(preview.toPictureX(80), preview.toPictureY(65)), Preview::kLine);
    const int tickX = preview.toPictureX(150);
    const int lineY = preview.toPictureY(100);
    EXPECT_EQ(preview.pixel(tickX, lineY - 2), Preview::kTick);
    EXPECT_NE(preview.pixel(tickX, lineY + 2), Preview::kTick);
}
