/*
 * Steps a caption by hand and compares its height, in whole pixels from kHome, with a fixed
 * timetable. One show() leads to 140 steps up, 201 held and 140 down, 481 in all, after which
 * further steps change nothing. A volume of 0 still sets the text and the serial but starts no
 * slide.
 */
#include "_Sound/snd_Caption.h"

#include <gtest/gtest.h>

namespace {

// Steps until done (or a bound), returning the number of steps.
int runToDone(Caption& c, int bound = 2000) {
    int n = 0;
    while (!c.isDone() && n < bound) {
        c.step();
        ++n;
    }
    return n;
}

TEST(Caption, RisesHoldsAndSinksBackHome) {
    Caption c;
    c.show("Kelp Choir - Tide Pool", 0.5f);
    EXPECT_EQ(c.text(), "Kelp Choir - Tide Pool");
    EXPECT_EQ(c.top(), Caption::kHome);
    for (int i = 0; i < 140; ++i) c.step();
    EXPECT_EQ(c.top(), Caption::kHome - 140);
    for (int i = 0; i < 201; ++i) c.step();
    EXPECT_EQ(c.top(), Caption::kHome - 140) << "held for 201 frames";
    c.step();
    EXPECT_EQ(c.top(), Caption::kHome - 139);
    // One step down was taken above, so 139 of the 140 remain.
    EXPECT_EQ(runToDone(c), 139);
    EXPECT_EQ(c.top(), Caption::kHome);
    c.step();
    EXPECT_EQ(c.top(), Caption::kHome) << "a finished caption stays put";
}

TEST(Caption, NearlySilentMusicShowsNoSlide) {
    Caption c;
    c.show("A - B", 0.0f);
    EXPECT_TRUE(c.isDone());
    c.show("C - D", 0.0f);
    EXPECT_EQ(c.text(), "C - D");
    EXPECT_TRUE(c.isDone()) << "a restart at volume 0 does nothing";
    c.show("E - F", 0.1f);
    EXPECT_FALSE(c.isDone());
    EXPECT_EQ(c.serial(), 3u);
}

TEST(Caption, ANewSongRestartsTheSlideFromWhereItIs) {
    Caption c;
    c.show("first", 1.0f);
    for (int i = 0; i < 300; ++i) c.step(); // at the top, holding
    c.show("second", 1.0f);
    c.step();
    EXPECT_EQ(c.top(), Caption::kHome - 140) << "at the top: holds again";
    // The restart grants a whole new hold of 201 steps, one of which is already used.
    EXPECT_EQ(runToDone(c), 200 + 140);
}

} // namespace
