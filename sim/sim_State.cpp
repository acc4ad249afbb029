#include "sim/sim_State.h"

#include "_GameEngine/game_Main.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_Menus.h"
#include "_Input/inp_Input.h"
#include "sim/sim_Json.h"

namespace sim {

std::string stateJson(long frame) {
    Json j;
    j.beginObject();
    j.integer("frame", frame);
    j.integer("gameState", CurrentGameState());
    j.integer("level", g_currentLevel);
    if (g_hud) j.number("levelTime", g_hud->levelTime());
    if (g_input) {
        j.beginObject("cursor").number("x", g_input->cursor().getX());
        j.number("y", g_input->cursor().getY()).endObject();
    }
    j.endObject();
    return j.str();
}

} // namespace sim
