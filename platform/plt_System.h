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

// A save over the process's file-size limit fails with its message
// instead of SIGXFSZ killing the game. initSystem and initHeadless call it.
void ignoreFileSizeLimitSignal();

// SIGINT and SIGTERM ask the program to stop: stopSignal() gives the
// signal from then on (0 before), for a loop to end at its next pass. A
// second signal ends the process at once.
void catchStopSignals();
int stopSignal();

} // namespace plt
