/*
 * Feeds window messages into Window::handleMessage and checks what they do to the menu state, the
 * level HUD and the name being typed. The state is a number held by g_menus: 2 is the main menu, 8
 * a level in play, 12 the paused level and 11 the name entry. SetUp swaps the global services for
 * a manual clock and scripted input, so time moves when a test advances it and posted messages can
 * be read back.
 */
#include "_GameEngine/game_Window.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_Menus.h"
#include "platform/plt_Clock.h"
#include "platform/plt_Keys.h"
#include "platform/plt_ScriptedInput.h"
#include "platform/plt_Services.h"

#include <gtest/gtest.h>

namespace {

using plt::Message;
using plt::MessageType;

class WindowProcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = plt::services();
        plt::services() = plt::Services{&clock, &input, &input, nullptr, nullptr, true};
        Menus::create();
        // Entering state 8 starts a level; here the level is only the HUD
        // that each test makes itself.
        Menus::setLevelBuilder([](int) { return true; });
    }
    void TearDown() override {
        Menus::setLevelBuilder(nullptr);
        // Runs after tests that created no HUD as well, so destroy() has to accept that.
        HUD::destroy();
        Menus::destroy();
        plt::services() = saved_;
    }
    // Sends one Char message per character; going through uint8_t keeps a char above 127 from
    // being sign-extended into a huge code.
    void type(const std::string& chars) {
        for (char c : chars)
            window.handleMessage({MessageType::Char, uint32_t(uint8_t(c)), 0});
    }
    void key(MessageType t, uint32_t vk) {
        window.handleMessage({t, vk, plt::keyLParam(plt::virtualKeyToScanCode(int(vk)))});
    }

    plt::ManualClock clock;
    plt::ScriptedInput input;
    plt::Services saved_;
    Window window;
};

TEST_F(WindowProcTest, TheFirstKeyWipesThePresetAndNamesHoldTenCharacters) {
    g_menus->setState(11);
    g_menus->setNameText("Gloamby");
    type("Abc");
    EXPECT_EQ(g_menus->nameText(), "Abc");
    type("-!? ");
    EXPECT_EQ(g_menus->nameText(), "Abc") << "only letters and digits enter a name";
    // Three letters plus nine make twelve; the limit of ten drops the last two, k and l.
    type("defghijkl");
    EXPECT_EQ(g_menus->nameText(), "Abcdefghij");
    type("\b");
    EXPECT_EQ(g_menus->nameText(), "Abcdefghi");
}

TEST_F(WindowProcTest, BackspaceOnAFreshEntryEmptiesTheNameAndEnterNeedsAName) {
    g_menus->setState(11);
    g_menus->setNameText("Preset");
    type("\b");
    EXPECT_EQ(g_menus->nameText(), "");
    EXPECT_TRUE(window.nameTyped());
    // The backspace meets an already empty name and must leave it empty before Enter is tried.
    type("\b\r");
    EXPECT_EQ(g_menus->nameText(), "");
    EXPECT_TRUE(window.nameTyped()) << "Enter on an empty name does nothing";
    type("Z\r");
    EXPECT_FALSE(window.nameTyped()) << "Enter with a name submits it";
}

TEST_F(WindowProcTest, TypingOutsideTheNameEntryChangesNoName) {
    g_menus->setState(2);
    g_menus->setNameText("Keep");
    type("xy\b");
    EXPECT_EQ(g_menus->nameText(), "Keep");
}

TEST_F(WindowProcTest, EscapeSkipsOpeningScreensGoesBackAndPausesAndResumesALevel) {
    // The opening screens are skipped; options, best times, credits and the
    // level choice go back to the main menu; the main menu and the end and
    // name screens stay.
    struct Case {
        int from, to;
    } cases[] = {{0, 2}, {1, 2},  {3, 2}, {4, 2},   {5, 2},   {6, 2},
                 {7, 2}, {13, 2}, {2, 2}, {10, 10}, {11, 11}, {14, 14}};
    for (const Case& c : cases) {
        g_menus->setState(c.from);
        key(MessageType::KeyDown, 27);
        EXPECT_EQ(g_menus->GameState, c.to) << "from state " << c.from;
    }
    // The level builder set in SetUp makes no HUD, so it is created here before state 8 is
    // entered.
    HUD::create();
    g_hud->start();
    g_menus->setState(8);
    key(MessageType::KeyDown, 27);
    EXPECT_EQ(g_menus->GameState, 12);
    key(MessageType::KeyUp, 27);
    EXPECT_EQ(g_menus->GameState, 12) << "a released Escape never resumes";
    key(MessageType::KeyDown, 27);
    EXPECT_EQ(g_menus->GameState, 8);
}

TEST_F(WindowProcTest, LosingTheFocusPausesALevelAndRegainingItDoesNotResume) {
    HUD::create();
    g_hud->start();
    // A state of -1 keeps what the message before it produced, so the first three rows form one
    // sequence: paused by losing focus, then still paused after regaining and losing it again.
    struct Step {
        int state; // set before the message
        uint32_t active;
        int after;
    } steps[] = {
        {8, 0, 12},  // in play: paused, as Escape pauses
        {-1, 1, 12}, // back in front: still paused
        {-1, 0, 12}, // paused already: stays
        {2, 0, 2},   // the menus do not change
        {13, 0, 13},
    };
    for (const Step& s : steps) {
        if (s.state >= 0) g_menus->setState(s.state);
        window.handleMessage({MessageType::Activate, s.active, 0});
        EXPECT_EQ(g_menus->GameState, s.after) << "state " << s.state << " active " << s.active;
    }
}

TEST_F(WindowProcTest, TheLevelClockStandsStillWhilePaused) {
    HUD::create();
    g_hud->start();
    g_menus->setState(8);
    clock.advanceSeconds(2.0);
    EXPECT_FLOAT_EQ(g_hud->levelTime(), 2.0f);
    key(MessageType::KeyDown, 27);
    clock.advanceSeconds(5.0);
    EXPECT_FLOAT_EQ(g_hud->levelTime(), 0.0f) << "a paused clock reads 0";
    key(MessageType::KeyDown, 27);
    clock.advanceSeconds(1.0);
    // The clock moved 2 + 5 + 1 = 8 s in all, and the 5 s between the two Escapes do not count.
    EXPECT_FLOAT_EQ(g_hud->levelTime(), 3.0f);
}

TEST_F(WindowProcTest, F1TogglesTheControlsButTheCharacterPDoesNot) {
    // This release comes before there is a HUD and must leave nothing behind: the next one, inside
    // a level, is the one that turns the controls on.
    key(MessageType::KeyUp, 112);
    HUD::create();
    g_menus->setState(8);
    key(MessageType::KeyUp, 112);
    EXPECT_TRUE(g_hud->controlsVisible());
    window.handleMessage({MessageType::Char, 'p', plt::keyLParam(25)});
    EXPECT_TRUE(g_hud->controlsVisible()) << "'p' is 112 too, but not the F1 key";
    key(MessageType::KeyUp, 112);
    EXPECT_FALSE(g_hud->controlsVisible());
}

TEST_F(WindowProcTest, ClosingTheWindowPostsQuitWithStatusZero) {
    window.handleMessage({MessageType::Close, 0, 0});
    // The Quit message is read back from the scripted input that SetUp installed; its wParam
    // carries the exit status.
    Message m;
    ASSERT_TRUE(input.peek(m));
    EXPECT_EQ(m.type, MessageType::Quit);
    EXPECT_EQ(m.wParam, 0u);
}

} // namespace
