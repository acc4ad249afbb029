#pragma once
#include <string>

namespace sim {

// The game's state after `frame` passes, as one line of JSON. Each subsystem
// adds its block once it exists; keys never change meaning.
std::string stateJson(long frame);

} // namespace sim
