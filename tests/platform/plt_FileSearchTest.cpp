#include "platform/plt_FileSearch.h"

#include "tests/_Sound/snd_TempTree.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FileSearch, FindsFoldersDepthFirstSkippingExactlyDotSvn) {
    TempTree t;
    for (const char* f : {"M/b/x.mp3", "M/a/.svn/q.mp3", "M/a/inner/y.mp3", "M/.svn/z.mp3",
                          "M/.Svn/w.mp3", "M/a/..svn/v.mp3"})
        t.add(f);
    const std::string m = t.path("M/");
    EXPECT_EQ(plt::searchFolders(t.path("M")),
              (std::vector<std::string>{m, m + ".Svn/", m + "a/", m + "a/..svn/",
                                        m + "a/inner/", m + "b/"}));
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
    for (const char* f : {"a.mp3", "b.MP3", "c.mP3", "d.mp3.bak", "e.mp", "mp3", ".mp3",
                          "f.wav"})
        t.add(f);
    t.addFolder("folder.mp3");
    EXPECT_EQ(plt::filesWithExtension(t.path(), ".mp3"),
              (std::vector<std::string>{"a.mp3", "b.MP3", "c.mP3"}));
    EXPECT_TRUE(plt::filesWithExtension(t.path("missing/"), ".mp3").empty());
}

} // namespace
