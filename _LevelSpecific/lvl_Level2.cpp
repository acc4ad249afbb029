// TEMPORARY: stands in for level 2's builder until its level content lands.
// It builds the level's file with the hero and the goal chest only; without
// the file it starts the test level so that the front end stays playable.
#include "_Graphics/gfx_Menus.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"

#include <filesystem>

bool BuildLevel2() {
    if (!std::filesystem::exists(Level::kLevelFiles[2 - 1])) return Menus::buildTestLevel(2);
    if (!LevelSteps::beginLevel(2)) return false;
    LevelSteps::addAmbientBubbles();
    LevelSteps::rebuildPhysics();
    return true;
}
