#include "_GameObjects/obj_MenuButton.h"
#include "platform/plt_System.h"
#include "tests/frontend/fe_Fixture.h"
#include "tests/frontend/fe_TestLevel.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Every screen drawn on the software renderer. The pictures are kept in the
// build tree (frontend/screens/) for a person to look at.
class ScreensTest : public FrontEndTest {
  protected:
    plt::RenderDevice* render() override {
        std::string error;
        if (!device_) {
            plt::initHeadless(error);
            device_ = plt::createOffscreenRenderDevice(error);
        }
        return device_.get();
    }
    void TearDown() override {
        FrontEndTest::TearDown();
        device_.reset();
    }

    // Draws the current screen, keeps its picture and checks what any
    // screen must show.
    void shoot(const std::string& name) {
        frame();
        RenderFrame();
        const int state = g_menus->GameState;
        size_t buttonsDrawn = 0;
        for (const RenderEntry& e : g_graphics->renderList()) {
            if (e.object->getType() != MenuButton::kType) continue;
            ++buttonsDrawn;
            EXPECT_EQ(static_cast<const MenuButton*>(e.object)->screen(), state)
                << name << ": a button of another screen is drawn";
        }
        EXPECT_EQ(buttonsDrawn, g_menus->buttons(state).size()) << name;
        // The screen's view is the menu view, except in a level.
        if (state != 8 && state != 12) {
            EXPECT_FLOAT_EQ(g_graphics->getCamera()->getX(), 512.0f) << name;
            EXPECT_FLOAT_EQ(g_graphics->getCamera()->getY(), 384.0f) << name;
        }
        // Every screen is covered by its pictures: hardly a pixel of the
        // clear colour shows.
        std::vector<uint8_t> rgba;
        std::string error;
        ASSERT_TRUE(device_->readPixels(rgba, error)) << error;
        size_t clearPixels = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] == 0x29 && rgba[i + 1] == 0x57 && rgba[i + 2] == 0xF9) ++clearPixels;
        if (state != 8 && state != 12) {
            EXPECT_LT(clearPixels, rgba.size() / 4 / 100) << name;
        }
        std::filesystem::create_directories(GLOAMBY_SCREENS_DIR);
        EXPECT_TRUE(
            device_->saveScreenshot(std::string(GLOAMBY_SCREENS_DIR) + "/" + name + ".png", error))
            << error;
    }

    // The level builder for the loading test: the loading picture is on the
    // device while the level is being built, and gone by the next pass.
    static bool shootLoading(int level) {
        ++loadingShots_;
        std::string error;
        EXPECT_TRUE(loadingDevice_->readPixels(loadingPixels_, error)) << error;
        std::filesystem::create_directories(GLOAMBY_SCREENS_DIR);
        EXPECT_TRUE(loadingDevice_->saveScreenshot(
            std::string(GLOAMBY_SCREENS_DIR) + "/08_loading.png", error))
            << error;
        return BuildFrontEndTestLevel(level);
    }

    static inline plt::RenderDevice* loadingDevice_ = nullptr;
    static inline int loadingShots_ = 0;
    static inline std::vector<uint8_t> loadingPixels_;

  private:
    std::unique_ptr<plt::RenderDevice> device_;
};

size_t clearColourPixels(const std::vector<uint8_t>& rgba) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] == 0x29 && rgba[i + 1] == 0x57 && rgba[i + 2] == 0xF9) ++n;
    return n;
}

TEST_F(ScreensTest, TheLoadingPictureFillsTheScreenWhileTheLevelIsBuilt) {
    ASSERT_NE(g_graphics, nullptr);
    loadingDevice_ = render();
    loadingShots_ = 0;
    loadingPixels_.clear();
    Menus::setLevelBuilder(&ScreensTest::shootLoading);
    clickAt(512.0f, 384.0f);
    click();
    clickButton(2, 1);
    shoot("13_level_select");
    std::vector<uint8_t> levelSelect;
    std::string error;
    ASSERT_TRUE(loadingDevice_->readPixels(levelSelect, error)) << error;
    clickButton(13, 9);
    Menus::setLevelBuilder(nullptr);
    ASSERT_EQ(loadingShots_, 1) << "one level start, one build";
    ASSERT_EQ(g_menus->GameState, 8);
    ASSERT_EQ(loadingPixels_.size(), levelSelect.size());
    EXPECT_LT(clearColourPixels(loadingPixels_), loadingPixels_.size() / 4 / 100)
        << "the loading picture covers the screen";
    EXPECT_NE(loadingPixels_, levelSelect) << "the level choice was still on the screen";
}

TEST_F(ScreensTest, EveryScreenDrawsItsOwnButtonsAndFillsThePicture) {
    ASSERT_NE(g_graphics, nullptr);
    Menus::setLevelBuilder(&BuildFrontEndTestLevel);
    shoot("00_first_logo");
    clickAt(512.0f, 384.0f);
    shoot("01_second_logo");
    click();
    shoot("02_main_menu");
    g_menus->setState(3);
    shoot("03_options");
    g_menus->setState(2);
    g_menus->setState(4);
    frames(600);
    shoot("04_credits");
    g_menus->setState(2);
    clickButton(2, 4);
    shoot("05_best_times_1");
    clickButton(5, 7);
    shoot("06_best_times_2");
    clickButton(6, 7);
    shoot("07_best_times_3");
    clickButton(7, 6);
    clickButton(2, 1);
    shoot("13_level_select");
    clickButton(13, 9);
    ASSERT_EQ(g_menus->GameState, 8);
    ASSERT_NE(g_level, nullptr) << "the test level loads";
    shoot("08_level");
    g_hud->pause();
    shoot("12_pause");
    g_hud->resume();
    // What the main loop does at the goal: the hero goes, then the screen.
    DestroyPlayer();
    g_menus->recordTime();
    g_menus->setState(11);
    shoot("11_name_entry");
    g_menus->submitName("Shot");
    shoot("05_best_times_1_new_entry");
    EXPECT_TRUE(texts->texts().size() == 60u) << "only the 60 rows: the name texts are gone";
    clickButton(5, 6);
    // Each end screen follows a level, as the main loop or the hero's death
    // brings it: the hero goes first.
    for (int end : {9, 10, 14}) {
        clickButton(2, 1);
        clickButton(13, 9);
        ASSERT_EQ(g_menus->GameState, 8);
        DestroyPlayer();
        g_menus->setState(end);
        EXPECT_NE(g_menus->cursor(), nullptr);
        EXPECT_TRUE(texts->texts().empty()) << "the HUD's texts went with the level";
        shoot(end == 9 ? "09_tutorial_done" : end == 10 ? "10_lost" : "14_too_slow");
        clickButton(end, 6);
        ASSERT_EQ(g_menus->GameState, 2);
    }
}

} // namespace
