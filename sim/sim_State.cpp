#include "sim/sim_State.h"

#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_ParticleEffect.h"
#include "_Input/inp_Input.h"
#include "sim/sim_Json.h"

#include <string>
#include <vector>

namespace sim {

namespace {

// Live objects counted by type id, and the particles of each effect list.
void objectsBlock(Json& j) {
    j.beginObject("objects");
    for (const auto& [type, count] : g_objectFactory->liveCountsByType())
        j.integer(std::to_string(type).c_str(), count);
    j.endObject();
    auto particles = [](const std::vector<ParticleEffect*>& list) {
        long long n = 0;
        for (const ParticleEffect* e : list) n += static_cast<long long>(e->particleCount());
        return n;
    };
    j.beginObject("particles").integer("front", particles(g_objectFactory->frontEffects()));
    j.integer("back", particles(g_objectFactory->backEffects())).endObject();
}

} // namespace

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
    if (g_objectFactory) objectsBlock(j);
    j.endObject();
    return j.str();
}

} // namespace sim
