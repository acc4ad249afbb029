/*
 * The search for the runtime tree has two steps, tested together and apart:
 * `runtimeRootCandidates` turns the working and executable directories into an ordered list, and
 * `findRuntimeRoot` takes the first one holding `_Assets`, recording where it looked. When nothing
 * is found, that record becomes the text of `runtimeRootMissingMessage`.
 */
#include "platform/plt_Paths.h"
#include "tests/platform/plt_FilesTestDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Where the runtime tree is found for a few layouts of one temporary tree:
// `assets` lists the directories given an "_Assets/", `cwd` and `exe` are the
// working and executable directories, `want` is the directory found ("" none).
struct Layout {
    const char* what;
    std::vector<const char*> assets;
    const char* cwd;
    const char* exe;
    const char* want;
};

// Each order rule has a layout in which two places qualify and the earlier must win. The checkout
// is found through the parent of the executable's directory: `src/build/` leads to `src`.
const Layout kLayouts[] = {
    {"a checkout, started from anywhere", {"src"}, "elsewhere", "src/build/", "src"},
    {"an install, started from anywhere",
     {"usr/share/gloamby"},
     "elsewhere",
     "usr/bin/",
     "usr/share/gloamby"},
    {"an install moved under another prefix",
     {"opt/g/share/gloamby"},
     "elsewhere",
     "opt/g/bin",
     "opt/g/share/gloamby"},
    {"the working directory comes first",
     {"play", "usr/share/gloamby"},
     "play",
     "usr/bin/",
     "play"},
    {"the executable's own directory before the share tree",
     {"usr/bin", "usr/share/gloamby"},
     "elsewhere",
     "usr/bin/",
     "usr/bin"},
    {"nothing anywhere", {}, "elsewhere", "usr/bin/", ""},
};

} // namespace

TEST(RuntimeRoot, IsFoundInEachLayoutAndEveryPlaceLookedInIsListed) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.what);
        TestDir tree;
        tree.dir("elsewhere");
        // Apart from `elsewhere`, only directories with assets are made, so `usr/bin` may not
        // exist on disk and the search has to cope with that.
        for (const char* a : l.assets)
            tree.dir(std::string(a) + "/_Assets");
        std::vector<std::string> tried;
        const std::string found = plt::findRuntimeRoot(
            plt::runtimeRootCandidates(tree.file(l.cwd), tree.file(l.exe)), tried);
        // `*l.want` reads the first character, which is the terminating zero for "", the mark for
        // no result.
        EXPECT_EQ(found, *l.want ? tree.file(l.want) : std::string());
        ASSERT_FALSE(tried.empty());
        // The search stops at its first hit, so the hit is the last entry. Without one the list
        // runs to its end, the share tree beside `usr/bin`.
        EXPECT_EQ(tried.back(), found.empty() ? tree.file("usr/share/gloamby") : found);
    }
}

TEST(RuntimeRoot, CandidatesAreTheSameWithOrWithoutATrailingSlash) {
    const std::vector<std::string> want{"/w", "/p/bin", "/p", "/p/share/gloamby"};
    EXPECT_EQ(plt::runtimeRootCandidates("/w/", "/p/bin/"), want);
    EXPECT_EQ(plt::runtimeRootCandidates("/w", "/p/bin"), want);
    EXPECT_EQ(plt::runtimeRootCandidates("/w", "/p/./bin/"), want);
    // Without a known executable only the working directory is searched.
    EXPECT_EQ(plt::runtimeRootCandidates("/w", ""), std::vector<std::string>{"/w"});
}

TEST(RuntimeRoot, TheMissingMessageNamesEveryPlaceTried) {
    const std::vector<std::string> tried{"/home/p", "/opt/g/bin", "/opt/g", "/opt/g/share/gloamby"};
    const std::string text = plt::runtimeRootMissingMessage(tried);
    // The line breaks on both sides make each directory match a line of its own; otherwise
    // `/opt/g` would also be found inside `/opt/g/bin`.
    for (const std::string& dir : tried)
        EXPECT_NE(text.find("\n  " + dir + "\n"), std::string::npos) << dir;
    EXPECT_NE(text.find("_Assets/"), std::string::npos);
}
