/*
 * Checks the head-up display from the outside: each test starts a level with a stubbed level
 * builder, moves the fixture's clock, runs a frame, then reads back the strings, texts and picture
 * position. Time reaches the display only through a frame, so the tests advance the clock first
 * and call frame() before they look.
 */
#include "_GameEngine/game_Window.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_Graphics/gfx_Camera.h"
#include "platform/plt_Keys.h"
#include "tests/frontend/fe_Fixture.h"

namespace {

class HUDTest : public FrontEndTest {
  protected:
    // The level number and menu state are set before the HUD is created and started, so both of
    // those steps already see the chosen level.
    void startLevel(int level) {
        g_currentLevel = level;
        g_menus->setState(8);
        HUD::create();
        g_hud->start();
    }
};

bool noBuild(int) {
    return true;
}

TEST_F(HUDTest, TheBestTimeIsTheLevelsFirstEntryAndTheTutorialHasNone) {
    Menus::setLevelBuilder(&noBuild);
    struct Case {
        int level;
        std::string best;
    } cases[] = {
        {1, BestTimes::formatTime(g_menus->bestTime(1))},
        {3, BestTimes::formatTime(g_menus->bestTime(3))},
        {4, "00:00"},
        {0, "00:00"},
    };
    for (const Case& c : cases) {
        startLevel(c.level);
        EXPECT_EQ(g_hud->bestString(), c.best) << "level " << c.level;
        bool shown = false;
        for (const auto& t : texts->texts())
            shown = shown || t->getText() == c.best;
        EXPECT_TRUE(shown) << "the best time is one of the texts";
        HUD::destroy();
        EXPECT_TRUE(texts->texts().empty()) << "destroying the HUD removes its six texts";
    }
    // Levels 1 and 3 are compared with the same table the HUD shows, so they would agree even if
    // it held only zeros; this rules that out.
    EXPECT_NE(g_menus->bestTime(1), 0u) << "the shipped table has times";
}

TEST_F(HUDTest, TheClockStandsStillWhilePausedAndDoesNotJumpOnResume) {
    Menus::setLevelBuilder(&noBuild);
    startLevel(1);
    EXPECT_EQ(texts->texts().size(), 6u);
    clock.advanceSeconds(65.4);
    frame();
    EXPECT_EQ(g_hud->clockString(), "01:05");
    EXPECT_EQ(g_hud->clockText()->getText(), "01:05");
    g_hud->pause();
    clock.advanceSeconds(30.0);
    frame();
    EXPECT_EQ(g_hud->clockString(), "01:05") << "paused: the display holds";
    g_hud->resume();
    // Counting the paused 30 seconds would give 95.4 seconds here, shown as 01:35.
    frame();
    EXPECT_EQ(g_hud->clockString(), "01:05") << "resumed: no jump";
    clock.advanceSeconds(1.0);
    frame();
    EXPECT_EQ(g_hud->clockString(), "01:06");
    EXPECT_NEAR(g_hud->levelTime(), 66.4f, 1e-3f);
}

TEST_F(HUDTest, ALongLevelShowsAndScoresAtMost5999Seconds) {
    Menus::setLevelBuilder(&noBuild);
    startLevel(2);
    // Uncapped, 7000 seconds would read 116:40; the cap of 5999 is 99 * 60 + 59, the largest time
    // that fits two digits of minutes.
    clock.advanceSeconds(7000.0);
    frame();
    EXPECT_EQ(g_hud->clockString(), "99:59");
    EXPECT_FLOAT_EQ(g_hud->levelTime(), 5999.0f);
}

TEST_F(HUDTest, F1ShowsTheControlsPictureWhichFollowsTheViewUntilF1HidesIt) {
    Menus::setLevelBuilder(&noBuild);
    startLevel(1);
    auto* picture = static_cast<TxtredQuad*>(g_hud->controlsPicture());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getLayer(), 70);
    EXPECT_FALSE(picture->isVisible());
    Window window;
    const uint32_t f1 = 112;
    // The picture toggles on the key's release; no key-down message is sent.
    window.handleMessage(
        {plt::MessageType::KeyUp, f1, plt::keyLParam(plt::virtualKeyToScanCode(112))});
    EXPECT_TRUE(picture->isVisible());
    // Without a camera the view stays at the screen centre; moving the
    // picture away shows that the update brings it back.
    picture->setX(0.0f);
    picture->setY(0.0f);
    frame();
    EXPECT_FLOAT_EQ(picture->getX(), 512.0f);
    EXPECT_FLOAT_EQ(picture->getY(), 384.0f);
    window.handleMessage(
        {plt::MessageType::KeyUp, f1, plt::keyLParam(plt::virtualKeyToScanCode(112))});
    EXPECT_FALSE(picture->isVisible());
}

} // namespace
