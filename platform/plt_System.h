#pragma once
#include <string>

namespace plt {

// Starts SDL for the real game (video and events come with the window).
bool initSystem(std::string& error);
// Starts SDL with its dummy video and audio drivers: no display is needed.
bool initHeadless(std::string& error);
void shutdownSystem();
// Milliseconds since start-up: the seed of the game's random numbers.
unsigned tickCount();

} // namespace plt
