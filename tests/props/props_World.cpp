/*
 * Builds a small world around the hero for the prop tests and takes it down again: clock,
 * graphics, silent sound, menus, object factory and player. frame() moves time and world on by one
 * step. The arm tips can be parked far off, put back or placed singly, so that a test decides what
 * they touch.
 */
#include "tests/props/props_World.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_PlayerProc.h"
#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_StarFish.h"
#include "_Sound/snd_SFX.h"
#include "platform/plt_Audio.h"

namespace {
constexpr int kPlaying = 8;
constexpr int kHeroSkin = 11;
constexpr float kFarAway = -100000.0f;
} // namespace

void PropsWorld::SetUp() {
    saved_ = plt::services();
    plt::services().clock = &clock;
    clock.advanceSeconds(100.0); // timers read from counter 0 until started
    plt::services().render = renderDevice;
    plt::services().input = nullptr;
    ASSERT_TRUE(CreateGraphics());
    audio_ = plt::createSilentAudioDevice();
    sfx_ = std::make_unique<SFX>(*audio_);
    g_sfx = sfx_.get();
    Menus::create();
    g_menus->GameState = kPlaying;
    CreateObjectFactory();
    CreatePlayer(kHeroX, kHeroY, kHeroSkin);
    ASSERT_NE(g_player, nullptr);
    InstallPlayerHooks();
    // The tips are recorded before tipsAway() moves them, because tipsHome() restores them from
    // this list.
    homeTips_.clear();
    for (int i = 0; i < StarFish::kArms; ++i)
        homeTips_.push_back(g_player->body().arm(i).tip().getPosition());
    tipsAway();
}

void PropsWorld::TearDown() {
    DestroyObjectFactory();
    DestroyPlayer();
    Menus::destroy();
    g_sfx = nullptr;
    sfx_.reset();
    DestroyGraphics();
    plt::services() = saved_;
}

void PropsWorld::frame() {
    // This is 10 ms, so 100 frames make a second. The hero is updated first, so the props react to
    // the hero's new state.
    clock.advance(10'000);
    if (g_player) g_player->update();
    g_objectFactory->update();
}

void PropsWorld::frames(int n) {
    for (int i = 0; i < n; ++i)
        frame();
}

int PropsWorld::soundsPlayed(const std::string& key) const {
    int n = 0;
    for (const auto& s : g_sfx->playing())
        n += s->path() == key ? 1 : 0;
    return n;
}

void PropsWorld::tipsAway() {
    // Tips are spaced 1000 apart in height, at -100000, -101000 and so on, so no two share a spot.
    for (int i = 0; i < StarFish::kArms; ++i)
        g_player->body().arm(i).tip().setPosition(kFarAway, kFarAway - 1000.0f * i);
}

void PropsWorld::tipsHome() {
    for (int i = 0; i < StarFish::kArms; ++i)
        g_player->body().arm(i).tip().setPosition(homeTips_[static_cast<size_t>(i)]);
}

void PropsWorld::placeTip(int i, float x, float y) {
    g_player->body().arm(i).tip().setPosition(x, y);
}
