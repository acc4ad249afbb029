#pragma once
#include <string>

namespace plt {
class RenderDevice;
}

namespace sim {

// Starts a level through the front end's own level start (the loading picture,
// the builder, the mouse on the hero), as if its button had been pressed.
// False when the level could not be built.
bool startLevel(int level);

// Draws the whole current level, every tile and object in it, with the
// game's renderer from an eye moved back until the level fits the screen,
// and writes the picture. The game is not stepped.
bool saveOverview(plt::RenderDevice& render, const std::string& path, std::string& error);

} // namespace sim
