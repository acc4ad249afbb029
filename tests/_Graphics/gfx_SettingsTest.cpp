#include "_Graphics/gfx_Settings.h"

#include "tests/platform/plt_FilesTestDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

class SettingsFiles : public ::testing::Test {
  protected:
    TestDir dir;
    std::string shipped = dir.dir("shipped");
    std::string user = dir.dir("user");
    Settings settings{shipped, user};

    void shipFile(const std::string& bytes) {
        TestDir::write(shipped + Settings::kFileName, bytes);
    }
    void userFile(const std::string& bytes) { TestDir::write(user + Settings::kFileName, bytes); }
    std::string written() const { return TestDir::read(user + Settings::kFileName); }
};

} // namespace

TEST_F(SettingsFiles, AMissingFileGivesTheInitialValues) {
    settings.setMusicVolume(0.4f);
    EXPECT_FALSE(settings.load());
    EXPECT_EQ(settings.unlockedLevels(), Settings::kInitialUnlocked);
    EXPECT_EQ(settings.musicVolume(), 0.0f);
    EXPECT_EQ(settings.effectVolume(), 1.0f);
}

TEST_F(SettingsFiles, ValuesAreReadAndClampedToTheirRanges) {
    struct Case {
        const char* bytes;
        unsigned unlocked;
        float music;
        float effects;
    };
    const Case cases[] = {
        {"3\n70\n30\n", 3, 0.7f, 0.3f},
        {"2\n0\n100\n", 2, 0.0f, 1.0f},
        {"0\n-10\n250\n", 1, 0.0f, 1.0f}, // below and above the ranges
        {"-1\n50\n50\n", 1, 0.5f, 0.5f},  // not a huge unsigned number
        {"7\n", 3, 0.0f, 1.0f},           // short: the rest keeps its initial value
        {"2\nabc\n40\n", 2, 0.0f, 1.0f},  // reading stops at the damage
        {"99999999999999999999\n", 3, 0.0f, 1.0f},
        {"2 40 60", 2, 0.4f, 0.6f}, // "%d" skips any white space
        {"", 1, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        userFile(c.bytes);
        EXPECT_TRUE(settings.load()) << c.bytes;
        EXPECT_EQ(settings.unlockedLevels(), c.unlocked) << c.bytes;
        EXPECT_EQ(settings.musicVolume(), c.music) << c.bytes;
        EXPECT_EQ(settings.effectVolume(), c.effects) << c.bytes;
    }
}

TEST_F(SettingsFiles, ThePlayersCopyIsPreferredAndTheShippedOneIsTheFallback) {
    shipFile("1\n50\n80\n");
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.musicVolume(), 0.5f);
    EXPECT_EQ(settings.effectVolume(), 0.8f);

    userFile("2\n10\n20\n");
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.unlockedLevels(), 2u);
    EXPECT_EQ(settings.musicVolume(), 0.1f);
    EXPECT_EQ(settings.effectVolume(), 0.2f);
}

TEST_F(SettingsFiles, VolumesAreWrittenAsPercentAndReadBackExactly) {
    shipFile("1\n50\n80\n");
    settings.setMusicVolume(0.7f);
    settings.setEffectVolume(0.3f);
    ASSERT_TRUE(settings.save()) << settings.saveError();
    EXPECT_EQ(written(), "1\n70\n30\n");
    EXPECT_EQ(TestDir::read(shipped + Settings::kFileName), "1\n50\n80\n");

    Settings again(shipped, user);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.musicVolume(), 0.7f);
    EXPECT_EQ(again.effectVolume(), 0.3f);
}

TEST(SettingsVolume, IsWrittenAsTheNearestMultipleOfTen) {
    struct Case {
        float volume;
        int percent;
    };
    // Volumes move in steps of 0.1 as floats, so they drift off the exact
    // tenths: 0.1 added seven times is 0.70000005, and 1 - 0.3 is 0.6999999.
    float seven = 0.0f;
    for (int i = 0; i < 7; ++i)
        seven += 0.1f;
    const Case cases[] = {
        {0.0f, 0},  {0.6999999f, 70}, {seven, 70}, {1.0f - 0.3f, 70}, {1.0f, 100},
        {0.04f, 0}, {0.05f, 10},      {-0.5f, 0},  {3.0f, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Settings::volumeToPercent(c.volume), c.percent) << c.volume;
    for (int p = 0; p <= 100; p += 10) {
        EXPECT_EQ(Settings::volumeToPercent(Settings::percentToVolume(p)), p);
    }
}

TEST_F(SettingsFiles, VolumesSetOutOfRangeAreClamped) {
    settings.setMusicVolume(1.5f);
    settings.setEffectVolume(-0.2f);
    EXPECT_EQ(settings.musicVolume(), 1.0f);
    EXPECT_EQ(settings.effectVolume(), 0.0f);
}

TEST_F(SettingsFiles, UnlockingWritesTheFileAtOnceWithTheCurrentVolumes) {
    settings.setMusicVolume(0.6f);
    settings.setEffectVolume(0.9f);
    struct Case {
        unsigned asked;
        const char* bytes;
    };
    const Case cases[] = {
        {2, "2\n60\n90\n"}, {3, "3\n60\n90\n"}, {9, "3\n60\n90\n"}, {0, "1\n60\n90\n"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(settings.setUnlockedLevels(c.asked));
        EXPECT_EQ(written(), c.bytes) << c.asked;
    }
}

TEST_F(SettingsFiles, AnUnwritableDataDirectoryIsReportedOnceAndTheGameGoesOn) {
    TestDir::write(dir.file("blocker"), "x");
    Settings stuck(shipped, dir.file("blocker") + "/Gloamby/");
    shipFile("1\n50\n80\n");
    ASSERT_TRUE(stuck.load());

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(stuck.setUnlockedLevels(2));
    EXPECT_FALSE(stuck.save());
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(stuck.saveError().empty());
    EXPECT_EQ(stuck.unlockedLevels(), 2u); // kept in memory for this run
    EXPECT_EQ(printed.rfind("Gloamby: ", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

TEST_F(SettingsFiles, NoUserDirectoryReadsTheShippedFileAndCannotSave) {
    shipFile("2\n30\n40\n");
    Settings nowhere(shipped, "");
    ASSERT_TRUE(nowhere.load());
    EXPECT_EQ(nowhere.unlockedLevels(), 2u);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(nowhere.save());
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(nowhere.saveError().empty());
}

// The game's own directories: the shipped file in the checkout stays as it is
// and the player's copy lands under XDG_DATA_HOME.
TEST(SettingsInTheGame, ReadsTheShippedDefaultsAndWritesToThePerUserDirectory) {
    TestDir home;
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const std::string shippedPath = std::string(Settings::kShippedDir) + Settings::kFileName;
    const std::string shippedBefore = TestDir::read(shippedPath);
    ASSERT_FALSE(shippedBefore.empty()) << "run from the repository root";

    Settings game;
    ASSERT_TRUE(game.load());
    EXPECT_EQ(game.unlockedLevels(), 1u);
    EXPECT_EQ(game.musicVolume(), 0.5f);
    EXPECT_EQ(game.effectVolume(), 0.8f);
    ASSERT_TRUE(game.setUnlockedLevels(2)) << game.saveError();

    EXPECT_EQ(TestDir::read(shippedPath), shippedBefore);
    EXPECT_EQ(TestDir::read((home.path() / "Gloamby/Gloamby/Settings.txt").string()),
              "2\n50\n80\n");
    ::unsetenv("XDG_DATA_HOME");
}

// A player's copy that exists but cannot be read is not replaced by the
// shipped defaults: that would throw away the unlocked levels in it.
TEST_F(SettingsFiles, APlayersCopyThatCannotBeReadIsNeverOverwritten) {
    shipFile("1\n50\n80\n");
    const std::string unreadable = user + Settings::kFileName;
    std::filesystem::create_directories(unreadable); // a directory where the file should be
    TestDir::write(unreadable + "/inside", "3\n70\n30\n");
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.musicVolume(), 0.5f);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(settings.setUnlockedLevels(2));
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(settings.saveError().find("cannot be read"), std::string::npos)
        << settings.saveError();
    EXPECT_EQ(TestDir::read(unreadable + "/inside"), "3\n70\n30\n");
}

// The player's copy replaced by what the reader refuses: a FIFO or a device
// is never read (nor waited on) and kept; a file over the cap is moved aside
// whole as a damaged one; a damaged one is copied aside and repaired. Each
// is said once on standard error, and the game goes on.
TEST_F(SettingsFiles, WhatCannotBeTheSettingsIsSetAsideOrKept) {
    const std::string path = user + Settings::kFileName;
    const std::string huge(Settings::kMaxFileBytes + 1, '7');
    struct Case {
        const char* what;
        std::function<void()> make;
        float effects;        // after the load
        const char* saved;    // the file after two unlocks; null: not saved over
        const char* backedUp; // what the .damaged file holds, when one is made
    };
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, 0.8f, nullptr, nullptr},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }, 0.8f,
         nullptr, nullptr},
        {"over the cap", [&] { userFile(huge); }, 0.8f, "3\n50\n80\n", huge.c_str()},
        {"damaged", [&] { userFile("2\nabc\n"); }, 1.0f, "3\n0\n100\n", "2\nabc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        shipFile("1\n50\n80\n");
        c.make();
        Settings fresh{shipped, user};
        ::testing::internal::CaptureStderr();
        fresh.load();
        EXPECT_EQ(fresh.effectVolume(), c.effects);
        fresh.setUnlockedLevels(2);
        fresh.setUnlockedLevels(3);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_NE(printed.find(path), std::string::npos) << printed;
        if (!c.saved) {
            EXPECT_FALSE(std::filesystem::is_regular_file(path)) << "not saved over";
        } else {
            EXPECT_EQ(written(), c.saved);
        }
        if (c.backedUp) {
            EXPECT_EQ(TestDir::read(path + ".damaged"), c.backedUp);
        } else {
            EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
        }
    }
}
