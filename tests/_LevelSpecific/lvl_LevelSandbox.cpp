/*
 * Starts a level file without the front end: it readies physics and factory, loads the level, adds
 * the hero and switches the menus to play.
 */
#include "tests/_LevelSpecific/lvl_LevelSandbox.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_Graphics/gfx_Menus.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_Physics/phy_Physics.h"

#include <cstdio>

namespace {

constexpr int kPlayingState = 8;

} // namespace

bool StartLevelSandbox(const std::string& path, const Vector2D* hero) {
    static Physics ownWorld;
    // Used only when no world exists. Being static, it outlives the call, so g_physics stays valid
    // and later calls reuse it.
    if (!g_physics) g_physics = &ownWorld;
    g_physics->clearBodies();
    CreateObjectFactory();
    if (!LoadLevelFile(path)) {
        std::fprintf(stderr, "level sandbox: %s does not load\n", path.c_str());
        return false;
    }
    // The default for a 650 x 650 level is (325, 325).
    const Vector2D start = hero ? *hero
                                : Vector2D(static_cast<float>(g_level->getWidth()) / 2.0f,
                                           static_cast<float>(g_level->getHeight()) / 2.0f);
    CreatePlayer(start.getX(), start.getY(), LevelSteps::kHeroAnimClass);
    LevelSteps::setUpPhysics(true);
    // Set last, so a failed load leaves the game state alone.
    if (g_menus) g_menus->GameState = kPlayingState;
    return true;
}
