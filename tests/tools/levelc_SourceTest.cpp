/*
 * Feeds small level texts to LevelSource and checks both outcomes: the fields filled by a
 * successful parse, and the exact text left in error() after a failed one. Messages read
 * name:line:column: reason, so the table of bad inputs also pins down where each problem is
 * reported. Every test and table row starts from a fresh LevelSource, so no state carries over
 * between them.
 */
#include "tools/levelc/levelc_Source.h"

#include <gtest/gtest.h>

#include <string>

using levelc::LevelSource;

TEST(LevelSource, ReadsHeaderGridLinesAndMarkers) {
    // The text mixes in what the parser must tolerate: comments, repeated spaces inside a name,
    // which collapse to one, and a carriage return after the second grid row, which must not count
    // as a fifth cell.
    const std::string text = "; comment line\n"
                             "name  The   Box ; trailing comment\n"
                             "size 4 3\n"
                             "grid\n"
                             "####\n"
                             "#H.#\r\n"
                             "##C#\n"
                             "end\n"
                             "line 10 20 -30 40\n"
                             "marker eel 300 -5\n";
    LevelSource source;
    ASSERT_TRUE(source.parse(text, "box.lvl")) << source.error();
    EXPECT_EQ(source.name, "The Box");
    EXPECT_EQ(source.columns, 4);
    EXPECT_EQ(source.rows, 3);
    // Stops the test when there is no grid, because the checks below dereference it.
    ASSERT_TRUE(source.grid.has_value());
    EXPECT_EQ(source.grid->at(0, 0).shape, levelc::Shape::Square);
    EXPECT_EQ(source.grid->at(2, 1).shape, levelc::Shape::Water);
    // Marker cells are water.
    EXPECT_EQ(source.grid->at(1, 1).shape, levelc::Shape::Water);
    EXPECT_EQ(source.grid->at(2, 2).shape, levelc::Shape::Water);
    ASSERT_EQ(source.lines.size(), 1u);
    EXPECT_EQ(source.lines[0], (LevelLineRecord{10, 20, -30, 40}));
    // Grid markers sit at their cell's centre; row 1 of 3 spans y 65..130.
    ASSERT_EQ(source.markers.size(), 3u);
    // The two grid markers precede the explicit one. Half a cell is 65 / 2 = 32 in whole pixels.
    EXPECT_EQ(source.markers[0].name, "hero");
    EXPECT_EQ(source.markers[0].x, 65 + 32);
    EXPECT_EQ(source.markers[0].y, 65 + 32);
    EXPECT_EQ(source.markers[1].name, "chest");
    EXPECT_EQ(source.markers[1].x, 130 + 32);
    EXPECT_EQ(source.markers[1].y, 32);
    EXPECT_EQ(source.markers[2].name, "eel");
    // The grid is 4 * 65 = 260 wide, so 300 and -5 show that an explicit marker keeps its written
    // position even outside it.
    EXPECT_EQ(source.markers[2].x, 300);
    EXPECT_EQ(source.markers[2].y, -5);
}

TEST(LevelSource, NameDefaultsToTheFileName) {
    LevelSource source;
    ASSERT_TRUE(source.parse("size 1 1\ngrid\n#\nend\n", "levels/one.lvl")) << source.error();
    EXPECT_EQ(source.name, "levels/one.lvl");
}

TEST(LevelSource, ErrorsNameFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Lines and columns count from 1. A wrong number of values is reported at the last value
    // present, column 10 in "size 3 1 7"; a row of the wrong width at its first missing or surplus
    // cell; input that ends too early at the line after the last.
    const Case cases[] = {
        {"size 3 1\ngrid\n#x#\nend\n", "t.lvl:3:2: unknown cell character 'x'"},
        {"size 3 1\ngrid\n##\nend\n", "t.lvl:3:3: grid row has 2 cells, the size says 3"},
        {"size 3 1\ngrid\n####\nend\n", "t.lvl:3:4: grid row has 4 cells, the size says 3"},
        {"grid\n###\nend\n", "t.lvl:1:1: grid before size"},
        {"size 3 2\ngrid\n###\n", "t.lvl:4:1: grid ends after 1 of 2 rows"},
        {"size 3 1\ngrid\n###\n###\n", "t.lvl:4:1: expected 'end' after 1 grid rows"},
        {"size 3 1\ngrid\n###\n", "t.lvl:4:1: expected 'end' after 1 grid rows"},
        {"size 3 a\n", "t.lvl:1:8: 'a' is not a 32-bit integer"},
        {"size 3 99999999999\n", "t.lvl:1:8: '99999999999' is not a 32-bit integer"},
        {"size 0 5\n", "t.lvl:1:6: size must be 1 to 4096 cells"},
        {"size 4097 5\n", "t.lvl:1:6: size must be 1 to 4096 cells"},
        {"size 3\n", "t.lvl:1:6: 'size' takes 2 values"},
        {"size 3 1 7\n", "t.lvl:1:10: 'size' takes 2 values"},
        {"size 1 1\nsize 1 1\n", "t.lvl:2:1: a second size"},
        {"  colour blue\n", "t.lvl:1:3: unknown keyword 'colour'"},
        {"size 1 1\ngrid\n#\nend\nline 5 6 5 6\n", "t.lvl:5:6: a line needs two different ends"},
        {"size 1 1\ngrid\n#\nend\nline 5 6 7\n", "t.lvl:5:10: 'line' takes 4 values"},
        {"size 1 1\ngrid\n#\nend\nmarker eel 1 2x\n", "t.lvl:5:14: '2x' is not a 32-bit integer"},
        {"size 3 1\ngrid\nH.H\nend\n", "t.lvl:3:3: a second hero start"},
        {"size 3 1\ngrid\nCC.\nend\n", "t.lvl:3:2: a second chest"},
        {"size 1 1\ngrid\n#\nend\ngrid\n", "t.lvl:5:1: a second grid"},
        {"size 1 1\n", "t.lvl:2:1: no grid"},
        {"end\n", "t.lvl:1:1: 'end' without a grid"},
    };
    for (const Case& c : cases) {
        LevelSource source;
        EXPECT_FALSE(source.parse(c.text, "t.lvl")) << c.text;
        EXPECT_EQ(source.error(), c.expected) << c.text;
    }
}

TEST(LevelSource, MissingFileIsAnError) {
    LevelSource source;
    EXPECT_FALSE(source.load("/nonexistent/dir/x.lvl"));
    // No line was read, so the position stays 0:0.
    EXPECT_EQ(source.error(), "/nonexistent/dir/x.lvl:0:0: cannot open the file");
}
