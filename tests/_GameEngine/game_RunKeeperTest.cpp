#include "_GameEngine/game_RunKeeper.h"
#include "_LevelSpecific/lvl_Level.h"
#include "platform/plt_Files.h"
#include "platform/plt_Version.h"
#include "tests/platform/plt_FilesTestDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

namespace {

plt::RunHeader headerFor(int level) {
    plt::RunHeader h;
    h.gameVersion = plt::version();
    h.level = level;
    h.levelChecksum = RunKeeper::levelChecksum(level);
    h.clockFrequency = 1'000'000;
    h.endState = 14;
    return h;
}

TEST(RunKeeperTest, ARunIsRefusedNamingWhatDoesNotMatch) {
    for (int level = 1; level <= Level::kLevelCount; ++level) {
        EXPECT_NE(RunKeeper::levelChecksum(level), 0u) << "level " << level;
        EXPECT_EQ(RunKeeper::mismatch(headerFor(level)), "") << "level " << level;
    }
    EXPECT_NE(RunKeeper::levelChecksum(1), RunKeeper::levelChecksum(2));

    plt::RunHeader old = headerFor(1);
    old.gameVersion = "0.0.1";
    EXPECT_EQ(RunKeeper::mismatch(old),
              std::string("it was recorded by Gloamby 0.0.1, this is ") + plt::version());
    plt::RunHeader changed = headerFor(2);
    changed.levelChecksum ^= 1;
    EXPECT_NE(RunKeeper::mismatch(changed).find("level 2 is not the one it was recorded on"),
              std::string::npos);
}

// Twenty-four runs, oldest first; the oldest is level 2's fastest, a later
// level 1 run started from a placed hero is the fastest of all but proves
// nothing, one old run is named by a best-time entry, and a file that is not
// a run sits among them.
TEST(RunKeeperTest, TheLastTwentyRunsAndEachLevelsBestAreKept) {
    TestDir dir;
    const std::string runs = dir.dir("runs");
    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i) {
        plt::RunHeader h = headerFor(i == 0 ? 2 : 1);
        h.finishTime = i == 0 ? 50.0f : 100.0f + static_cast<float>(i);
        if (i == 1) {
            h.heroPlaced = true;
            h.finishTime = 1.0f;
        }
        if (i == 2) h.finishTime = 60.0f; // level 1's best from its start
        plt::RunWriter w;
        w.begin(0);
        char name[64];
        std::snprintf(name, sizeof name, "20260101-1200%02d-level%d.run", i, h.level);
        names.push_back(name);
        TestDir::write(runs + name, w.finish(h, {}));
    }
    TestDir::write(runs + "notes.run", "not a run");
    RunKeeper::pruneRuns(runs, {names[3]}); // a best-time entry's proof
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(runs))
        left.insert(e.path().filename().string());
    std::set<std::string> want(names.begin() + 4, names.end());
    want.insert(names[0]);
    want.insert(names[2]);
    want.insert(names[3]);
    want.insert("notes.run");
    EXPECT_EQ(left, want);
}

} // namespace
