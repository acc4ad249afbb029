#include "_Graphics/gfx_Menus.h"

Menus* g_menus = nullptr;

void Menus::create() {
    if (!g_menus) g_menus = new Menus();
}

void Menus::destroy() {
    delete g_menus;
    g_menus = nullptr;
}

void Menus::setState(int state) { GameState = state; }

void Menus::update() {}

void Menus::submitName(const std::string& name) { nameText_ = name; }
