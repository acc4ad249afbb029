#pragma once
#include "_Physics/phy_Vector2D.h"

#include <string>

// For the runner: loads a level file and puts the hero into it at `hero` (the
// level's centre when null), with the physics world wired as a level builder wires it, then sets
// the game state to a level in play. False, with no level, when the file does
// not load. The level stays until the next call, a level load or shutdown.
bool StartLevelSandbox(const std::string& path, const Vector2D* hero);
