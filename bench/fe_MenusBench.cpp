#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Random.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_TextEngine.h"
#include "_Input/inp_Input.h"
#include "_Sound/snd_Music.h"
#include "_Sound/snd_SFX.h"
#include "_Sound/snd_Sound.h"
#include "platform/plt_Clock.h"
#include "platform/plt_RecordingRenderDevice.h"
#include "platform/plt_ScriptedInput.h"
#include "platform/plt_Services.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The front end on the main menu, as the game has it after the opening: a
// recording render device, scripted input, the silent sound device, and the
// player's files in a temporary directory.
struct FrontEnd {
    plt::ManualClock clock;
    plt::ScriptedInput input;
    plt::RecordingRenderDevice screen;
    std::unique_ptr<TextEngine> texts;
    std::string home;

    FrontEnd() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gloamby-bench-XXXXXX").string();
        home = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        plt::services() = plt::Services{&clock, &input, &input, &screen, nullptr, true};
        SeedGameRand(1);
        CreateGraphics();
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
        clock.advanceSeconds(5.1);
        UpdateFrame();
        clock.advanceSeconds(5.1);
        UpdateFrame();
    }
    ~FrontEnd() {
        HUD::destroy();
        Menus::destroy();
        DestroyObjectFactory();
        texts.reset();
        DestroyInput();
        SFX::destroy();
        Music::destroy();
        Sound::destroy();
        DestroyGraphics();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
};

// One update pass on the main menu: input, objects, sound, the menus' cursor,
// button pass and fish.
void BM_MainMenuPass(benchmark::State& state) {
    FrontEnd fe;
    for (auto _ : state) {
        fe.clock.advance(10'000);
        UpdateFrame();
    }
    state.counters["state"] = g_menus->GameState;
}
BENCHMARK(BM_MainMenuPass);

// Building a screen: options entered from the main menu and back (two light
// clears, the volume pictures, the main menu's bubbles), with a pass each to
// let the factory delete what was cleared.
void BM_OptionsAndBack(benchmark::State& state) {
    FrontEnd fe;
    for (auto _ : state) {
        g_menus->setState(3);
        UpdateFrame();
        g_menus->setState(2);
        UpdateFrame();
    }
}
BENCHMARK(BM_OptionsAndBack);

// Opening the best-time pages: the file read again and the 60 row texts made,
// then left again.
void BM_BestTimePages(benchmark::State& state) {
    FrontEnd fe;
    for (auto _ : state) {
        g_menus->loadScores();
        g_menus->createScoreRows();
        g_menus->setState(5);
        g_menus->setState(6);
        g_menus->setState(7);
        g_menus->setState(2);
        UpdateFrame();
    }
}
BENCHMARK(BM_BestTimePages);

} // namespace
