/*
 * Checks the reader of the menu button file, where a record is a screen name, a button name and
 * four numbers: left, top, width and height. parse() takes text and load() a path; both fill
 * records() and return false on failure, with the reason in error(). A malformed record ends the
 * reading but keeps the records before it, while an unknown name is accepted and mapped to a
 * fallback.
 */
#include "_GameObjects/obj_ButtonLayout.h"

#include "tests/platform/plt_FilesTestDir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

TEST(ButtonLayout, ReadsEveryFieldOfARecord) {
    ButtonLayout layout;
    // Between them the records use blanks and a tab as separators, both signs and an exponent,
    // where +3e2 reads as 300.
    ASSERT_TRUE(layout.parse("MAIN NEWGAME 100.5,700,200,50\n"
                             "LVLSELECT\tLEVEL3  -12.25,+3e2,0.5,64\n"
                             "PAUSE QUITLVL 1,2,3,4")); // no newline at the end
    ASSERT_EQ(layout.records().size(), 3u);
    const ButtonRecord& a = layout.records()[0];
    EXPECT_EQ(a.screen, 2);
    EXPECT_TRUE(a.screenListed);
    EXPECT_EQ(a.buttonId, 1);
    EXPECT_EQ(a.left, 100.5f);
    EXPECT_EQ(a.top, 700.0f);
    EXPECT_EQ(a.width, 200.0f);
    EXPECT_EQ(a.height, 50.0f);
    // The button sits at its centre: (left + w/2, top - h/2), y pointing up.
    EXPECT_EQ(a.centreX(), 200.5f);
    // 700 - 50 / 2: top is the upper edge and y points up, so half the height is taken off.
    EXPECT_EQ(a.centreY(), 675.0f);

    const ButtonRecord& b = layout.records()[1];
    EXPECT_EQ(b.screen, 13);
    EXPECT_EQ(b.buttonId, 11);
    EXPECT_EQ(b.left, -12.25f);
    EXPECT_EQ(b.top, 300.0f);
    EXPECT_EQ(b.width, 0.5f);
    EXPECT_EQ(b.height, 64.0f);

    EXPECT_EQ(layout.records()[2].screen, 12);
    EXPECT_EQ(layout.records()[2].buttonId, 20);
    EXPECT_EQ(layout.badLine(), 0);
}

TEST(ButtonLayout, NamesAndIdsMatchBothWays) {
    // The position in this list is the button's id, so a name inserted in the middle would shift
    // all ids after it.
    const char* buttons[] = {
        "BLANK",     "NEWGAME", "OPTIONS", "CREDITS",  "HIGHSCORE", "EXIT",       "BACKMAIN",
        "NEXT",      "BACK",    "LEVEL1",  "LEVEL2",   "LEVEL3",    "TUTORIAL",   "UPMUSIC",
        "DOWNMUSIC", "UPSFX",   "DOWNSFX", "NEXTSONG", "CONTINUE",  "NEXTSONGPA", "QUITLVL"};
    for (int id = 0; id < ButtonLayout::kButtonCount; ++id) {
        EXPECT_EQ(ButtonLayout::buttonName(id), buttons[id]);
        EXPECT_EQ(ButtonLayout::buttonId(buttons[id]), id);
    }
    // Screen ids have gaps at 8 and 11, so a screen's position and its id differ from WIN on: WIN
    // is at position 8 but has id 9. screenAt() turns the position into the id.
    const std::pair<const char*, int> screens[] = {
        {"KXLOGO", 0},    {"TEAMLOGO", 1},   {"MAIN", 2},       {"OPTIONS", 3}, {"CREDITS", 4},
        {"HIGHSCORE", 5}, {"HIGHSCORE2", 6}, {"HIGHSCORE3", 7}, {"WIN", 9},     {"LOSE", 10},
        {"PAUSE", 12},    {"LVLSELECT", 13}, {"TOOSLOW", 14}};
    std::set<int> seen;
    for (int i = 0; i < ButtonLayout::kScreenCount; ++i) {
        const auto& [name, id] = screens[i];
        EXPECT_EQ(ButtonLayout::screenId(name), id);
        EXPECT_EQ(ButtonLayout::screenName(id), name);
        EXPECT_EQ(ButtonLayout::screenAt(i), id);
        seen.insert(ButtonLayout::screenAt(i));
    }
    EXPECT_EQ(seen.size(), 13u);
    // States without buttons, and ids out of range, have no names.
    for (int id : {8, 11, 15, -1})
        EXPECT_TRUE(ButtonLayout::screenName(id).empty()) << id;
    EXPECT_TRUE(ButtonLayout::buttonName(21).empty());
    // The positions run from 0 to 12; one past the end gives -1, which is no screen's id.
    EXPECT_EQ(ButtonLayout::screenAt(13), -1);
}

TEST(ButtonLayout, UnknownNamesGiveABlankButtonOrAnUnlistedScreen) {
    struct Case {
        const char* line;
        int buttonId;
        int screen;
        bool listed;
    };
    // An unknown button becomes id 0, BLANK. An unknown screen becomes 0 as well, but 0 is also
    // the real id of KXLOGO, so screenListed is what tells the two apart: compare the KXLOGO row
    // with the one after it.
    const Case cases[] = {
        {"MAIN SPLASH 1,2,3,4", 0, 2, true},
        {"MAIN newgame 1,2,3,4", 0, 2, true},  // names are case-sensitive
        {"MAIN NEWGAMES 1,2,3,4", 0, 2, true}, // whole token against whole name
        {"KXLOGO BLANK 1,2,3,4", 0, 0, true},
        {"main EXIT 1,2,3,4", 5, 0, false},
        {"GAME EXIT 1,2,3,4", 5, 0, false}, // state 8 has no screen name
        {"HIGHSCORE4 EXIT 1,2,3,4", 5, 0, false},
    };
    for (const Case& c : cases) {
        ButtonLayout layout;
        ASSERT_TRUE(layout.parse(c.line)) << c.line;
        ASSERT_EQ(layout.records().size(), 1u) << c.line;
        EXPECT_EQ(layout.records()[0].buttonId, c.buttonId) << c.line;
        EXPECT_EQ(layout.records()[0].screen, c.screen) << c.line;
        EXPECT_EQ(layout.records()[0].screenListed, c.listed) << c.line;
    }
}

TEST(ButtonLayout, ReadingStopsAtTheFirstBadRecord) {
    const std::string good = "MAIN NEWGAME 1,2,3,4\nMAIN EXIT 5,6,7,8\n";
    const char* bad[] = {
        "MAIN NEWGAME 1,2,3\n",    // a field short
        "MAIN NEWGAME 1;2,3,4\n",  // wrong separator
        "MAIN NEWGAME 1 ,2,3,4\n", // a blank before a comma
        "MAIN NEWGAME x,2,3,4\n",
        "MAIN NEWGAME 1,2,3,inf\n", // nothing can be placed at infinity
        "MAIN NEWGAME 1,2,nan,4\n",
        "MAIN NEWGAME 1,2,3,1e99\n", // beyond a float
        "MAIN NEWGAME +-1,2,3,4\n",
        "MAIN ABCDEFGHIJKLMNOP 1,2,3,4\n", // a token over 15 characters
        "MAIN\n",
    };
    for (const char* b : bad) {
        ButtonLayout layout;
        EXPECT_FALSE(layout.parse(good + b + good)) << b;
        ASSERT_EQ(layout.records().size(), 2u) << b;
        EXPECT_EQ(layout.records()[1].buttonId, 5) << b;
        EXPECT_EQ(layout.badLine(), 3) << b;
    }
}

TEST(ButtonLayout, WhiteSpaceBetweenRecordsAndAfterCommasIsSkipped) {
    ButtonLayout layout;
    ASSERT_TRUE(
        layout.parse("\r\n\n  MAIN  NEWGAME 1,\n 2, 3,4\r\n\n\nOPTIONS BACKMAIN 0,0,1,1  \n\n"));
    ASSERT_EQ(layout.records().size(), 2u);
    // The first record runs over two lines: a line break after a comma counts as white space, so
    // the 2 on the next line is still its top.
    EXPECT_EQ(layout.records()[0].top, 2.0f);
    EXPECT_EQ(layout.records()[1].buttonId, 6);
    ButtonLayout empty;
    EXPECT_FALSE(empty.parse(" \n\t\n")) << "a menu without buttons cannot be left";
    EXPECT_TRUE(empty.records().empty());
    EXPECT_EQ(empty.error(), "line 1: no buttons in the file");
}

// Every way the layout can fail says which file and, for its content, which
// line: the menus stop on it instead of showing a screen without buttons.
TEST(ButtonLayout, EveryFailureNamesTheFileAndLine) {
    TestDir dir;
    const std::string good = "MAIN NEWGAME 1,2,3,4\n";
    std::string many;
    for (std::size_t i = 0; i <= ButtonLayout::kMaxButtons; ++i)
        many += good;
    const std::string fifo = dir.file("fifo.txt");
    // Nobody writes to this FIFO, so a load that opened it in the ordinary blocking way would hang
    // here instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string bytes; // written unless the name is the FIFO
        const char* says;
    };
    // token.txt is one 5 MiB word, so it is refused for its size before the length of a token
    // matters.
    const Case cases[] = {
        {"empty.txt", "", "line 1: no buttons"},
        {"garbage.txt", good + "\x01\x02\x03 garbage\n", "line 2: not"},
        {"nan.txt", good + good + "MAIN EXIT nan,2,3,4\n", "line 3: not"},
        {"token.txt", std::string(5 << 20, 'A'), "more than the 64 KiB"},
        {"many.txt", many, "line 257: more than 256 buttons"},
        {"fifo.txt", "", "FIFO"},
        {"missing.txt", "", "No such file"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        // Writing to the FIFO would wait for a reader, and missing.txt must not come into being.
        if (path != fifo && std::string(c.name) != "missing.txt") TestDir::write(path, c.bytes);
        ButtonLayout layout;
        EXPECT_FALSE(layout.load(path)) << c.name;
        EXPECT_NE(layout.error().find(path), std::string::npos) << layout.error();
        EXPECT_NE(layout.error().find(c.says), std::string::npos) << layout.error();
    }
}

TEST(ButtonLayout, LoadsFromAPathAndGivesNothingForAMissingFile) {
    TestDir dir;
    const std::string path = dir.file("Buttons.txt");
    TestDir::write(path, "TOOSLOW BACKMAIN 412,200,200,60\n");
    ButtonLayout layout;
    ASSERT_TRUE(layout.load(path));
    ASSERT_EQ(layout.records().size(), 1u);
    EXPECT_EQ(layout.records()[0].screen, 14);
    // The same object is used again: a failed load also drops the record that the successful one
    // left.
    EXPECT_FALSE(layout.load(dir.file("missing.txt")));
    EXPECT_TRUE(layout.records().empty());
}

// Arbitrary bytes, spliced with good records: the reader stays inside the
// bytes, gives only finite numbers and known ids, and never reads past a bad
// record.
TEST(ButtonLayout, SurvivesArbitraryBytes) {
    // The fixed seed gives the same 2000 inputs on every run, so a failure can be repeated.
    std::mt19937 rng(12345);
    // The zero byte is built with a count because a plain "\0" literal would turn into an empty
    // string.
    const std::string pieces[] = {
        "MAIN ",   "NEWGAME ",           "1",    ",",   ".", "-", "e", " ", "\n", "PAUSE",
        "9999999", std::string(1, '\0'), "\xff", "nan", "+"};
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const int n = static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) {
            // About a third of the steps add a raw byte and the rest a piece of valid syntax, so
            // that some inputs get past the first token.
            if (rng() % 3 == 0) {
                bytes += static_cast<char>(rng() % 256);
            } else {
                bytes += pieces[rng() % std::size(pieces)];
            }
        }
        ButtonLayout layout;
        const bool complete = layout.parse(bytes);
        // n can be 0, so this covers empty input too: it has no bad record, yet parse() fails and
        // must still name a line.
        EXPECT_EQ(complete, layout.badLine() == 0);
        for (const ButtonRecord& r : layout.records()) {
            ASSERT_TRUE(std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) &&
                        std::isfinite(r.height));
            ASSERT_GE(r.buttonId, 0);
            ASSERT_LT(r.buttonId, ButtonLayout::kButtonCount);
        }
    }
}
