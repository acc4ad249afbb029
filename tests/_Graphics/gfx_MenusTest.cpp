/*
 * Drives the menus with a simulated clock, pointer and keys, and checks the result mainly through
 * the state number in g_menus->GameState. As the tests use them, 0 and 1 are the two logos, 2 the
 * main menu, 3 the options, 4 the credits, 5 to 7 the best-time pages, 8 a running level, 12 the
 * pause screen and 13 the level choice. A clock change takes effect when a frame runs, so a test
 * advances the time, runs a frame and then looks. The menus, the HUD and the sound objects are
 * globals, so each step of a test starts from what the step before left behind.
 */
#include "_GameEngine/game_RunKeeper.h"
#include "_GameEngine/game_Window.h"
#include "_GameObjects/obj_Cursor.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_Graphics/gfx_Text.h"
#include "platform/plt_Files.h"
#include "platform/plt_Keys.h"
#include "platform/plt_Paths.h"
#include "tests/frontend/fe_Fixture.h"

#include <cmath>

namespace {

// Button ids, given to button and clickButton as the second argument; the first is the state whose
// screen holds the button. The same id can occur on several screens, as kBackMain does on the
// options, the credits and the best-time pages.
enum Id {
    kBlank = 0,
    kNewGame = 1,
    kOptions = 2,
    kCredits = 3,
    kHighscore = 4,
    kBackMain = 6,
    kNext = 7,
    kBack = 8,
    kLevel1 = 9,
    kLevel2 = 10,
    kLevel3 = 11,
    kTutorial = 12,
    kUpMusic = 13,
    kDownMusic = 14,
    kUpSfx = 15,
    kDownSfx = 16,
    kNextSong = 17,
    kContinue = 18,
    kNextSongPaused = 19,
    kQuitLevel = 20,
};

// A null object gives "(none)", so a missing picture fails a comparison instead of crashing. The
// cast is unchecked: a non-null argument must really be a TxtredQuad.
std::string textureOf(const Object* o) {
    return o ? static_cast<const TxtredQuad*>(o)->getTexturePath() : std::string("(none)");
}

// Level starts are counted instead of loading a level: the builder makes what
// every builder makes for the front end, the HUD.
int g_builds = 0;
// Does the part of a level start that the menu tests rely on: it records the level and brings up a
// started HUD, so that g_hud->pause() works afterwards. g_builds tells a real start from a resumed
// level.
bool countingBuilder(int level) {
    ++g_builds;
    g_currentLevel = level;
    HUD::create();
    g_hud->start();
    return true;
}

class MenusTest : public FrontEndTest {
  protected:
    // The counter is a global that outlives a test, so it goes back to zero here. The builder is
    // installed before any test can click on a level.
    void SetUp() override {
        FrontEndTest::SetUp();
        g_builds = 0;
        Menus::setLevelBuilder(&countingBuilder);
    }
    // 27 is the key code of Escape. The message goes straight to the window, and the tests see the
    // new state without running a frame.
    void escape() { window.handleMessage({plt::MessageType::KeyDown, 27, 0}); }
    Window window;
};

TEST_F(MenusTest, TheOpeningRunsOnItsTimersAndBringsTheFish) {
    EXPECT_EQ(g_menus->GameState, 0);
    // The first logo lasts five seconds: 4.9 is still inside, and the further 0.2 makes 5.1.
    clock.advanceSeconds(4.9);
    frame();
    EXPECT_EQ(g_menus->GameState, 0);
    clock.advanceSeconds(0.2);
    frame();
    EXPECT_EQ(g_menus->GameState, 1);
    EXPECT_TRUE(g_menus->fish().empty());
    // Counted from the frame that entered state 1, so 5.1 seconds end the second logo as well.
    clock.advanceSeconds(5.1);
    frame();
    EXPECT_EQ(g_menus->GameState, 2);
    EXPECT_EQ(g_menus->fish().size(), 5u);
}

TEST_F(MenusTest, AClickOnTheFirstLogoStartsTheSecondLogosOwnFiveSeconds) {
    // The click comes at 3.0 seconds, so the checks below fall at 7.9 and 8.1 seconds. A timer
    // still running from the start would have ended by 7.9, and one fixed at ten seconds would not
    // have ended by 8.1; only a restart at the click fits both.
    clock.advanceSeconds(3.0);
    clickAt(512.0f, 384.0f);
    EXPECT_EQ(g_menus->GameState, 1) << "the click moves on at once";
    clock.advanceSeconds(4.9);
    frame();
    EXPECT_EQ(g_menus->GameState, 1) << "the second logo's time starts at the click";
    clock.advanceSeconds(0.2);
    frame();
    EXPECT_EQ(g_menus->GameState, 2);
    EXPECT_EQ(g_menus->fish().size(), 5u);
}

TEST_F(MenusTest, EscapeSkipsTheOpeningAndNoFishEverAppear) {
    // Runs once from each logo. The menus are made anew for each pass, because the escape has
    // already taken the last ones to the main menu.
    for (int from : {0, 1}) {
        Menus::destroy();
        Menus::create();
        g_menus->setState(0);
        if (from == 1) clickAt(512.0f, 384.0f);
        ASSERT_EQ(g_menus->GameState, from);
        escape();
        EXPECT_EQ(g_menus->GameState, 2);
        clickButton(2, kOptions);
        clickButton(3, kBackMain);
        // Gives fish that were merely delayed fifty frames to turn up, after a trip to another
        // screen and back.
        frames(50);
        EXPECT_TRUE(g_menus->fish().empty()) << "escaped from state " << from;
        // Looks through the live objects too, in case a fish exists without being in the fish()
        // list. The type is tested first because textureOf casts without checking.
        for (Object* o : g_objectFactory->liveObjects())
            if (o->getType() == 14) {
                EXPECT_EQ(textureOf(o).find("_particles/fish"), std::string::npos);
            }
    }
}

TEST_F(MenusTest, TheMusicStartsAndTheSettingsAreReReadOnlyOnTheFirstArrivalAtTheMainMenu) {
    // The settings have a count of their own from the start-up, so the test compares with this
    // value and not with zero.
    const int settingsAtStart = g_menus->settingsLoads();
    EXPECT_EQ(g_menus->musicLoads(), 0);
    EXPECT_FALSE(g_music->isEnabled());
    toMainMenu();
    EXPECT_TRUE(g_music->isEnabled());
    EXPECT_EQ(g_menus->musicLoads(), 1);
    EXPECT_EQ(g_menus->settingsLoads(), settingsAtStart + 1);
    // Two ways of coming back to state 2, from the credits and from the options. Neither may raise
    // the counts again, or the music would be loaded again on each return.
    clickButton(2, kCredits);
    clickButton(4, kBackMain);
    clickButton(2, kOptions);
    clickButton(3, kBackMain);
    EXPECT_EQ(g_menus->GameState, 2);
    EXPECT_EQ(g_menus->musicLoads(), 1);
    EXPECT_EQ(g_menus->settingsLoads(), settingsAtStart + 1);
}

TEST_F(MenusTest, LockedLevelsShowTheirDisabledLookAndIgnoreClicks) {
    toMainMenu();
    clickButton(2, kNewGame);
    ASSERT_EQ(g_menus->GameState, 13);
    ASSERT_EQ(g_menus->unlockedLevels(), 1u);
    MenuButton* level2 = button(13, kLevel2);
    MenuButton* level3 = button(13, kLevel3);
    // The pointer stays on level 2 after this click, which the second half of the test depends on.
    clickAt(level2->getX(), level2->getY());
    EXPECT_EQ(g_menus->GameState, 13);
    EXPECT_EQ(level2->look(), MenuButton::kDisabled) << "never the over look while locked";
    EXPECT_EQ(level3->look(), MenuButton::kDisabled);
    EXPECT_EQ(g_builds, 0);

    // With two levels unlocked and the pointer unmoved, one frame is enough to turn level 2 from
    // disabled to over, while level 3 stays locked. The click that follows then starts level 2 and
    // calls the builder once.
    g_menus->setUnlockedLevels(2);
    frame();
    EXPECT_EQ(level2->look(), MenuButton::kOver);
    EXPECT_EQ(level3->look(), MenuButton::kDisabled);
    click();
    EXPECT_EQ(g_menus->GameState, 8);
    EXPECT_EQ(g_menus->chosenLevel(), 2);
    EXPECT_EQ(g_builds, 1);
}

TEST_F(MenusTest, AButtonLooksOverOnlyWhileThePointerIsOnIt) {
    toMainMenu();
    MenuButton* options = button(2, kOptions);
    pointAt(options->getX(), options->getY());
    EXPECT_EQ(options->look(), MenuButton::kOver);
    // 200 units higher is outside the button's box, and the look falls back without a click.
    pointAt(options->getX(), options->getY() + 200.0f);
    EXPECT_EQ(options->look(), MenuButton::kNormal);
}

TEST_F(MenusTest, VolumesStayWithinZeroAndOneAndTheBarPictureFollows) {
    toMainMenu();
    clickButton(2, kOptions);
    ASSERT_EQ(g_menus->GameState, 3);
    // A start of 0.8 puts the upper limit two clicks away: 0.9, then 1.0, and the third click must
    // change nothing.
    g_music->setVolume(0.8f);
    MenuButton* up = button(3, kUpMusic);
    clickAt(up->getX(), up->getY());
    EXPECT_NEAR(g_music->volume(), 0.9f, 1e-5f);
    EXPECT_EQ(textureOf(g_menus->musicVolumeImage()), "_Assets/_art/art_volume9.png");
    click();
    EXPECT_NEAR(g_music->volume(), 1.0f, 1e-5f);
    EXPECT_EQ(textureOf(g_menus->musicVolumeImage()), "_Assets/_art/art_volume10.png");
    click();
    EXPECT_NEAR(g_music->volume(), 1.0f, 1e-5f) << "UPMUSIC at 1.0 is disabled";
    EXPECT_EQ(up->look(), MenuButton::kDisabled);

    MenuButton* down = button(3, kDownMusic);
    pointAt(down->getX(), down->getY());
    // Ten clicks from 1.0: the first gives 0.9 and picture 9, the tenth gives 0 and picture 0.
    for (int step = 9; step >= 0; --step) {
        click();
        EXPECT_EQ(textureOf(g_menus->musicVolumeImage()),
                  "_Assets/_art/art_volume" + std::to_string(step) + ".png");
    }
    // An eleventh click, at the lower limit. The comparison with 0.0f is exact, so neither a
    // rounding remainder from the repeated steps nor a negative volume would pass.
    click();
    EXPECT_EQ(g_music->volume(), 0.0f) << "ten steps down end exactly at 0";
    EXPECT_EQ(down->look(), MenuButton::kDisabled) << "DOWNMUSIC at 0 is disabled";

    g_sfx->setVolume(1.0f);
    MenuButton* sfxDown = button(3, kDownSfx);
    clickAt(sfxDown->getX(), sfxDown->getY());
    EXPECT_NEAR(g_sfx->volume(), 0.9f, 1e-5f);
    EXPECT_EQ(textureOf(g_menus->effectVolumeImage()), "_Assets/_art/art_volume9.png");
    MenuButton* sfxUp = button(3, kUpSfx);
    // The first click brings 0.9 back to 1.0 and the next one comes at the limit. The exact
    // comparison shows that the volume does not creep past 1.
    clickAt(sfxUp->getX(), sfxUp->getY());
    click();
    EXPECT_EQ(g_sfx->volume(), 1.0f);
    EXPECT_EQ(sfxUp->look(), MenuButton::kDisabled);
}

// Picture n stands for the volumes around n tenths, and a volume exactly on a half step keeps the
// lower picture: 0.05 still gives 0 and 0.051 gives 1, while 0.95 gives 9 and 0.951 gives 10.
TEST_F(MenusTest, VolumePicturesChangeAtTheHalfSteps) {
    struct Case {
        float v;
        int image;
    } cases[] = {{0.0f, 0}, {0.05f, 0}, {0.051f, 1}, {0.15f, 1},   {0.151f, 2},
                 {0.5f, 5}, {0.7f, 7},  {0.95f, 9},  {0.951f, 10}, {1.0f, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(Menus::volumeImageIndex(c.v), c.image) << c.v;
}

TEST_F(MenusTest, BestTimePagesWrapAroundBothWays) {
    toMainMenu();
    clickButton(2, kHighscore);
    ASSERT_EQ(g_menus->GameState, 5);
    EXPECT_EQ(g_menus->scoreRows().size(), 60u);
    // States 5, 6 and 7 are pages 1, 2 and 3, so going back from 5 must land on 7 and not on 4,
    // which is the credits.
    clickButton(5, kBack);
    EXPECT_EQ(g_menus->GameState, 7) << "BACK from page 1 goes to page 3";
    clickButton(7, kNext);
    EXPECT_EQ(g_menus->GameState, 5) << "NEXT from page 3 goes to page 1";
    clickButton(5, kNext);
    EXPECT_EQ(g_menus->GameState, 6);
    // Each page shows its own level's table.
    const BestTimeEntry& first = g_menus->scores().table(2)[0];
    // Searches all the rows for the name, so the test does not depend on where in the list the
    // page puts it.
    bool found = false;
    for (Text* t : g_menus->scoreRows())
        found = found || t->getText() == first.name;
    EXPECT_TRUE(found) << "level 2's best name is on page 2";
    clickButton(6, kBackMain);
    EXPECT_EQ(g_menus->GameState, 2);
    EXPECT_TRUE(g_menus->scoreRows().empty());
    EXPECT_TRUE(texts->texts().empty()) << "leaving the pages removes all 60 texts";
}

TEST_F(MenusTest, ContinueResumesTheSameLevelAndQuitMakesTheNextStartReload) {
    toMainMenu();
    clickButton(2, kNewGame);
    clickButton(13, kLevel1);
    ASSERT_EQ(g_menus->GameState, 8);
    ASSERT_EQ(g_builds, 1);
    // Must stop the test when there is no HUD, as the next line calls through the pointer.
    ASSERT_NE(g_hud, nullptr);
    g_hud->pause();
    EXPECT_EQ(g_menus->GameState, 12);
    EXPECT_TRUE(static_cast<TxtredQuad*>(g_menus->pauseImage())->isVisible());
    // The first three pause buttons stand around the view centre.
    const auto& pause = g_menus->buttons(12);
    // Guards the indexing below. The expected heights are 484, 384 and 284, with the middle button
    // level with the view centre at 384.
    ASSERT_GE(pause.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(pause[i]->getY(), 484.0f - 100.0f * i);
    clickButton(12, kContinue);
    EXPECT_EQ(g_menus->GameState, 8);
    EXPECT_EQ(g_builds, 1) << "continuing does not reload the level";
    EXPECT_FALSE(g_menus->isPaused());
    EXPECT_FALSE(static_cast<TxtredQuad*>(g_menus->pauseImage())->isVisible());

    // Pauses again, this time to quit. Quitting removes the HUD, and the same level button then
    // has to call the builder a second time, where continuing left the count at 1.
    g_hud->pause();
    clickButton(12, kQuitLevel);
    EXPECT_EQ(g_menus->GameState, 2);
    EXPECT_EQ(g_hud, nullptr);
    clickButton(2, kNewGame);
    clickButton(13, kLevel1);
    EXPECT_EQ(g_builds, 2) << "after quitting, a level start loads again";
}

TEST_F(MenusTest, TheCreditsReturnToTheMainMenuOnTheirOwn) {
    toMainMenu();
    MenuButton* credits = button(2, kCredits);
    pointAt(credits->getX(), credits->getY());
    // The button is pressed by hand and released without a frame of its own, so that the first
    // update of the credits to be counted is the one made by pointAt below.
    input.setButton(0, true);
    frame();
    input.setButton(0, false);
    ASSERT_EQ(g_menus->GameState, 4);
    pointAt(0.0f, 0.0f); // off every button; this is update 1
    int updates = 1;
    // The limit of 5000 ends the loop if the credits never finish; the state check after it then
    // fails.
    while (g_menus->GameState == 4 && updates < 5000) {
        frame();
        ++updates;
    }
    EXPECT_EQ(g_menus->GameState, 2);
    // An exact count, with the update made by pointAt included, so a change to the scroll speed or
    // to the length of the credits shows up here.
    EXPECT_EQ(updates, 3273);
}

TEST_F(MenusTest, EndScreensComeFromTheLevelAndLeadBackToTheMenu) {
    toMainMenu();
    clickButton(2, kNewGame);
    clickButton(13, kTutorial);
    // The tutorial is level 4 to the menus, although its button id is 12.
    ASSERT_EQ(g_menus->chosenLevel(), 4);
    for (int end : {9, 10, 14}) {
        g_menus->setState(end);
        EXPECT_EQ(g_hud, nullptr) << "entering an end screen ends the level";
        EXPECT_NE(g_menus->cursor(), nullptr);
        clickButton(end, kBackMain);
        EXPECT_EQ(g_menus->GameState, 2) << "from state " << end;
    }
}

TEST_F(MenusTest, ANameEntryStoresTheTimeAndShowsThatLevelsPage) {
    toMainMenu();
    // Sets up a running level 2 by hand, without the level screen: the level number tells the
    // menus which table the time belongs to, and the HUD is there for recordTime.
    g_currentLevel = 2;
    HUD::create();
    g_hud->start();
    clock.advanceSeconds(1.5);
    // Comes before the change to state 11, since entering the name screen removes the HUD.
    g_menus->recordTime();
    g_menus->setState(11);
    EXPECT_EQ(g_hud, nullptr);
    ASSERT_NE(g_menus->nameTextItem(), nullptr);
    EXPECT_EQ(g_menus->nameText(), "Gloamby");
    EXPECT_EQ(g_menus->nameTextItem()->getText(), "Gloamby");
    // Centred on the screen (its box is 632 wide) and below the logo, whose
    // 140-pixel picture is centred 178 pixels from the top.
    EXPECT_FLOAT_EQ(g_menus->nameTextItem()->getX() + 316.0f, 512.0f);
    EXPECT_GT(g_menus->nameTextItem()->getTop(), 178.0f + 70.0f);
    g_menus->setNameText("Zed");
    frame();
    // Submitting stores the entry and opens the page of the level played: level 2 is page 2, state
    // 6.
    g_menus->submitName("Zed");
    EXPECT_EQ(g_menus->GameState, 6);
    const BestTimeEntry& best = g_menus->scores().table(2)[0];
    // Times are kept in whole seconds, so 1.5 seconds are stored as 1, which also puts the entry
    // first in the table.
    EXPECT_EQ(best.time, 1u);
    // Compares the first three characters only, so anything that follows them in the stored name
    // does not matter.
    EXPECT_EQ(best.name.substr(0, 3), "Zed");
    EXPECT_EQ(g_menus->scoreRows().size(), 60u);
}

TEST_F(MenusTest, EveryEdgeOfAButtonsBoxIsInside) {
    // The position is the centre of the box. With 64 by 32 it reaches from 68 to 132 across and
    // from 184 to 216 upwards; the cases take the edges, two corners and points a tenth outside.
    MenuButton b(100.0f, 200.0f);
    b.setup(64.0f, 32.0f, 2, 1);
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {
        {68.0f, 200.0f, true},   {132.0f, 200.0f, true},  {100.0f, 216.0f, true},
        {100.0f, 184.0f, true},  {68.0f, 216.0f, true},   {132.0f, 184.0f, true},
        {67.9f, 200.0f, false},  {132.1f, 200.0f, false}, {100.0f, 216.1f, false},
        {100.0f, 183.9f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Menus::hitTest(c.x, c.y, b), c.inside) << c.x << ", " << c.y;
}

// The angle is zero for an arm pointing straight up, negative to the right and positive to the
// left. Needs neither menus nor graphics, as the function works on two points.
TEST(CursorAim, TheCrosshairPointsAlongTheSelectedArm) {
    const Vector2D c(300.0f, 200.0f);
    EXPECT_NEAR(Cursor::crosshairAngle(c, Vector2D(300.0f, 260.0f)), 0.0f, 0.05f);
    const float right = Cursor::crosshairAngle(c, Vector2D(360.0f, 200.0f));
    EXPECT_LT(right, 0.0f);
    // 90 degrees turned with 57.3248 per radian, not 180 / pi.
    EXPECT_NEAR(right, -1.5707963f * 57.3248f, 0.05f);
    EXPECT_GT(Cursor::crosshairAngle(c, Vector2D(240.0f, 200.0f)), 0.0f);
    // Straight down is half a turn either way round, so the sign is left open and the size alone
    // is checked, about 180.09.
    EXPECT_NEAR(std::fabs(Cursor::crosshairAngle(c, Vector2D(300.0f, 140.0f))),
                3.1415927f * 57.3248f, 0.1f);
}

// The player code installs where the arm is; here a fixed pair stands in.
Vector2D g_root;
// The centre is the origin, so g_root is also the direction of the arm. Reading it from a global
// lets a test turn the arm between two updates without installing another locator.
bool fixedArm(Vector2D& centre, Vector2D& root) {
    centre = Vector2D(0.0f, 0.0f);
    root = g_root;
    return true;
}

TEST_F(MenusTest, TheCrosshairTurnsOnItsUpdateAndTheMenuCursorDoesNot) {
    Cursor::setArmLocator(&fixedArm);
    Cursor cursor(0.0f, 0.0f);
    EXPECT_EQ(cursor.getAnim().getAnimationName(), "CursorMenu");
    // An arm pointing right, which would give about -90. The menu cursor has to stay at 0 with it,
    // and the same arm turns the crosshair once the kind is changed.
    g_root = Vector2D(10.0f, 0.0f);
    cursor.update();
    EXPECT_FLOAT_EQ(cursor.getRotation(), 0.0f) << "the menu cursor is turned by the menus only";
    cursor.setKind(Cursor::kCrosshair);
    EXPECT_EQ(cursor.getAnim().getAnimationName(), "CursorCrosshair");
    cursor.update();
    EXPECT_LT(cursor.getRotation(), -89.0f);
    g_root = Vector2D(0.0f, 10.0f);
    cursor.update();
    EXPECT_NEAR(cursor.getRotation(), 0.0f, 0.05f) << "another arm turns it at once";
    // The locator is set on the class and not on this cursor, so it would otherwise stay in place
    // for later tests.
    Cursor::setArmLocator(nullptr);
}

TEST_F(MenusTest, MenuCursorSpinsTwoDegreesAFrameAndFollowsThePointer) {
    toMainMenu();
    Object* cursor = g_menus->cursor();
    ASSERT_NE(cursor, nullptr);
    const float before = cursor->getRotation();
    // Moving the pointer runs one frame, which accounts for the single step of 2 degrees.
    pointAt(100.0f, 600.0f);
    EXPECT_FLOAT_EQ(cursor->getRotation(), before - 2.0f);
    EXPECT_FLOAT_EQ(cursor->getX(), 100.0f);
    EXPECT_FLOAT_EQ(cursor->getY(), 600.0f);
}

} // namespace

namespace {

// G on the options screen switches the best run's ghost, kept in a file of
// its own: the settings file keeps its three lines.
TEST_F(MenusTest, GOnTheOptionsScreenSwitchesTheGhostAndLeavesTheSettingsAlone) {
    toMainMenu();
    Window window;
    const plt::Message g{plt::MessageType::KeyUp, Window::kGhostKey, plt::keyLParam(34)};
    // Sent on the main menu first: the choice must still be on afterwards, which is also where the
    // switches below start from.
    window.handleMessage(g);
    EXPECT_TRUE(RunKeeper::ghostWanted()) << "G does nothing on the main menu";
    clickButton(2, kOptions);
    ASSERT_EQ(g_menus->GameState, 3);
    ASSERT_NE(g_menus->ghostChoiceItem(), nullptr);
    EXPECT_EQ(g_menus->ghostChoiceItem()->getText(), "Ghost of your best run: on  (G)");
    // The settings text is read before and after the switches, so equal strings show that the
    // ghost choice was not written into it.
    const std::string settings = plt::userDataDir() + "Settings.txt";
    std::string before;
    std::string error;
    plt::readFile(settings, 1024, before, error);
    window.handleMessage(g);
    EXPECT_FALSE(RunKeeper::ghostWanted());
    EXPECT_EQ(g_menus->ghostChoiceItem()->getText(), "Ghost of your best run: off  (G)");
    // The character G (Shift+G) is not the key: one switch, not two.
    window.handleMessage({plt::MessageType::Char, 'G', plt::keyLParam(34)});
    EXPECT_FALSE(RunKeeper::ghostWanted());
    // The second real key press switches back on, which also leaves the choice as the test found
    // it.
    window.handleMessage(g);
    EXPECT_TRUE(RunKeeper::ghostWanted());
    std::string after;
    plt::readFile(settings, 1024, after, error);
    EXPECT_EQ(after, before);
    clickButton(3, kBackMain);
    EXPECT_EQ(g_menus->ghostChoiceItem(), nullptr) << "the line leaves with the screen";
}

} // namespace
