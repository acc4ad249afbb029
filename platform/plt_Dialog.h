#pragma once
#include <string>

namespace plt {

// Reports a failure that stops the game: always on standard error, and in a
// message box unless the game runs headless (also when it has no window yet:
// a game started from a menu has no terminal).
void reportFatal(const std::string& title, const std::string& message);

} // namespace plt
