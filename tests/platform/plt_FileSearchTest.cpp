#include "platform/plt_FileSearch.h"

#include "tests/_Sound/snd_TempTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

TEST(FileSearch, FindsFoldersDepthFirstSkippingExactlyDotSvn) {
    TempTree t;
    for (const char* f : {"M/b/x.mp3", "M/a/.svn/q.mp3", "M/a/inner/y.mp3", "M/.svn/z.mp3",
                          "M/.Svn/w.mp3", "M/a/..svn/v.mp3"})
        t.add(f);
    const std::string m = t.path("M/");
    EXPECT_EQ(plt::searchFolders(t.path("M")),
              (std::vector<std::string>{m, m + ".Svn/", m + "a/", m + "a/..svn/", m + "a/inner/",
                                        m + "b/"}));
}

TEST(FileSearch, ALinkBackUpTheTreeIsSearchedOnce) {
    TempTree t;
    t.add("M/a/song.mp3");
    std::filesystem::create_directory_symlink(t.path("M"), t.path("M/a/loop"));
    std::vector<std::string> folders = plt::searchFolders(t.path("M/"));
    EXPECT_EQ(folders, (std::vector<std::string>{t.path("M/"), t.path("M/a/")}));
}

TEST(FileSearch, MatchesTheExtensionWithoutRegardToCaseAndOnlyPlainFiles) {
    TempTree t;
    for (const char* f : {"a.mp3", "b.MP3", "c.mP3", "d.mp3.bak", "e.mp", "mp3", ".mp3", "f.wav"})
        t.add(f);
    t.addFolder("folder.mp3");
    EXPECT_EQ(plt::filesWithExtension(t.path(), ".mp3"),
              (std::vector<std::string>{"a.mp3", "b.MP3", "c.mP3"}));
    EXPECT_TRUE(plt::filesWithExtension(t.path("missing/"), ".mp3").empty());
}

// The player's music folder may hold links anywhere and folders without
// end: nothing outside it is looked at, and the search stops at its bounds.
TEST(FileSearch, StaysInsideTheRootAndWithinItsBounds) {
    TempTree t;
    t.add("outside/far.mp3");
    t.add("M/in.mp3");
    t.add("M/sub/deep.mp3");
    std::filesystem::create_directory_symlink(t.path("outside"), t.path("M/away"));
    std::filesystem::create_directory_symlink("/", t.path("M/root"));
    std::filesystem::create_symlink(t.path("outside/far.mp3"), t.path("M/far.mp3"));
    std::filesystem::create_symlink(t.path("M/sub/deep.mp3"), t.path("M/near.mp3"));
    std::filesystem::create_symlink("/dev/zero", t.path("M/zero.mp3"));
    ASSERT_EQ(mkfifo(t.path("M/fifo.mp3").c_str(), 0600), 0);
    const std::string m = t.path("M/");
    EXPECT_EQ(plt::searchFolders(m), (std::vector<std::string>{m, m + "sub/"}));
    std::size_t budget = 100;
    EXPECT_EQ(plt::filesWithExtension(m, ".mp3", m, budget),
              (std::vector<std::string>{"in.mp3", "near.mp3"}));
    EXPECT_EQ(budget, 100u - 8u) << "each of the eight entries was looked at once";

    std::string chain = "N";
    for (int i = 0; i < 30; ++i)
        chain += "/d";
    t.addFolder(chain);
    plt::SearchBounds bounds;
    bounds.maxDepth = 5;
    EXPECT_EQ(plt::searchFolders(t.path("N"), bounds).size(), 6u) << "the root and five below";
    bounds.maxDepth = 100;
    bounds.maxFolders = 12;
    EXPECT_EQ(plt::searchFolders(t.path("N"), bounds).size(), 12u);
    for (const char* f : {"P/a.mp3", "P/b.mp3", "P/c.mp3"})
        t.add(f);
    budget = 2;
    EXPECT_EQ(plt::filesWithExtension(t.path("P/"), ".mp3", t.path("P/"), budget).size(), 2u);
    EXPECT_EQ(budget, 0u);
    EXPECT_TRUE(plt::filesWithExtension(t.path("P/"), ".mp3", t.path("P/"), budget).empty())
        << "a spent budget";
}

} // namespace
