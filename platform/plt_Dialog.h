#pragma once
#include <string>

namespace plt {

// Reports a failure that stops the game: always on standard error, and in a
// message box when the game has a window.
void reportFatal(const std::string& title, const std::string& message);

} // namespace plt
