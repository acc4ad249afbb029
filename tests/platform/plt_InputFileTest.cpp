/*
 * These tests drive file reading through two doors: `readFileCapped`, which fetches a whole file
 * or refuses it with a message, and `InputFile`, which stays open for reads at chosen offsets. The
 * first test builds real files, links, a FIFO and a folder in a temporary tree and runs one table
 * over them. The second follows a single open file through a short read, its end and a move.
 */
#include "platform/plt_InputFile.h"

#include "tests/_Sound/snd_TempTree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(InputFile, ReadsRegularFilesUpToTheirCapAndRefusesEverythingElse) {
    TempTree t;
    const std::string ten = t.add("ten.txt", "0123456789");
    const std::string empty = t.add("empty.txt", "");
    const std::string fifo = t.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    t.addFolder("folder");
    const std::string toZero = t.path("zero");
    ASSERT_EQ(symlink("/dev/zero", toZero.c_str()), 0);
    const std::string toTen = t.path("link");
    ASSERT_EQ(symlink(ten.c_str(), toTen.c_str()), 0);
    struct Case {
        std::string path;
        uint64_t cap;
        std::string bytes; // what is read, when it can be
        const char* why;   // a word of the message, when it cannot
    };
    // The cap is inclusive: ten bytes pass with a cap of 10 and fail with 9, and an empty file
    // passes with a cap of 0. A link is judged by its target, so `link` reads like `ten.txt` while
    // `zero` is refused as a device.
    const Case cases[] = {
        {ten, 10, "0123456789", nullptr},
        {toTen, 64, "0123456789", nullptr},
        {empty, 0, "", nullptr},
        {ten, 9, "", "more than the 9 bytes"},
        {fifo, 1024, "", "FIFO"},
        {toZero, 1024, "", "device"},
        {t.path("folder"), 1024, "", "directory"},
        {t.path("missing"), 1024, "", "No such file"},
        {"", 1024, "", "no file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string bytes = "left alone", error;
        const bool ok = plt::readFileCapped(c.path, c.cap, bytes, error);
        EXPECT_EQ(ok, c.why == nullptr) << error;
        if (ok) {
            EXPECT_EQ(bytes, c.bytes);
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(bytes, "left alone") << "a refused file leaves the result untouched";
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
            // An empty name would be found in any text, so this check only means something for a
            // named path.
            if (!c.path.empty()) {
                EXPECT_NE(error.find(c.path), std::string::npos) << error;
            }
        }
    }
}

TEST(InputFile, ReadsAtAnyOffsetAndSaysSizesInWords) {
    TempTree t;
    plt::InputFile f;
    std::string error;
    ASSERT_TRUE(f.open(t.add("f", "abcdef"), 100, error)) << error;
    EXPECT_EQ(f.size(), 6u);
    char buf[8] = {};
    // Offset 4 of six bytes leaves two, so asking for eight gives 2; at offset 6 the answer is 0,
    // not an error.
    EXPECT_EQ(f.readAt(4, buf, sizeof buf), 2);
    EXPECT_EQ(std::string(buf, 2), "ef");
    EXPECT_EQ(f.readAt(6, buf, sizeof buf), 0);
    plt::InputFile moved = std::move(f);
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(moved.readAt(0, buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "abc");

    EXPECT_EQ(plt::describeBytes(4u << 20), "4 MiB");
    EXPECT_EQ(plt::describeBytes(64u << 10), "64 KiB");
    EXPECT_EQ(plt::describeBytes(1500), "1500 bytes");
    EXPECT_EQ(plt::describeBytes(1), "1 byte");
}

} // namespace
