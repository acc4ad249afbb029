#include "tests/_LevelSpecific/lvl_LevelSandbox.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_Graphics/gfx_Menus.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"

#include <cstdio>

namespace {

constexpr int kPlayingState = 8;
constexpr int kHeroSkin = 11;
constexpr float kGravity = -0.016f;
constexpr float kFocusRadius = 800.0f;
constexpr int kFocusPeriod = 40;

} // namespace

bool StartLevelSandbox(const std::string& path, const Vector2D* hero) {
    static Physics ownWorld;
    if (!g_physics) g_physics = &ownWorld;
    g_physics->clearBodies();
    CreateObjectFactory();
    if (!LoadLevelFile(path)) {
        std::fprintf(stderr, "level sandbox: %s does not load\n", path.c_str());
        return false;
    }
    const Vector2D start = hero ? *hero
                                : Vector2D(static_cast<float>(g_level->getWidth()) / 2.0f,
                                           static_cast<float>(g_level->getHeight()) / 2.0f);
    CreatePlayer(start.getX(), start.getY(), kHeroSkin);
    g_physics->addBody(&g_level->getGeometry());
    g_physics->setGravity(Vector2D(0.0f, kGravity));
    StarFish& body = g_player->body();
    g_physics->setFocus(body.centrePoint(), kFocusRadius, kFocusPeriod);
    g_physics->addBody(&body);
    for (int i = 0; i < StarFish::kArms; ++i) g_physics->addBody(&body.arm(i));
    g_physics->rebuildActiveLines(true);
    if (g_menus) g_menus->GameState = kPlayingState;
    return true;
}
