/*
 * Records the level number even if loading fails; the hero, chest, physics and HUD steps run only
 * after a successful load.
 */
#include "tests/frontend/fe_TestLevel.h"

#include "_GameEngine/game_Main.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"

bool BuildFrontEndTestLevel(int level) {
    g_currentLevel = level;
    if (!LoadLevelFile(GLOAMBY_TEST_LEVEL)) return false;
    LevelSteps::placeHero(162.0f, 162.0f);
    LevelSteps::placeChest(747.0f, 162.0f);
    LevelSteps::setUpPhysics(true);
    LevelSteps::startHud();
    return true;
}
