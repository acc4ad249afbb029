#include "_Graphics/gfx_HUD.h"

#include "_Graphics/gfx_Menus.h"

HUD* g_hud = nullptr;

namespace {
constexpr float kLongestTime = 5999.0f; // 99:59 is all the clock can show
}

void HUD::create() {
    destroy();
    g_hud = new HUD();
}

void HUD::destroy() {
    delete g_hud;
    g_hud = nullptr;
}

void HUD::start() {
    clock_.restart();
    clock_.start();
}

void HUD::update() {}

float HUD::levelTime() {
    const float t = static_cast<float>(clock_.getElapsed());
    return t > kLongestTime ? kLongestTime : t;
}

void HUD::pause() {
    clock_.pause();
    if (g_menus) g_menus->setState(12);
}

void HUD::resume() {
    clock_.resume();
    if (g_menus) g_menus->setState(8);
}
