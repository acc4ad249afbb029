#include "_LevelSpecific/lvl_LevelBuilder.h"

bool BuildTutorial() {
    if (!LevelSteps::beginLevel(LevelSteps::kTutorial)) return false;
    LevelSteps::addAmbientBubbles();
    LevelSteps::rebuildPhysics();
    return true;
}
