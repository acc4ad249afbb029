/*
 * Tests three tables of ten best times, one for each level, both as text and as files on disk. The
 * usual path is load, qualifies, recordTime, then submitName or saveScore, which writes the
 * player's copy; a second BestTimes object or the raw bytes then show what was kept. Loading
 * prefers the player's copy and falls back to the shipped file, which must never be written. The
 * remaining tests cover damaged, missing, unreadable and oversized files, the texts of the score
 * screen, and the shipped table itself.
 */
#include "_Graphics/gfx_BestTimes.h"

#include "tests/platform/plt_FilesTestDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it stands outside the unnamed
// namespace. The quotes make the padding of a name visible in a failed comparison.
void PrintTo(const BestTimeEntry& e, std::ostream* os) {
    *os << '"' << e.name << "\" " << e.time;
}

namespace {

// A file in the written format with distinct names per block: level L's row i
// is named "L<l>R<i>" and takes `base + 10 * i` seconds.
std::string tableFile(uint32_t base1 = 100, uint32_t base2 = 200, uint32_t base3 = 300) {
    const uint32_t bases[] = {base1, base2, base3};
    std::string out;
    char line[64];
    for (int l = 0; l < 3; ++l) {
        for (int i = 0; i < 10; ++i) {
            char name[32]; // room for any two ints, which the compiler checks
            std::snprintf(name, sizeof name, "L%dR%d", l + 1, i);
            // The name fills ten columns and the time follows with no gap. With a three-digit time
            // a row is 10 + 3 + 1 = 14 bytes, which the tests below use to cut files at exact
            // rows.
            std::snprintf(line, sizeof line, "%-10s%d\n", name,
                          static_cast<int>(bases[l] + 10 * i));
            out += line;
        }
        // Blank lines stand between blocks only, so a whole file has 30 + 2 = 32 line ends.
        if (l < 2) out += "\n";
    }
    return out;
}

// The bytes of block `level` (1..3), without the blank line after it.
std::string block(const std::string& file, int level) {
    // Each pass moves past one blank line, so the file must hold at least `level` - 1 of them.
    std::size_t start = 0;
    for (int l = 1; l < level; ++l)
        start = file.find("\n\n", start) + 2;
    const std::size_t end = file.find("\n\n", start);
    // The extra 1 keeps the line end of the block's last row and leaves out the blank line. The
    // third block has no blank line after it and runs to the end of the file.
    return file.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

class BestTimesFiles : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared: the two paths need `dir`, and
    // `times` needs both paths.
    TestDir dir;
    std::string shipped = dir.dir("shipped");
    std::string user = dir.dir("user");
    BestTimes times{shipped, user};

    // The file name is appended as it is, so the directory string has to bring its own separator.
    std::string userPath() const { return user + BestTimes::kFileName; }
    std::string shippedPath() const { return shipped + BestTimes::kFileName; }
};

// The entry that stands in for each row that is missing or cannot be read.
const BestTimeEntry kDefault{BestTimes::kDefaultName, BestTimes::kDefaultTime};

} // namespace

TEST_F(BestTimesFiles, QualifyingMeansBeatingTheTenthEntryAsAFloat) {
    TestDir::write(shippedPath(), tableFile(15, 200, 300)); // level 1's tenth entry: 105 s
    ASSERT_TRUE(times.load());
    ASSERT_EQ(times.qualifyingTime(1), 105u);
    struct Case {
        int level;
        float time;
        bool qualifies;
        uint32_t stored;
    };
    // The comparison uses the full float and only storing drops the fraction. So 104.9 beats 105
    // and is kept as 104, while 105.5 fails although it would be stored as an equal 105. Level 2's
    // tenth entry is 200 + 90 = 290, which 289.99 still beats.
    const Case cases[] = {
        {1, 104.9f, true, 104}, {1, 105.0f, false, 105}, {1, 105.5f, false, 105},
        {1, 0.2f, true, 0},     {2, 289.99f, true, 289}, {3, 390.0f, false, 390},
        {0, 1.0f, false, 1},    {4, 1.0f, false, 1}, // the tutorial has no table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(times.qualifies(c.level, c.time), c.qualifies) << c.level << " " << c.time;
        // Recording does not depend on qualifying: the pending time is replaced in each case, even
        // for levels without a table.
        times.recordTime(c.time);
        EXPECT_EQ(times.pendingTime(), c.stored) << c.time;
    }
    EXPECT_EQ(times.bestTime(1), 15u);
    EXPECT_EQ(times.bestTime(3), 300u);
    EXPECT_EQ(times.bestTime(4), 0u);
    EXPECT_EQ(times.qualifyingTime(0), 0u);
}

TEST_F(BestTimesFiles, FiftyNinePointNineAgainstSixtyIsStoredAsFiftyNine) {
    TestDir::write(shippedPath(), tableFile(100, 200, 300));
    ASSERT_TRUE(times.load());
    // Make 60 the tenth entry of level 2 by filling it with 60s.
    for (int i = 0; i < 10; ++i) {
        // The rows start at 200 to 290, so each 60 goes in ahead of the ones left and pushes the
        // last one out. After ten rounds only 60s remain.
        times.recordTime(60.0f);
        ASSERT_TRUE(times.submitName("Sixty", 2));
    }
    ASSERT_EQ(times.qualifyingTime(2), 60u);
    EXPECT_FALSE(times.qualifies(2, 60.0f));
    ASSERT_TRUE(times.qualifies(2, 59.9f));
    times.recordTime(59.9f);
    EXPECT_EQ(times.pendingTime(), 59u);
    ASSERT_TRUE(times.submitName("Quick", 2));
    EXPECT_EQ(times.bestTime(2), 59u);
    // Names come back filled up to ten characters once the table has been saved.
    EXPECT_EQ(times.table(2).front().name, "Quick     ");
}

TEST_F(BestTimesFiles, AnEqualTimeGoesAfterTheOlderEntriesAndTheOtherBlocksStayAsTheyWere) {
    const std::string original = tableFile();
    TestDir::write(shippedPath(), original);
    ASSERT_TRUE(times.load());
    // The time is cut to 140 and goes in at index 5, behind the equal L1R4. No name was submitted,
    // so the entry takes the one the object started with.
    times.recordTime(140.7f); // equals row 4 of level 1
    ASSERT_TRUE(times.saveScore(1)) << times.saveError();

    const std::string written = TestDir::read(userPath());
    EXPECT_EQ(block(written, 2), block(original, 2));
    EXPECT_EQ(block(written, 3), block(original, 3));
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 32);
    EXPECT_EQ(TestDir::read(shippedPath()), original) << "the shipped file was written";

    // A fresh object has to read the player's copy, so these checks cover the file and not just
    // the tables in memory.
    BestTimes again(shipped, user);
    ASSERT_TRUE(again.load());
    const BestTimes::Table& t = again.table(1);
    ASSERT_EQ(t.size(), BestTimes::kRows);
    EXPECT_EQ(t[4], (BestTimeEntry{"L1R4      ", 140}));
    EXPECT_EQ(t[5], (BestTimeEntry{"Gloamby   ", 140}));
    EXPECT_EQ(t[6], (BestTimeEntry{"L1R5      ", 150}));
    EXPECT_EQ(t[9], (BestTimeEntry{"L1R8      ", 180})); // the old tenth dropped out
    // With a strict `<`, is_sorted still accepts equal neighbours such as the two 140s.
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end(),
                               [](const auto& a, const auto& b) { return a.time < b.time; }));
}

TEST_F(BestTimesFiles, NamesArePaddedInTheFileAndReadBackWithThePadding) {
    TestDir::write(shippedPath(), tableFile());
    ASSERT_TRUE(times.load());
    struct Case {
        const char* typed;
        float time; // each faster than the last, so it lands first
        const char* line;
        const char* readBack;
    };
    const Case cases[] = {
        {"Bob", 4.5f, "Bob       4\n", "Bob       "},
        {"TenLetters", 3.5f, "TenLetters3\n", "TenLetters"},
        {"ElevenChars", 2.5f, "ElevenChar2\n", "ElevenChar"},
        {"bad\nname", 1.5f, "bad_name  1\n", "bad_name  "}, // nothing that would split a line
    };
    for (const Case& c : cases) {
        times.recordTime(c.time);
        ASSERT_TRUE(times.submitName(c.typed, 3));
        const std::string written = TestDir::read(userPath());
        // Twelve bytes are one whole row here: ten for the name, one digit and the line end.
        // Longer names lose their tail, as ElevenChars does.
        EXPECT_EQ(block(written, 3).substr(0, 12), c.line) << c.typed;
        EXPECT_EQ(times.table(3).front().name, c.readBack) << c.typed;
        // Texts come in groups of ten, so index 30 opens the fourth group, the names in rank
        // order; the same text stands at 20 for the shadow.
        EXPECT_EQ(times.rowTexts(3)[30].text, c.readBack); // shadow of rank 1's name
    }
    // Cutting, padding and replacing the line break apply to the table entry only; the player's
    // name stays as typed.
    EXPECT_EQ(times.playerName(), "bad\nname");
}

TEST(BestTimesFormat, ShortAndDamagedFilesArePaddedWithTheDefaultEntry) {
    const std::string good = tableFile();
    std::string midLine = good;
    // The last digit becomes the letter O. The length stays the same, so only the time of this one
    // row is unreadable.
    midLine.replace(midLine.find("L1R3      130"), 13, "L1R3      13O");
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t firstDefaultOfLevel1; // 10: none
        bool damaged;
    };
    // Rows are 14 bytes, so 14 * 5 keeps exactly five, and four bytes more leave a name without a
    // time. 2147483648 is one more than a 32-bit int can hold. Either way the rows before the
    // damage survive and the rest are defaults.
    const Case cases[] = {
        {"intact", good, 10, false},
        {"empty", "", 0, true},
        {"cut after five lines", good.substr(0, 14 * 5), 5, true},
        {"cut inside a line", good.substr(0, 14 * 5 + 4), 5, true},
        {"a line without its time", "Bob       \n", 0, true},
        {"a negative time", "Bob       -5\n", 0, true},
        {"a time beyond %d", "Bob       2147483648\n", 0, true},
        {"a name with a control byte", std::string("Bo\x01       5\n"), 0, true},
        {"a name that starts with a blank", " Bob      5\n", 0, true},
    };
    for (const Case& c : cases) {
        const auto parsed = BestTimes::parse(c.bytes);
        EXPECT_EQ(parsed.damaged, c.damaged) << c.what;
        // Callers index rows 0 to 9 without checking, so even an empty file must give three full
        // tables. ASSERT stops here, before the loop below reads past a short one.
        for (const BestTimes::Table& t : parsed.tables)
            ASSERT_EQ(t.size(), 10u) << c.what;
        const BestTimes::Table& t1 = parsed.tables[0];
        for (std::size_t i = 0; i < 10; ++i) {
            if (i < c.firstDefaultOfLevel1) {
                EXPECT_NE(t1[i], kDefault) << c.what << " row " << i;
            } else {
                EXPECT_EQ(t1[i], kDefault) << c.what << " row " << i;
            }
        }
    }
    // One damaged line is replaced; its neighbours and the other tables stay.
    const auto parsed = BestTimes::parse(midLine);
    EXPECT_TRUE(parsed.damaged);
    EXPECT_EQ(parsed.tables[0][2], (BestTimeEntry{"L1R2      ", 120}));
    EXPECT_EQ(parsed.tables[0][3], kDefault);
    EXPECT_EQ(parsed.tables[0][4], (BestTimeEntry{"L1R4      ", 140}));
    // The last row of the last table shows that one bad line did not shift the rows after it.
    EXPECT_EQ(parsed.tables[2][9], (BestTimeEntry{"L3R9      ", 390}));
}

TEST(BestTimesFormat, TablesAreFoundByTheirBlankLinesOrElseTenLinesAtATime) {
    const std::string good = tableFile();
    std::string missingLine = good; // level 1 loses its last line
    // Takes out the 14 bytes of the tenth row but leaves the blank line, so level 1 has nine rows
    // and level 2 must still start at its own first row.
    missingLine.erase(missingLine.find("L1R9"), 14);
    std::string noBlanks = good;
    // Removes one of the two line ends at each gap. Thirty rows remain in a run, and only counting
    // by tens can tell the levels apart.
    while (noBlanks.find("\n\n") != std::string::npos)
        noBlanks.erase(noBlanks.find("\n\n"), 1);
    std::string crlf;
    for (char ch : good)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

    const std::pair<const char*, std::string> cases[] = {
        {"a missing line", missingLine}, {"no blank lines", noBlanks}, {"CRLF line ends", crlf}};
    for (const auto& [what, bytes] : cases) {
        const auto parsed = BestTimes::parse(bytes);
        EXPECT_TRUE(parsed.damaged) << what;
        // Level 2's first row and level 3's last would be the first to go wrong if a table
        // boundary were off by one line.
        EXPECT_EQ(parsed.tables[1][0], (BestTimeEntry{"L2R0      ", 200})) << what;
        EXPECT_EQ(parsed.tables[2][9], (BestTimeEntry{"L3R9      ", 390})) << what;
        EXPECT_EQ(parsed.tables[0][8], (BestTimeEntry{"L1R8      ", 180})) << what;
    }
    // The gap is filled at the end of its own table, not by pulling up a row from level 2.
    EXPECT_EQ(BestTimes::parse(missingLine).tables[0][9], kDefault);
    // An intact file survives reading and writing byte for byte, so saving one level leaves the
    // others' text unchanged.
    EXPECT_EQ(BestTimes::format(BestTimes::parse(good).tables), good);
}

TEST_F(BestTimesFiles, AMissingFileGivesFullDefaultTables) {
    // False means that neither file was there; the tables can be used all the same.
    EXPECT_FALSE(times.load());
    for (int level = 1; level <= 3; ++level) {
        ASSERT_EQ(times.table(level).size(), 10u);
        EXPECT_EQ(times.bestTime(level), BestTimes::kDefaultTime);
        EXPECT_EQ(times.qualifyingTime(level), BestTimes::kDefaultTime);
    }
    // Loading alone must not create a player's copy out of defaults.
    EXPECT_EQ(TestDir::countFiles(dir.path() / "user"), 0);
}

TEST_F(BestTimesFiles, ADamagedPlayersCopyIsBackedUpThenMended) {
    std::string damaged = tableFile();
    // Only the row's text is replaced and its line end stays, so the damage is confined to one
    // row.
    damaged.replace(damaged.find("L2R5      250"), 13, "#%garbage");
    TestDir::write(userPath(), damaged);
    // The shipped times differ widely from the player's, so a row taken from the wrong file would
    // show at once.
    TestDir::write(shippedPath(), tableFile(1, 2, 3));

    ASSERT_TRUE(times.load());
    EXPECT_EQ(times.table(2)[5], kDefault);
    EXPECT_EQ(times.table(2)[4], (BestTimeEntry{"L2R4      ", 240}));
    ASSERT_FALSE(times.lastBackup().empty());
    // The backup holds the damaged bytes exactly as they were, while the player's file is
    // rewritten in mended form.
    EXPECT_EQ(TestDir::read(times.lastBackup()), damaged);
    EXPECT_EQ(TestDir::read(userPath()), BestTimes::format(BestTimes::parse(damaged).tables));

    // Mended, it loads cleanly; a second damage keeps the first backup too.
    ASSERT_TRUE(times.load());
    // Each load starts the backup path anew, so empty means that this load had nothing to move
    // aside.
    EXPECT_TRUE(times.lastBackup().empty());
    const std::string firstBackup = TestDir::read(userPath() + ".damaged");
    TestDir::write(userPath(), "short\n");
    ASSERT_TRUE(times.load());
    EXPECT_EQ(TestDir::read(times.lastBackup()), "short\n");
    EXPECT_EQ(TestDir::read(userPath() + ".damaged"), firstBackup);
}

TEST_F(BestTimesFiles, ADamagedShippedFileIsPaddedButNeverWritten) {
    // Forty bytes hold two whole rows and part of a third, so level 1's tenth entry and all of
    // level 3 must come from padding.
    const std::string damaged = tableFile().substr(0, 40);
    TestDir::write(shippedPath(), damaged);
    ASSERT_TRUE(times.load());
    EXPECT_EQ(times.qualifyingTime(1), BestTimes::kDefaultTime);
    EXPECT_EQ(times.bestTime(3), BestTimes::kDefaultTime);
    EXPECT_EQ(TestDir::read(shippedPath()), damaged);
    // Only the file itself is there: a damaged shipped file gets no backup beside it, and no
    // player's copy is made from it either.
    EXPECT_EQ(TestDir::countFiles(dir.path() / "shipped"), 1);
    EXPECT_EQ(TestDir::countFiles(dir.path() / "user"), 0);
}

TEST_F(BestTimesFiles, AnUnwritableDataDirectoryKeepsTheNewEntryForThisRun) {
    // A plain file stands where a directory is needed, so creating the data directory below it has
    // to fail.
    TestDir::write(dir.file("blocker"), "x");
    BestTimes stuck(shipped, dir.file("blocker") + "/Gloamby/");
    TestDir::write(shippedPath(), tableFile());
    ASSERT_TRUE(stuck.load());
    stuck.recordTime(5.0f);

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(stuck.submitName("Fast", 1));
    stuck.recordTime(6.0f);
    EXPECT_FALSE(stuck.submitName("Faster", 1));
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(stuck.saveError().empty());
    // Two saves fail but only one line is printed, so a player is not told again with each entry.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    // After a failed save the name is still as typed, without the padding that a successful save
    // brings.
    EXPECT_EQ(stuck.table(1)[0], (BestTimeEntry{"Fast", 5}));
    EXPECT_EQ(stuck.table(1)[1], (BestTimeEntry{"Faster", 6}));
    EXPECT_EQ(TestDir::read(shippedPath()), tableFile());
}

TEST_F(BestTimesFiles, APlayersCopyThatCannotBeReadIsNeverOverwritten) {
    TestDir::write(shippedPath(), tableFile());
    // Something exists at the path but cannot be read as a file. That differs from a missing copy:
    // the shipped times are loaded, yet saving must refuse, as it could destroy what is there.
    std::filesystem::create_directories(userPath()); // a directory where the file should be
    TestDir::write(userPath() + "/inside", "kept");
    ASSERT_TRUE(times.load());
    EXPECT_EQ(times.bestTime(1), 100u);
    times.recordTime(3.0f);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(times.submitName("Fast", 1));
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(times.saveError().find("cannot be read"), std::string::npos) << times.saveError();
    // The refused save still leaves the new time in memory for this run.
    EXPECT_EQ(times.bestTime(1), 3u);
    EXPECT_EQ(TestDir::read(userPath() + "/inside"), "kept");
}

TEST(BestTimesRows, SixtyTextsOfRankNameAndTimeWithTheirShadows) {
    TestDir dir;
    const std::string shipped = dir.dir("s");
    // Level 2 begins at 3599 seconds, so its first two times, 3599 and 3609, fall on either side
    // of an hour.
    TestDir::write(shipped + BestTimes::kFileName, tableFile(100, 3599, 5990));
    BestTimes times(shipped, dir.dir("u"));
    ASSERT_TRUE(times.load());
    const std::vector<ScoreRowText> rows = times.rowTexts(2);
    ASSERT_EQ(rows.size(), BestTimes::kRowTextCount);

    // y = 272 + floor(44.5 * i)
    const int ys[10] = {272, 316, 361, 405, 450, 494, 539, 583, 628, 672};
    struct Column {
        int x, w, h;
        ScoreRowText::Align align;
    };
    const Column columns[3] = {{260, 40, 45, ScoreRowText::Align::Centre},
                               {330, 350, 50, ScoreRowText::Align::Left},
                               {550, 200, 50, ScoreRowText::Align::Right}};
    // Six groups of ten make the sixty texts. `g / 2` picks the column, and an even `g` is the
    // shadow of the odd group after it.
    for (std::size_t g = 0; g < 6; ++g) {
        const Column& col = columns[g / 2];
        const bool shadow = g % 2 == 0;
        for (std::size_t i = 0; i < 10; ++i) {
            const ScoreRowText& r = rows[g * 10 + i];
            const int off = shadow ? 2 : 0;
            EXPECT_EQ(r.x, col.x + off) << g << "," << i;
            EXPECT_EQ(r.y, ys[i] + off) << g << "," << i;
            EXPECT_EQ(r.boxWidth, col.w);
            EXPECT_EQ(r.boxHeight, col.h);
            EXPECT_EQ(r.align, col.align);
            EXPECT_EQ(r.shadow, shadow);
            EXPECT_EQ(r.colour, shadow ? 0xFF000000u : 0xFF66FF66u);
            // `g ^ 1` swaps the two groups of a pair, such as 2 and 3, so each text is compared
            // with its shadow and the reverse.
            EXPECT_EQ(r.text, rows[(g ^ 1u) * 10 + i].text) << "text and shadow differ";
        }
    }
    // Groups 1, 3 and 5 hold the ranks, names and times themselves, so they begin at 10, 30 and
    // 50.
    EXPECT_EQ(rows[10].text, "1");
    EXPECT_EQ(rows[19].text, "10");
    EXPECT_EQ(rows[30].text, "L2R0      ");
    EXPECT_EQ(rows[50].text, "59:59");
    EXPECT_EQ(rows[51].text, "60:09");
}

// The tables and the level clock show times alike.
TEST(BestTimesRows, TimesShowAsMinutesAndSeconds) {
    // 754 seconds are 12 * 60 + 34. Minutes have at least two digits and are not turned into
    // hours, so 6000 gives 100:00.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "00:00"},  {5, "00:05"},   {9, "00:09"},   {59, "00:59"},   {60, "01:00"},
        {65, "01:05"}, {600, "10:00"}, {754, "12:34"}, {5999, "99:59"}, {6000, "100:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(BestTimes::formatTime(seconds), text);
}

// The shipped tables: full, sorted, in the exact written form, and beatable.
TEST(BestTimesShipped, TheShippedFileHoldsThreeFullSortedTables) {
    const std::string path = std::string(BestTimes::kShippedDir) + BestTimes::kFileName;
    const std::string bytes = TestDir::read(path);
    const auto parsed = BestTimes::parse(bytes);
    EXPECT_FALSE(parsed.damaged);
    // About four, six and eight minutes for a good player, and slower ones
    // below them.
    const uint32_t limits[3][2] = {{240, 480}, {360, 660}, {480, 960}};
    for (int l = 0; l < 3; ++l) {
        const BestTimes::Table& t = parsed.tables[static_cast<std::size_t>(l)];
        EXPECT_TRUE(std::is_sorted(t.begin(), t.end(),
                                   [](const auto& a, const auto& b) { return a.time < b.time; }));
        EXPECT_GE(t.front().time, limits[l][0]);
        EXPECT_LE(t.back().time, limits[l][1]);
    }
}

// A hundred older backups stay as they are: the next goes beside them. A
// file too large to be best times is moved aside whole.
TEST_F(BestTimesFiles, BackupsNeverOverwriteOlderOnesAndAnOversizedCopyIsMovedAside) {
    TestDir::write(shippedPath(), tableFile());
    const std::string base = userPath() + ".damaged";
    // The first backup has no number and the later ones count from 2, so with 100 of them in place
    // the next free name ends in -101.
    TestDir::write(base, "backup 1");
    for (int i = 2; i <= 100; ++i)
        TestDir::write(base + "-" + std::to_string(i), "backup " + std::to_string(i));
    TestDir::write(userPath(), "short\n");
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(times.load());
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(times.lastBackup(), base + "-101");
    EXPECT_EQ(TestDir::read(base + "-101"), "short\n");
    for (int i = 2; i <= 100; ++i)
        ASSERT_EQ(TestDir::read(base + "-" + std::to_string(i)), "backup " + std::to_string(i));
    EXPECT_EQ(TestDir::read(base), "backup 1");
    // One line is printed for the whole load, however many taken names had to be passed over.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("damaged"), std::string::npos) << printed;

    // One byte over the limit is the smallest file that has to be treated as oversized.
    const std::string huge(BestTimes::kMaxFileBytes + 1, 'x');
    TestDir::write(userPath(), huge);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(times.load());
    printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(times.lastBackup(), base + "-102");
    // The oversized bytes are kept whole under the next free name. None of them are read as rows:
    // the times come from the shipped file, which also becomes the new player's copy.
    EXPECT_EQ(TestDir::read(base + "-102"), huge);
    EXPECT_EQ(times.bestTime(1), 100u) << "the shipped times";
    EXPECT_EQ(TestDir::read(userPath()), tableFile()) << "written anew from the shipped times";
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

// An entry made by a recorded run keeps the run's file name after its time;
// files written before runs existed read as they always did.
TEST_F(BestTimesFiles, AnEntryKeepsTheNameOfTheRunThatMadeIt) {
    const std::string original = tableFile();
    TestDir::write(shippedPath(), original);
    ASSERT_TRUE(times.load());
    times.recordTime(99.5f);
    // The run belongs to the next entry only. Submitting Abc uses it up, so Def gets none although
    // nothing cleared it here.
    times.setPendingRun("20261218-012932-level1.run");
    ASSERT_TRUE(times.submitName("Abc", 1));
    times.recordTime(98.0f); // no run kept for this one
    ASSERT_TRUE(times.submitName("Def", 1));

    const std::string written = TestDir::read(userPath());
    // The first row is 13 bytes and the second 10 + 2 + 1 + 26 + 1 = 40, together 53. A row
    // without a run ends right after its time, as before.
    EXPECT_EQ(written.substr(0, 53), "Def       98\nAbc       99 20261218-012932-level1.run\n");
    EXPECT_EQ(block(written, 2), block(original, 2));
    BestTimes again(shipped, user);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.table(1)[1], (BestTimeEntry{"Abc       ", 99, "20261218-012932-level1.run"}));
    EXPECT_EQ(again.table(1)[0].run, "");
    EXPECT_EQ(again.lastBackup(), "") << "a file with runs is not damaged";
}

TEST(BestTimesFormat, OnlyPlainRunFileNamesFollowATime) {
    struct Case {
        const char* line;
        bool read;
    };
    // The rejected names contain a path, have nothing before the ending, have another ending, or
    // contain a blank. Only a bare file name may follow the single blank after the time.
    const Case cases[] = {
        {"Abc       99 20261218-012932-level1.run", true},
        {"Abc       99 a.run", true},
        {"Abc       99 ../../settings.run", false},
        {"Abc       99 .run", false},
        {"Abc       99 level1.txt", false},
        {"Abc       99 two words.run", false},
        {"Abc       99 ", true}, // a trailing blank, as before
    };
    for (const Case& c : cases) {
        const auto parsed = BestTimes::parse(std::string(c.line) + "\n");
        // A rejected line is replaced whole by the default entry, so its time is lost too. That
        // makes 99 the sign of an accepted line, as long as the default time is a different
        // number.
        EXPECT_EQ(parsed.tables[0][0].time == 99u, c.read) << c.line;
    }
}
