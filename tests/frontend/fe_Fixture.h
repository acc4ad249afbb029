#pragma once
#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_Random.h"
#include "_GameObjects/obj_MenuButton.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_TextEngine.h"
#include "_Input/inp_Input.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_Sound/snd_Music.h"
#include "_Sound/snd_SFX.h"
#include "_Sound/snd_Sound.h"
#include "platform/plt_Clock.h"
#include "platform/plt_RecordingRenderDevice.h"
#include "platform/plt_ScriptedInput.h"
#include "platform/plt_Services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// The front end as the game runs it, without a window or a picture: a manual
// clock, scripted mouse and keys, the silent sound device, the object factory
// and the text engine. Player files go to a temporary data directory.
class FrontEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gloamby-frontend-XXXXXX").string();
        dataHome_ = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        saved_ = plt::services();
        plt::services() = plt::Services{&clock, &input, &input, render(), audio(), true};
        SeedGameRand(1);
        CreateGraphics();
        ASSERT_NE(g_graphics, nullptr);
        g_graphics->getCamera()->setX(512.0f);
        g_graphics->getCamera()->setY(384.0f);
        CreateObjectFactory();
        CreateInput();
        texts = std::make_unique<TextEngine>();
        Menus::create();
        Sound::create();
        Music::create();
        SFX::create();
        g_menus->setState(0);
        g_menus->loadSettings();
    }
    void TearDown() override {
        Menus::setLevelBuilder(nullptr);
        DestroyPlayer();
        HUD::destroy();
        Menus::destroy();
        UnloadLevel();
        DestroyObjectFactory();
        texts.reset();
        DestroyGraphics();
        DestroyInput();
        SFX::destroy();
        Music::destroy();
        Sound::destroy();
        plt::services() = saved_;
        std::error_code ec;
        std::filesystem::remove_all(dataHome_, ec);
    }
    // The audio device the game gets; null for the silent one.
    virtual plt::AudioDevice* audio() { return nullptr; }
    // The render device; by default one that only records.
    virtual plt::RenderDevice* render() { return &screen; }

    // One pass of the game's update.
    void frame() { UpdateFrame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Puts the pointer at a world point, as the mouse would, in the next pass.
    void pointAt(float x, float y) {
        const float dx = x - g_input->cursor().getX();
        const float dy = -(y - g_input->cursor().getY());
        input.moveMouse(static_cast<int>(dx), static_cast<int>(dy));
        frame();
    }
    // A left click where the pointer is: down for one pass, then up.
    void click() {
        input.setButton(0, true);
        frame();
        input.setButton(0, false);
        frame();
    }
    void clickAt(float x, float y) {
        pointAt(x, y);
        click();
    }
    MenuButton* button(int state, int id) const {
        for (MenuButton* b : g_menus->buttons(state))
            if (b->buttonId() == id) return b;
        return nullptr;
    }
    void clickButton(int state, int id) {
        MenuButton* b = button(state, id);
        ASSERT_NE(b, nullptr) << "no button " << id << " on screen " << state;
        clickAt(b->getX(), b->getY());
    }
    // Through the opening by clicks, to the main menu with its fish.
    void toMainMenu() {
        clickAt(512.0f, 384.0f);
        click();
        ASSERT_EQ(g_menus->GameState, 2);
    }
    const std::string& dataHome() const { return dataHome_; }

    plt::ManualClock clock;
    plt::ScriptedInput input;
    plt::RecordingRenderDevice screen;
    std::unique_ptr<TextEngine> texts;

  private:
    plt::Services saved_;
    std::string dataHome_;
};
