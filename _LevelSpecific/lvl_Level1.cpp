// TEMPORARY: stands in for level 1's builder until its level content lands.
// It builds the level's file with the hero and the goal chest only; without
// the file it starts the test level so that the front end stays playable.
#include "_Graphics/gfx_Menus.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"

#include <filesystem>

bool BuildLevel1() {
    if (!std::filesystem::exists(Level::kLevelFiles[1 - 1])) return Menus::buildTestLevel(1);
    if (!LevelSteps::beginLevel(1)) return false;
    LevelSteps::addAmbientBubbles();
    LevelSteps::rebuildPhysics();
    return true;
}
