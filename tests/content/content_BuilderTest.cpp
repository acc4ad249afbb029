#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"
#include "tests/content/content_Level12Census.h"
#include "tests/frontend/fe_Fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr int kNewGame = 1;
constexpr int kTutorialButton = 12;
constexpr int kLevelSelect = 13;

// The game's front end with a physics world of its own, as the game's start-up
// makes one.
using BuilderTest = LevelCensusTest;

class BrokenLevelFileTest : public BuilderTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        BuilderTest::SetUp();
        home_ = std::filesystem::current_path();
        // One tree per test process: CTest runs the cases side by side.
        dir_ = std::filesystem::temp_directory_path() /
               ("gloamby-content-broken-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        // Everything the game reads is the repository's, but for the level file.
        namespace fs = std::filesystem;
        fs::create_directories(dir_ / "_Assets/_data");
        for (const char* top : {"_GameObjects", "_Graphics"})
            fs::create_directory_symlink(home_ / top, dir_ / top);
        for (const auto& e : fs::directory_iterator(home_ / "_Assets"))
            if (e.path().filename() != "_data")
                fs::create_symlink(e.path(), dir_ / "_Assets" / e.path().filename());
        for (const auto& e : fs::directory_iterator(home_ / "_Assets/_data"))
            if (e.path().filename() != "lvl_tutorial.dat")
                fs::create_symlink(e.path(), dir_ / "_Assets/_data" / e.path().filename());
        const std::string& bytes = GetParam();
        if (!bytes.empty()) {
            std::ofstream f(dir_ / "_Assets/_data/lvl_tutorial.dat", std::ios::binary);
            f << bytes;
        }
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir_);
        BuilderTest::TearDown();
    }
    std::filesystem::path home_;
    std::filesystem::path dir_;
};

TEST_P(BrokenLevelFileTest, BuilderLeavesNothingHalfBuilt) {
    // A previous hero and HUD must not survive a failed start either.
    CreatePlayer(100.0f, 100.0f, 11);
    HUD::create();
    StarFish& star = g_player->body();
    world.addBody(&star);
    for (int i = 0; i < StarFish::kArms; ++i)
        world.addBody(&star.arm(i));
    world.setFocus(star.centrePoint(), LevelSteps::kFocusRadius, LevelSteps::kRebuildPeriod);
    world.rebuildActiveLines(true);
    ASSERT_FALSE(world.getActiveLines().empty());
    EXPECT_FALSE(BuildLevel(LevelSteps::kTutorial));
    EXPECT_EQ(g_level, nullptr);
    EXPECT_EQ(g_player, nullptr);
    EXPECT_EQ(g_hud, nullptr);
    EXPECT_TRUE(world.getBodies().empty()) << "no body of a level that is gone";
    EXPECT_TRUE(world.getActiveLines().empty()) << "no line of the hero that is gone";
    EXPECT_EQ(world.getFocus(), nullptr);
    frames(3); // and the game goes on without touching freed memory
}

TEST_P(BrokenLevelFileTest, FrontEndGoesBackToTheLevelChoice) {
    toMainMenu();
    clickButton(2, kNewGame);
    ASSERT_EQ(g_menus->GameState, kLevelSelect);
    clickButton(kLevelSelect, kTutorialButton);
    EXPECT_EQ(g_menus->GameState, kLevelSelect);
    EXPECT_EQ(g_level, nullptr);
    EXPECT_EQ(g_player, nullptr);
    EXPECT_EQ(g_hud, nullptr);
    frames(3);
    EXPECT_EQ(g_menus->GameState, kLevelSelect);
}

// Missing; a header cut short; a header promising a line that is not there.
INSTANTIATE_TEST_SUITE_P(Files, BrokenLevelFileTest,
                         ::testing::Values(std::string(), std::string("\x02\0\0\0\x02", 5),
                                           std::string("\x02\0\0\0\x02\0\0\0\x01\0\0\0", 12)));

TEST(LevelStarts, EveryLevelHasItsStartAndNothingElseDoes) {
    for (int level = 1; level <= 4; ++level) {
        const LevelStart* s = LevelSteps::startOf(level);
        ASSERT_NE(s, nullptr) << level;
        EXPECT_EQ(s->level, level);
    }
    EXPECT_EQ(LevelSteps::startOf(0), nullptr);
    EXPECT_EQ(LevelSteps::startOf(5), nullptr);
    EXPECT_FALSE(BuildLevel(5));
}

} // namespace
