/*
 * Feeds short script texts and argument lists to the simulator's two parsers and checks what comes
 * back. Good input must fill the output object with the expected values, while bad input must make
 * the parser return false. For scripts the error text must also lead with the place of the fault.
 */
#include "sim/sim_Options.h"
#include "sim/sim_Script.h"

#include <gtest/gtest.h>

using sim::Command;

// The mouse line for frame 5 is written first but comes out third, after both commands of frame 2,
// which keep their written order: cursor, then button.
TEST(SimScript, ParsesEveryCommandAndKeepsFileOrderWithinAPass) {
    const std::string text = "# a comment\n"
                             "5 mouse 3 -4\n"
                             "2 cursor 100.5 200\n"
                             "2 button left down   # trailing comment\n"
                             "\n"
                             "7 wheel -2\n"
                             "7 key 57 up\n"
                             "8 char 65\n"
                             "9 keydown 27\n"
                             "9 keyup 112\n"
                             "10 quit\n"
                             "11 state\n";
    std::vector<Command> c;
    std::string error;
    ASSERT_TRUE(sim::parseScript(text, "t.txt", c, error)) << error;
    // Twelve lines less the comment and the blank one; a trailing comment does not cost its
    // command.
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].kind, Command::Kind::Cursor);
    EXPECT_FLOAT_EQ(c[0].x, 100.5f);
    EXPECT_EQ(c[1].kind, Command::Kind::Button);
    EXPECT_TRUE(c[1].down);
    EXPECT_EQ(c[1].code, 0);
    EXPECT_EQ(c[2].kind, Command::Kind::Mouse);
    EXPECT_EQ(c[2].frame, 5);
    EXPECT_FLOAT_EQ(c[2].y, -4.0f);
    EXPECT_EQ(c[3].code, -2);
    EXPECT_EQ(c[4].kind, Command::Kind::Key);
    EXPECT_FALSE(c[4].down);
    EXPECT_EQ(c[8].kind, Command::Kind::Quit);
    EXPECT_EQ(c[9].kind, Command::Kind::State);
    EXPECT_EQ(c[9].frame, 11);
}

TEST(SimScript, AMalformedLineNamesTheFileAndLine) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"1 mouse 3\n", "s.txt:1:"},
        {"\n\n3 jump\n", "s.txt:3:"},
        {"x mouse 1 1\n", "s.txt:1:"},
        {"1 button middle down\n", "s.txt:1:"},
        {"1 key 0 down\n", "s.txt:1:"},
        {"1 cursor nan 4\n", "s.txt:1:"},
        {"-1 quit\n", "s.txt:1:"},
        {"1 quit now\n", "s.txt:1:"},
        {"1 state 5\n", "s.txt:1:"},
    };
    for (const Case& k : cases) {
        std::vector<Command> c;
        std::string error;
        EXPECT_FALSE(sim::parseScript(k.text, "s.txt", c, error)) << k.text;
        // Searching backwards from position 0 can match only at the very start, so the error must
        // begin with the place.
        EXPECT_EQ(error.rfind(k.where, 0), 0u) << error;
    }
}

TEST(SimOptions, RejectsBadValuesAndNeedsAnOutputDirectoryForPictures) {
    const char* good[] = {"sim", "--frames", "20", "--until-state", "2,8", "--seed", "7"};
    sim::Options o;
    std::string error;
    ASSERT_TRUE(sim::parseOptions(7, good, o, error)) << error;
    EXPECT_EQ(o.frames, 20);
    EXPECT_EQ(o.untilStates, (std::vector<int>{2, 8}));
    EXPECT_EQ(o.seed, 7u);

    // Each row is a program name, an option and a value, matching the count of 3 passed below. The
    // screenshot row fails for want of an output directory.
    const char* bad[][3] = {{"sim", "--frames", "-1"},     {"sim", "--until-state", "15"},
                            {"sim", "--level", "5"},       {"sim", "--bogus", "1"},
                            {"sim", "--screenshot-at", "3"}, {"sim", "--state-every", "0"}};
    for (auto& argv : bad) {
        sim::Options x;
        EXPECT_FALSE(sim::parseOptions(3, argv, x, error)) << argv[1] << " " << argv[2];
    }
}
