#include "platform/plt_Files.h"

#include "tests/platform/plt_FilesTestDir.h"

#include <gtest/gtest.h>

#include "platform/plt_System.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(WriteFileAtomically, CreatesAndReplacesAndLeavesNoTemporaryFiles) {
    TestDir dir;
    const std::string path = dir.file("a/b/data.txt"); // parents are made
    std::string error;
    ASSERT_TRUE(plt::writeFileAtomically(path, "first\n", error)) << error;
    EXPECT_EQ(TestDir::read(path), "first\n");
    ASSERT_TRUE(plt::writeFileAtomically(path, "second, longer\n", error)) << error;
    EXPECT_EQ(TestDir::read(path), "second, longer\n");
    ASSERT_TRUE(plt::writeFileAtomically(path, "", error)) << error;
    EXPECT_EQ(TestDir::read(path), "");
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(TestDir::countFiles(dir.path() / "a/b"), 1);
}

TEST(WriteFileAtomically, KeepsTheModeOfTheFileItReplaces) {
    TestDir dir;
    const std::string path = dir.file("data.txt");
    TestDir::write(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    std::string error;
    ASSERT_TRUE(plt::writeFileAtomically(path, "new", error)) << error;
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// A writer killed after its bytes are on disk but before the rename must leave
// the old file whole: the reader sees the old bytes, never a mix.
TEST(WriteFileAtomically, AWriterKilledBeforeTheRenameLeavesTheOldFileIntact) {
    TestDir dir;
    const std::string path = dir.file("highscores.txt");
    const std::string oldBytes(4096, 'o');
    const std::string newBytes(8192, 'n');
    TestDir::write(path, oldBytes);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        plt::writeFileAtomically(path, newBytes, error, [] { ::raise(SIGKILL); });
        ::_exit(0); // reached only if the hook did not run
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(TestDir::read(path), oldBytes);
    // The complete new bytes are left in a temporary file beside it, which
    // shows the kill fell between the write and the rename.
    int temporaries = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (e.path().string() == path) continue;
        ++temporaries;
        EXPECT_EQ(TestDir::read(e.path().string()), newBytes);
    }
    EXPECT_EQ(temporaries, 1);

    // The next write still succeeds.
    std::string error;
    ASSERT_TRUE(plt::writeFileAtomically(path, "after", error)) << error;
    EXPECT_EQ(TestDir::read(path), "after");
}

TEST(WriteFileAtomically, ReportsFailuresAndLeavesNothingBehind) {
    TestDir dir;
    const std::string blocker = dir.file("plain-file");
    TestDir::write(blocker, "x");
    const std::string taken = dir.dir("taken");
    TestDir::write(taken + "inside", "x"); // a non-empty directory cannot be replaced

    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"no file name", ""},
        {"parent is a plain file", blocker + "/sub/data.txt"},
        {"target is a directory", dir.file("taken")},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(plt::writeFileAtomically(c.path, "bytes", error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_EQ(TestDir::read(blocker), "x");
    EXPECT_EQ(TestDir::read(taken + "inside"), "x");
    EXPECT_EQ(TestDir::countFiles(dir.path()), 2) << "a temporary file was left behind";
}

TEST(WriteFileAtomically, ReportsAReadOnlyDirectory) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    TestDir dir;
    const std::string ro = dir.dir("ro");
    TestDir::write(ro + "data.txt", "old");
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(plt::writeFileAtomically(ro + "data.txt", "new", error));
    EXPECT_FALSE(error.empty());
    fs::permissions(ro, fs::perms::owner_all);
    EXPECT_EQ(TestDir::read(ro + "data.txt"), "old");
}

TEST(ReadFirstAvailable, TakesTheFirstFileThatCanBeRead) {
    TestDir dir;
    const std::string a = dir.file("a.txt");
    const std::string b = dir.file("b.txt");
    const std::string missing = dir.file("missing.txt");
    const std::string aDirectory = dir.dir("d");
    TestDir::write(a, "A");
    TestDir::write(b, "B");

    struct Case {
        std::vector<std::string> paths;
        int index;
        const char* bytes;
    };
    const Case cases[] = {
        {{a, b}, 0, "A"},
        {{missing, b}, 1, "B"},
        {{"", aDirectory, b}, 2, "B"},
        {{missing, ""}, -1, "untouched"},
        {{}, -1, "untouched"},
    };
    for (const Case& c : cases) {
        std::string bytes = "untouched";
        EXPECT_EQ(plt::readFirstAvailable(c.paths, 1024, bytes), c.index);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(ReadFile, ReadsBinaryBytesWhole) {
    TestDir dir;
    const std::string path = dir.file("bin");
    const std::string bytes("a\0b\r\nc\xff", 7);
    TestDir::write(path, bytes);
    std::string got;
    std::string error;
    ASSERT_TRUE(plt::readFile(path, 7, got, error)) << error;
    EXPECT_EQ(got, bytes);
    EXPECT_TRUE(plt::fileExists(path));
    EXPECT_FALSE(plt::fileExists(dir.file("nope")));
    EXPECT_FALSE(plt::fileExists(""));
}

// What a killed save leaves behind ("name.tmp-" and mkstemp's six letters)
// goes at start-up; everything else stays.
TEST(LeftoverTemporaries, OnlyInterruptedSavesAreRemoved) {
    TestDir dir;
    const std::vector<std::string> leftovers = {"Settings.txt.tmp-Ab12Cd",
                                                "highscores.txt.tmp-XYZ123"};
    const std::vector<std::string> kept = {"Settings.txt", "notes.tmp-", "a.tmp-short",
                                           ".tmp-ABCDEF", "b.tmp-ABCDEFG"};
    for (const auto& n : leftovers)
        TestDir::write(dir.file(n), "half");
    for (const auto& n : kept)
        TestDir::write(dir.file(n), "keep");
    EXPECT_EQ(plt::removeLeftoverTemporaries(dir.path().string() + "/"), 2);
    for (const auto& n : leftovers)
        EXPECT_FALSE(plt::fileExists(dir.file(n))) << n;
    for (const auto& n : kept)
        EXPECT_EQ(TestDir::read(dir.file(n)), "keep") << n;
    EXPECT_EQ(plt::removeLeftoverTemporaries(""), 0);
}

// With a file-size limit, a save fails with the usual message instead of
// the process being killed by SIGXFSZ. Run in a child, whose limit and
// death do not touch the test.
TEST(FileSizeLimit, ASaveOverTheLimitFailsInsteadOfKillingTheGame) {
    TestDir dir;
    const std::string path = dir.file("Settings.txt");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        plt::ignoreFileSizeLimitSignal();
        struct rlimit limit {
            16, 16
        };
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool written = plt::writeFileAtomically(path, std::string(1000, 'x'), error);
        _exit(!written && error.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with its message";
    EXPECT_FALSE(plt::fileExists(path));
}
