/*
 * Plays levels from the main menu to the screen that follows them and checks the resulting state,
 * best times, unlocked levels and crosshair. The fixture installs the level builder, a physics
 * world and the player hooks before a test starts a level. Input goes in through the pointer
 * helpers and window messages, and frames are then run until the level ends. Finish times come
 * from the fixture's clock, which a test moves forward to choose the result.
 */
#include "_GameEngine/game_PlayerProc.h"
#include "_GameEngine/game_Window.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"
#include "tests/frontend/fe_Fixture.h"
#include "tests/frontend/fe_TestLevel.h"

#include <fstream>
#include <sstream>

namespace {

// Button ids as clickButton() takes them. The level buttons are consecutive, so level 3 is 9 + 3 -
// 1 = 11.
enum Id { kNewGame = 1, kBackMain = 6, kLevel1 = 9, kContinue = 18, kQuitLevel = 20 };

// A level played through the menus on the test level, by mouse and keys:
// the hero walks to the goal chest, the time decides the screen that follows.
class TourTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        Menus::setLevelBuilder(&BuildFrontEndTestLevel);
        g_physics = &world_;
        InstallPlayerHooks();
    }
    void TearDown() override {
        // The base class tears down while g_physics still points at world_. The pointer is cleared
        // afterwards, before world_ is destroyed with the fixture.
        FrontEndTest::TearDown();
        g_physics = nullptr;
    }
    void key(uint32_t vk) { window.handleMessage({plt::MessageType::KeyDown, vk, 0}); }
    void type(const std::string& s) {
        for (char c : s)
            window.handleMessage({plt::MessageType::Char, uint32_t(uint8_t(c)), 0});
    }
    // Level 1's tenth time becomes `tenth`; the others keep the shipped ones.
    void setTenthTime(uint32_t tenth) {
        std::ostringstream file;
        for (int level = 1; level <= 3; ++level) {
            for (size_t i = 0; i < 10; ++i) {
                const BestTimeEntry& e = g_menus->scores().table(level)[i];
                // Level 1 gets ten consecutive times ending at the wanted one: 60 gives 51 to 60.
                // The value must be at least 9, or the unsigned subtraction wraps around.
                const uint32_t t = level == 1 ? tenth - 9 + static_cast<uint32_t>(i) : e.time;
                char line[40];
                // The name is padded to ten columns and the time follows directly, as in "Fish0
                // 51".
                std::snprintf(line, sizeof line, "%-10s%u\n", ("Fish" + std::to_string(i)).c_str(),
                              t);
                file << line;
            }
            // A blank line separates the tables; none follows the last.
            if (level < 3) file << "\n";
        }
        // The temporary stream closes at the end of this statement, so the file is complete when
        // loadScores() reads it.
        std::ofstream(g_menus->scores().userPath()) << file.str();
        g_menus->loadScores();
        ASSERT_EQ(g_menus->qualifyingTime(1), tenth);
    }
    void startLevel1() {
        clickButton(2, kNewGame);
        clickButton(13, kLevel1);
        ASSERT_EQ(g_menus->GameState, 8);
        ASSERT_NE(g_player, nullptr);
    }
    // Holds the pointer far right until the level ends (or gives up).
    int walkToTheChest() {
        // The target is worked out once, before the loop, because g_player is null once the level
        // has ended.
        pointAt(g_player->centreX() + 450.0f, g_player->centreY());
        int passes = 0;
        // The limit of 3000 passes keeps a level that never ends from hanging the test. Callers
        // therefore check GameState afterwards.
        while (g_menus->GameState == 8 && passes < 3000) {
            frame();
            ++passes;
        }
        return passes;
    }
    std::string playersBestTimeFile() const {
        std::ifstream in(g_menus->scores().userPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    Window window;

  private:
    Physics world_;
};

TEST_F(TourTest, PauseContinueQuitThenAQualifyingFinishEntersTheNewName) {
    toMainMenu();
    startLevel1();
    key(27);
    EXPECT_EQ(g_menus->GameState, 12);
    clickButton(12, kContinue);
    EXPECT_EQ(g_menus->GameState, 8);
    key(27);
    clickButton(12, kQuitLevel);
    EXPECT_EQ(g_menus->GameState, 2);
    EXPECT_EQ(g_player, nullptr);

    startLevel1();
    // Quitting the first attempt must not have unlocked anything.
    EXPECT_EQ(g_menus->unlockedLevels(), 1u);
    walkToTheChest();
    ASSERT_EQ(g_menus->GameState, 11) << "the shipped tenth time is beaten at once";
    EXPECT_EQ(g_player, nullptr);
    EXPECT_EQ(g_hud, nullptr);
    EXPECT_EQ(g_menus->unlockedLevels(), 2u) << "finishing level 1 unlocks level 2";
    type("Tour\r");
    EXPECT_EQ(g_menus->GameState, 5);
    // The stored name is filled up to ten characters. A finish within the first second counts as
    // 0, which puts it in the top row.
    EXPECT_EQ(g_menus->scores().table(1)[0].name, "Tour      ");
    EXPECT_NE(playersBestTimeFile().find("Tour      0\n"), std::string::npos)
        << playersBestTimeFile();
    clickButton(5, kBackMain);
    EXPECT_EQ(g_menus->GameState, 2);
}

TEST_F(TourTest, JustUnderTheTenthTimeQualifiesAndTheTenthTimeItselfDoesNot) {
    struct Case {
        double seconds;
        int screen;
    } cases[] = {{59.9, 11}, {60.0, 14}};
    toMainMenu();
    for (const Case& c : cases) {
        // Set again for each case, because the first one enters 59 and pushes the 60 out, which
        // would leave 59 as the time to beat.
        setTenthTime(60);
        startLevel1();
        clock.advanceSeconds(c.seconds);
        walkToTheChest();
        EXPECT_EQ(g_menus->GameState, c.screen) << c.seconds << " s against 60";
        if (c.screen == 11) {
            EXPECT_EQ(g_menus->scores().pendingTime(), 59u);
            type("Quick\r");
            ASSERT_EQ(g_menus->GameState, 5);
            // Rows 51 to 60 with another 59 added become 51 to 59 and 59, so the last row holds 59
            // whichever of the two comes first.
            EXPECT_EQ(g_menus->scores().table(1)[9].time, 59u)
                << "stored as whole seconds, in order";
        }
        clickButton(g_menus->GameState, kBackMain);
        ASSERT_EQ(g_menus->GameState, 2);
    }
}

TEST_F(TourTest, TheCrosshairPointsAlongTheArmTheHeroHasSelected) {
    toMainMenu();
    startLevel1();
    Object* crosshair = g_level->getCursor();
    ASSERT_NE(crosshair, nullptr);
    frames(50);
    // The pointer picks the arm nearest its direction; the five arms are 72
    // degrees apart, so the chosen one is within 36 degrees of it.
    struct Case {
        float dx, dy;
        // Each range is the pointer's own angle plus or minus 36: the offset (300, 0) lies at -90,
        // which gives -126 to -54.
        float low, high;
    } cases[] = {{0.0f, 300.0f, -36.0f, 36.0f},
                 {300.0f, 0.0f, -126.0f, -54.0f},
                 {-300.0f, 0.0f, 54.0f, 126.0f}};
    for (const Case& c : cases) {
        pointAt(g_player->centreX() + c.dx, g_player->centreY() + c.dy);
        frames(2);
        EXPECT_GE(crosshair->getRotation(), c.low) << "pointer at " << c.dx << ", " << c.dy;
        EXPECT_LE(crosshair->getRotation(), c.high) << "pointer at " << c.dx << ", " << c.dy;
    }
}

TEST_F(TourTest, AFinishUnlocksTheNextLevelButNeverTakesOneAway) {
    struct Case {
        int level;
        unsigned before;
        // The expected count is the larger of the old count and level + 1, capped at 3. Level 1
        // with 3 unlocked stays at 3, and level 3 has nothing further to unlock.
        unsigned after;
    } cases[] = {{1, 1, 2}, {1, 3, 3}, {2, 2, 3}, {2, 3, 3}, {3, 3, 3}};
    toMainMenu();
    for (const Case& c : cases) {
        g_menus->setUnlockedLevels(c.before);
        clickButton(2, kNewGame);
        clickButton(13, kLevel1 + c.level - 1);
        ASSERT_EQ(g_menus->GameState, 8) << "level " << c.level;
        walkToTheChest();
        ASSERT_NE(g_menus->GameState, 8) << "level " << c.level << " never ended";
        EXPECT_EQ(g_menus->unlockedLevels(), c.after)
            << "level " << c.level << " with " << c.before << " unlocked";
        // The name entry, when the time is a best one, is left unfinished.
        g_menus->setState(2);
    }
}

// Paused, nothing of the level moves and the chest is not noticed, though the
// hero is on it; resumed, the level ends at once.
TEST_F(TourTest, APausedLevelSkipsThePhysicsThePlayerAndTheLevelEnd) {
    toMainMenu();
    startLevel1();
    frames(20);
    key(27);
    ASSERT_EQ(g_menus->GameState, 12);
    StarFish& body = g_player->body();
    const Object* chest = g_level->getGoal();
    ASSERT_NE(chest, nullptr);
    // The offset is taken once, before any point moves. Adding the same amount to every body point
    // carries the hero onto the chest without changing its shape.
    const float dx = chest->getX() - body.centreX();
    const float dy = chest->getY() - body.centreY();
    for (int k = 0; k < StarFish::kArms; ++k) {
        const Vector2D p = body.bodyPoint(k).getPosition();
        body.bodyPoint(k).setPosition(p.getX() + dx, p.getY() + dy);
    }
    body.advance(1.0f);
    // Without this contact the paused checks below would prove nothing, as the level would have no
    // reason to end.
    ASSERT_TRUE(chest->touchesHero());
    // These values are read after the hero was moved by hand, so any later difference comes from
    // the paused frames.
    const int steps = g_physics->getStepCounter();
    const Vector2D hero = g_player->centre();
    const float cameraX = g_graphics->getCamera()->getX();
    frames(30);
    EXPECT_EQ(g_menus->GameState, 12) << "the level ended while paused";
    EXPECT_EQ(g_physics->getStepCounter(), steps) << "the physics stepped";
    EXPECT_EQ(g_player->centre(), hero);
    EXPECT_EQ(g_graphics->getCamera()->getX(), cameraX) << "the player updated its camera";
    key(27);
    frame();
    // Either end screen will do, since the time decides which one appears and only the ending
    // matters here.
    EXPECT_TRUE(g_menus->GameState == 11 || g_menus->GameState == 14) << g_menus->GameState;
}

TEST_F(TourTest, ALevelThatCannotBeBuiltLeadsBackToTheLevelChoice) {
    // Replaces the builder from SetUp() with one that always fails, so the click on the level must
    // return to a usable level choice.
    Menus::setLevelBuilder([](int) { return false; });
    toMainMenu();
    clickButton(2, kNewGame);
    clickButton(13, kLevel1);
    EXPECT_EQ(g_menus->GameState, 13);
    EXPECT_NE(g_menus->cursor(), nullptr);
    EXPECT_EQ(g_menus->pauseImage(), nullptr);
}

} // namespace
