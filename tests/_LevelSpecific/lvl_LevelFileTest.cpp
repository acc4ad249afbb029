/*
 * Checks LevelFile from both sides: bytes built by hand go into readBytes or through a real file
 * into readFile, and records go out through toBytes and writeFile. The layout the tests pin down
 * is a 12-byte header, then 16 bytes a line, then 17 bytes a tile up to the end of the data, least
 * significant byte first. A refused load must leave the object empty, even when it held a good
 * level before. The rest covers the quarter-turn rule for tile rotations, against a table and a
 * slower loop version. Tests that need the disk use the temporary folder.
 */
#include "_LevelSpecific/lvl_LevelFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Result = LevelFile::Result;

// Builds level files byte by byte, independently of LevelFile's own writer.
struct Bytes {
    std::vector<uint8_t> data;

    // The appenders return *this so that a whole file can be chained in record order; each one
    // writes at the end, so the order of the calls is the order in the file.
    Bytes& u32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    // The cast to unsigned keeps the two's complement bits: -3 goes out as fd ff ff ff.
    Bytes& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    // The line count is whatever the caller says and is not tied to the line() calls that follow,
    // which lets a test claim more lines than it supplies.
    Bytes& header(uint32_t columns, uint32_t rows, uint32_t lines) {
        return u32(columns).u32(rows).u32(lines);
    }
    Bytes& line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        return i32(x1).i32(y1).i32(x2).i32(y2);
    }
    // Three 4-byte fields, one mirror byte and a 4-byte rotation make 17 bytes with no padding.
    // The rotation therefore starts at offset 13 of the record.
    Bytes& tile(int32_t n, int32_t x, int32_t y, uint8_t mirrored, int32_t rotation) {
        i32(n).i32(x).i32(y);
        data.push_back(mirrored);
        return i32(rotation);
    }
};

// Hands over the exact size of the vector, so cutting or padding data is enough to imitate a
// damaged file.
Result read(LevelFile& level, const Bytes& bytes) {
    return level.readBytes(bytes.data.data(), bytes.data.size());
}

// The process id keeps test programs running at the same time from sharing a file. The name only
// has to differ between tests of one process.
std::filesystem::path tempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("gloamby_levelfile_" + std::to_string(::getpid()) + "_" + name);
}

} // namespace

TEST(LevelFileRead, DecodesEveryFieldIncludingTheUnalignedRotation) {
    LevelFile level;
    Bytes bytes;
    // A 3 x 2 grid is 195 x 130 pixels, so x may run from -195 to 390 and y from -130 to 260, ends
    // included. The first tile starts at byte 12 + 2 * 16 = 44 and its rotation at byte 57, which
    // is not a multiple of four. The values with four different bytes would show up a wrong byte
    // order.
    bytes.header(3, 2, 2)
        .line(0, 130, 195, 130)
        .line(-195, 260, 390, -130) // the margin's corners: a level's size beyond each edge
        .tile(4, 65, 130, 1, -3)
        .tile(16, -65, 0x01020304, 0xff, 0x7f000102);
    ASSERT_EQ(read(level, bytes), Result::Ok);
    EXPECT_EQ(level.columns, 3u);
    EXPECT_EQ(level.rows, 2u);
    EXPECT_EQ(level.widthPixels(), 195u);
    EXPECT_EQ(level.heightPixels(), 130u);
    ASSERT_EQ(level.lines.size(), 2u);
    EXPECT_EQ(level.lines[0], (LevelLineRecord{0, 130, 195, 130}));
    EXPECT_EQ(level.lines[1], (LevelLineRecord{-195, 260, 390, -130}));
    ASSERT_EQ(level.tiles.size(), 2u);
    EXPECT_EQ(level.tiles[0], (LevelTileRecord{4, 65, 130, 1, -3}));
    // The mirror byte comes back as the 0xff it was, not reduced to 1, and the rotation is kept
    // raw; normalising is a separate step.
    EXPECT_EQ(level.tiles[1], (LevelTileRecord{16, -65, 0x01020304, 0xff, 0x7f000102}));
    EXPECT_EQ(level.skippedLines, 0u);
    EXPECT_EQ(level.trailingBytes, 0u);
}

TEST(LevelFileRead, FileEndingAfterTheLinesHasGeometryAndNoTiles) {
    LevelFile level;
    Bytes bytes;
    bytes.header(10, 10, 3).line(0, 0, 65, 0).line(65, 0, 65, 65).line(65, 65, 0, 0);
    ASSERT_EQ(read(level, bytes), Result::Ok);
    EXPECT_EQ(level.lines.size(), 3u);
    EXPECT_TRUE(level.tiles.empty());
}

TEST(LevelFileRead, ZeroLinesStillLoadsTheTiles) {
    LevelFile level;
    Bytes bytes;
    bytes.header(2, 2, 0).tile(0, 0, 65, 0, 0).tile(1, 65, 130, 0, 2);
    ASSERT_EQ(read(level, bytes), Result::Ok);
    EXPECT_TRUE(level.lines.empty());
    ASSERT_EQ(level.tiles.size(), 2u);
    EXPECT_EQ(level.tiles[1], (LevelTileRecord{1, 65, 130, 0, 2}));
}

TEST(LevelFileRead, TruncatedLastTileEndsTheListWithoutMakingATile) {
    // Cuts from 1 to 16 bytes leave a partial second tile every time. A cut of 1 leaves 16
    // trailing bytes and a cut of 16 leaves 1; a cut of 17 would remove the record entirely and
    // test nothing new.
    for (size_t cut = 1; cut < LevelFile::kTileBytes; ++cut) {
        LevelFile level;
        Bytes bytes;
        bytes.header(2, 2, 1).line(0, 0, 65, 0).tile(7, 0, 65, 1, 1).tile(8, 65, 65, 0, 0);
        bytes.data.resize(bytes.data.size() - cut);
        ASSERT_EQ(read(level, bytes), Result::Ok) << "cut " << cut;
        ASSERT_EQ(level.tiles.size(), 1u) << "cut " << cut;
        EXPECT_EQ(level.tiles[0], (LevelTileRecord{7, 0, 65, 1, 1}));
        EXPECT_EQ(level.trailingBytes, LevelFile::kTileBytes - cut);
    }
}

TEST(LevelFileRead, ZeroLengthLinesAreSkippedAndCounted) {
    LevelFile level;
    Bytes bytes;
    // The header's count of 4 includes the two zero-length records, since it says how many records
    // to step over, not how many lines are kept.
    bytes.header(4, 4, 4)
        .line(10, 10, 10, 10)
        .line(0, 0, 65, 0)
        .line(-3, 5, -3, 5)
        .line(65, 0, 65, 65)
        .tile(0, 0, 65, 0, 0);
    ASSERT_EQ(read(level, bytes), Result::Ok);
    ASSERT_EQ(level.lines.size(), 2u);
    EXPECT_EQ(level.lines[0], (LevelLineRecord{0, 0, 65, 0}));
    EXPECT_EQ(level.lines[1], (LevelLineRecord{65, 0, 65, 65}));
    EXPECT_EQ(level.skippedLines, 2u);
    // The skipped records still occupy their bytes: the tile after them is read intact.
    ASSERT_EQ(level.tiles.size(), 1u);
    EXPECT_EQ(level.tiles[0], (LevelTileRecord{0, 0, 65, 0, 0}));
}

struct BadHeaderCase {
    const char* what;
    uint32_t columns;
    uint32_t rows;
    uint32_t lineCount;
    // How many line records really follow the header, as opposed to the lineCount it claims.
    size_t linesPresent;
    Result expected;
};

class LevelFileBadHeader : public ::testing::TestWithParam<BadHeaderCase> {};

TEST_P(LevelFileBadHeader, FailsCleanlyWithoutAllocating) {
    const BadHeaderCase& c = GetParam();
    Bytes bytes;
    bytes.header(c.columns, c.rows, c.lineCount);
    for (size_t i = 0; i < c.linesPresent; ++i)
        bytes.line(0, 0, 65, 0);
    LevelFile level;
    // A previous good load must not survive a failed one.
    Bytes good;
    // The good level has one line and one tile, so leftovers in either list would be noticed after
    // the second read.
    good.header(1, 1, 1).line(0, 0, 1, 1).tile(0, 0, 65, 0, 0);
    ASSERT_EQ(read(level, good), Result::Ok);

    // Reads into the same object on purpose: the checks below are about what a failure does to a
    // level already loaded.
    EXPECT_EQ(read(level, bytes), c.expected) << c.what;
    EXPECT_EQ(level.columns, 0u);
    EXPECT_EQ(level.rows, 0u);
    EXPECT_TRUE(level.lines.empty());
    EXPECT_TRUE(level.tiles.empty());
    // Nothing was reserved on the strength of the header's counts.
    EXPECT_LE(level.lines.capacity(), 1u) << c.what;
}

// The limit is 4096 cells a side. In 32 bits 0xffffffff * 65 wraps, so the cell count has to be
// judged before it is turned into pixels. Three claimed lines need 48 bytes where two supply 32.
// The empty grids come with the one line they promise, which leaves the grid as their only error.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileBadHeader,
    ::testing::Values(
        BadHeaderCase{"columns just above the limit", 4097, 10, 0, 0, Result::GridTooLarge},
        BadHeaderCase{"rows just above the limit", 10, 4097, 0, 0, Result::GridTooLarge},
        BadHeaderCase{"columns wrap when multiplied by 65", 0xffffffffu, 1, 0, 0,
                      Result::GridTooLarge},
        BadHeaderCase{"line count of four billion", 10, 10, 0xffffffffu, 2, Result::LinesDoNotFit},
        // 0x10000000 * 16 is 2^32: a 32-bit size check would see 0 bytes needed.
        BadHeaderCase{"line count whose byte size wraps to zero", 10, 10, 0x10000000u, 0,
                      Result::LinesDoNotFit},
        BadHeaderCase{"one line more than the file holds", 10, 10, 3, 2, Result::LinesDoNotFit},
        BadHeaderCase{"no columns", 0, 10, 1, 1, Result::EmptyGrid},
        BadHeaderCase{"no rows", 10, 0, 1, 1, Result::EmptyGrid}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A grid with no room, more tiles than cells, or a line far outside the
// level: refused whole, nothing kept. The 0 x 10 grid with a tile once
// wrote outside the factory's empty grid; a 140,000-pixel line through the
// start made the hero's position NaN.
TEST(LevelFileRead, RefusesWhatNoLevelCanHold) {
    struct Case {
        const char* what;
        Bytes bytes;
        Result expected;
    };
    // Returns a fresh Bytes by value. The chained calls give references into that temporary, and
    // the Case copies from them before the full expression ends, so nothing dangles.
    auto level = [](uint32_t c, uint32_t r, uint32_t n) {
        Bytes b;
        b.header(c, r, n);
        return b;
    };
    // The 10 x 10 grid is 650 pixels a side, so lines may use -650 to 1300 on both axes: 1300
    // passes, 1301 and -651 do not. Tiles are counted against the number of cells, not by
    // position, so four tiles on one spot fit a 2 x 2 grid and a fifth does not. The last case
    // puts a valid line first to show that it is dropped too.
    const Case cases[] = {
        {"0 columns with a tile", level(0, 10, 0).tile(0, 100, 100, 0, 0), Result::EmptyGrid},
        {"0 rows with a tile", level(10, 0, 0).tile(0, 100, 100, 0, 0), Result::EmptyGrid},
        {"five tiles in a 2 x 2 grid",
         level(2, 2, 0)
             .tile(0, 0, 65, 0, 0)
             .tile(0, 0, 65, 0, 0)
             .tile(0, 0, 65, 0, 0)
             .tile(0, 0, 65, 0, 0)
             .tile(0, 0, 65, 0, 0),
         Result::TooManyTiles},
        {"four tiles in a 2 x 2 grid",
         level(2, 2, 0)
             .tile(0, 0, 65, 0, 0)
             .tile(0, 0, 65, 0, 0)
             .tile(0, 0, 65, 0, 0)
             .tile(0, 0, 65, 0, 0),
         Result::Ok},
        {"a 140,000 px line", level(10, 10, 1).line(-70000, 300, 70000, 300), Result::LineOutside},
        {"one pixel past the right margin", level(10, 10, 1).line(0, 0, 1301, 0),
         Result::LineOutside},
        {"one pixel past the lower margin", level(10, 10, 1).line(0, -651, 0, 0),
         Result::LineOutside},
        {"on the margins", level(10, 10, 1).line(-650, -650, 1300, 1300), Result::Ok},
        {"an outside line after a good one",
         level(10, 10, 2).line(0, 0, 65, 0).line(0, 0, 65, INT32_MAX), Result::LineOutside},
    };
    for (const Case& c : cases) {
        LevelFile file;
        EXPECT_EQ(read(file, c.bytes), c.expected) << c.what;
        if (c.expected != Result::Ok) {
            EXPECT_TRUE(file.lines.empty() && file.tiles.empty()) << c.what;
            EXPECT_EQ(file.columns, 0u) << c.what;
        }
    }
}

TEST(LevelFileRead, LargestAllowedGridIsAccepted) {
    LevelFile level;
    Bytes bytes;
    bytes.header(4096, 4096, 1).line(0, 0, 65, 0);
    ASSERT_EQ(read(level, bytes), Result::Ok);
    // 4096 * 65 is 266240 pixels, which needs more than 16 bits.
    EXPECT_EQ(level.widthPixels(), 4096u * 65u);
}

TEST(LevelFileRead, HeaderShorterThanTwelveBytesFails) {
    Bytes bytes;
    bytes.header(1, 1, 0);
    // The bytes themselves are a full header; only the size passed in shrinks, from 0 to 11.
    for (size_t size = 0; size < LevelFile::kHeaderBytes; ++size) {
        LevelFile level;
        EXPECT_EQ(level.readBytes(bytes.data.data(), size), Result::ShortHeader) << size;
    }
    LevelFile level;
    // A null pointer is allowed together with size 0, so the length has to be checked before the
    // data is touched.
    EXPECT_EQ(level.readBytes(nullptr, 0), Result::ShortHeader);
}

TEST(LevelFileRead, MissingFileFailsToOpen) {
    LevelFile level;
    EXPECT_EQ(level.readFile(tempPath("does_not_exist.dat").string()), Result::CannotOpen);
    // A directory exists but holds no level bytes, and counts as a file that cannot be opened.
    EXPECT_EQ(level.readFile(std::filesystem::temp_directory_path().string()), Result::CannotOpen);
    // Neither read nor waited on: a FIFO would block for ever, /dev/zero never ends.
    const std::filesystem::path fifo = tempPath("fifo.dat");
    // Nobody ever opens the write end, so a plain blocking open for reading would hang here
    // instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string why;
    EXPECT_EQ(level.readFile(fifo.string(), &why), Result::CannotOpen);
    EXPECT_NE(why.find(fifo.string()), std::string::npos) << why;
    EXPECT_EQ(level.readFile("/dev/zero", &why), Result::CannotOpen);
    EXPECT_NE(why.find("device"), std::string::npos) << why;
    std::filesystem::remove(fifo);
}

TEST(LevelFileRead, OversizedFileIsRefusedBeforeItIsParsed) {
    // Sparse: costs no disk, but reads as kMaxFileBytes + 1 zero bytes, which
    // would otherwise parse as a valid empty 0 x 0 level with a million tiles.
    const std::filesystem::path path = tempPath("huge.dat");
    { std::ofstream(path, std::ios::binary).put('\0'); }
    // The temporary stream above was closed at the end of its statement, so nothing is written
    // after the resize. One byte over the limit tests the boundary itself.
    std::filesystem::resize_file(path, LevelFile::kMaxFileBytes + 1);
    LevelFile level;
    EXPECT_EQ(level.readFile(path.string()), Result::FileTooLarge);
    EXPECT_TRUE(level.tiles.empty());
    std::filesystem::remove(path);
}

TEST(LevelFileWrite, WrittenFileReadsBackAsTheSameRecords) {
    LevelFile out;
    out.columns = 7;
    out.rows = 5;
    // A 7 x 5 grid is 455 x 325 pixels, so the last line ends exactly on the margins at x -455 and
    // y 650 and must still be accepted when read back.
    out.lines = {{0, 65, 455, 65}, {455, 65, 455, 325}, {-1, -2, -455, 650}};
    out.tiles = {{1, 0, 130, 0, 0}, {4, 65, 130, 1, -1}, {12, 390, 325, 0, INT32_MIN}};
    const std::filesystem::path path = tempPath("roundtrip.dat");
    ASSERT_EQ(out.writeFile(path.string()), Result::Ok);
    // 12 + 48 + 51 = 111 bytes: no padding between records and no count stored for the tiles.
    EXPECT_EQ(std::filesystem::file_size(path), 12u + 3u * 16u + 3u * 17u);

    LevelFile in;
    ASSERT_EQ(in.readFile(path.string()), Result::Ok);
    EXPECT_EQ(in.columns, 7u);
    EXPECT_EQ(in.rows, 5u);
    EXPECT_EQ(in.lines, out.lines);
    EXPECT_EQ(in.tiles, out.tiles);
    std::filesystem::remove(path);
}

TEST(LevelFileWrite, WriterLaysOutBytesAsTheReaderExpects) {
    LevelFile out;
    // Far beyond the 4096 cells a reader accepts: toBytes lays out what it is given, which allows
    // four distinct bytes here.
    out.columns = 0x01020304;
    out.rows = 2;
    out.tiles = {{5, 6, 7, 1, 0x0a0b0c0d}};
    const std::vector<uint8_t> bytes = out.toBytes();
    ASSERT_EQ(bytes.size(), 12u + 17u);
    EXPECT_EQ(bytes[0], 0x04); // least significant byte first
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_EQ(bytes[8], 0x00); // zero lines
    // The tile starts at byte 12, right after the header as there are no lines, and its mirror
    // byte follows three 4-byte fields, at 24. The rotation fills bytes 25 to 28.
    EXPECT_EQ(bytes[12 + 12], 1);
    EXPECT_EQ(bytes[12 + 13], 0x0d); // rotation straight after the mirror byte
    EXPECT_EQ(bytes[12 + 16], 0x0a);
}

TEST(LevelFileWrite, UnwritablePathFails) {
    LevelFile out;
    EXPECT_EQ(out.writeFile(std::filesystem::temp_directory_path().string()), Result::CannotWrite);
    // The parent folder does not exist, and writeFile must report that rather than create it.
    EXPECT_EQ(out.writeFile(tempPath("no_such_dir/x.dat").string()), Result::CannotWrite);
}

// The turn rule written as loops, the way the loader describes it.
int loopNormalise(int r) {
    // Brings negative values up to -3 or more, after which -3 becomes the shorter turn 1; the
    // second half mirrors this for positive values. So -7 goes to -3 and then 1, and 7 goes to 3
    // and then -1. Half turns keep their sign: 6 gives 2 and -6 gives -2.
    while (r <= -4)
        r += 4;
    if (r == -3) r = 1;
    while (r >= 4)
        r -= 4;
    if (r == 3) r = -1;
    return r;
}

TEST(LevelFileRotation, QuarterTurnsNormaliseToMinusTwoToTwo) {
    struct Case {
        int32_t turns;
        int normalised;
        float degrees;
    };
    // The extremes follow the same rule: INT32_MAX leaves 3 after division by four, hence -1,
    // while INT32_MIN is a multiple of four, hence 0. They stand in this table because the loop
    // version would need about 500 million steps to reach them.
    const Case cases[] = {
        {0, 0, 0.0f},         {1, 1, 90.0f},
        {2, 2, 180.0f},       {3, -1, -90.0f},
        {-3, 1, 90.0f},       {4, 0, 0.0f},
        {-4, 0, 0.0f},        {6, 2, 180.0f},
        {-6, -2, -180.0f},    {7, -1, -90.0f},
        {-7, 1, 90.0f},       {-1, -1, -90.0f},
        {-2, -2, -180.0f},    {INT32_MAX, -1, -90.0f},
        {INT32_MIN, 0, 0.0f}, {INT32_MIN + 1, 1, 90.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelFile::normaliseQuarterTurns(c.turns), c.normalised) << c.turns;
        EXPECT_EQ(LevelFile::rotationDegrees(c.turns), c.degrees) << c.turns;
    }
}

TEST(LevelFileRotation, AgreesWithTheLoopRuleOverAWideRange) {
    for (int r = -1000; r <= 1000; ++r)
        ASSERT_EQ(LevelFile::normaliseQuarterTurns(r), loopNormalise(r)) << r;
}

// Arbitrary bytes never crash the reader, and whatever it accepts is
// consistent with the file's length and header.
TEST(LevelFileRead, ArbitraryBytesLoadConsistentlyOrFail) {
    // A fixed seed makes every run try the same 3000 inputs, so a failure can be repeated. The
    // multiplication wraps by the rules of unsigned arithmetic, and the shift drops the low bits,
    // which repeat quickly in this kind of generator.
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes(next() % 200);
        for (uint8_t& b : bytes)
            b = uint8_t(next());
        // Keep the header plausible in some rounds so that the body gets read.
        if (bytes.size() >= 12 && round % 2 == 0) {
            // Clearing the upper bytes leaves columns and rows between 0 and 255 and the line
            // count between 0 and 7. Fully random values would nearly always break the grid limit.
            bytes[1] = bytes[2] = bytes[3] = 0;
            bytes[5] = bytes[6] = bytes[7] = 0;
            bytes[8] = uint8_t(next() % 8);
            bytes[9] = bytes[10] = bytes[11] = 0;
        }
        LevelFile level;
        if (level.readBytes(bytes.data(), bytes.size()) != Result::Ok) {
            EXPECT_TRUE(level.lines.empty() && level.tiles.empty());
            continue;
        }
        ++accepted;
        const size_t lineCount = level.lines.size() + level.skippedLines;
        // Every byte must be accounted for: header, kept and skipped lines, whole tiles, and a
        // rest too short for another tile.
        EXPECT_EQ(12 + lineCount * 16 + level.tiles.size() * 17 + level.trailingBytes,
                  bytes.size());
        EXPECT_LT(level.trailingBytes, 17u);
        EXPECT_LE(level.columns, LevelFile::kMaxCells);
        for (const LevelLineRecord& l : level.lines)
            EXPECT_FALSE(l.x1 == l.x2 && l.y1 == l.y2);
    }
    // Random 32-bit line coordinates hardly ever land within the margins, so it is mostly the
    // rounds with a line count of 0 that pass. That is about one in eight of some 1400 plausible
    // headers, comfortably above this floor.
    EXPECT_GT(accepted, 100); // the plausible headers did get through
}
