#pragma once
#include <string>
#include <vector>

namespace plt {

// Finds the game's runtime tree (the directory holding "_Assets/"): the
// working directory, then the executable's directory, then its parent. On
// success makes it the working directory. On failure `tried` lists the
// directories looked in.
bool enterRuntimeRoot(std::vector<std::string>& tried);

// The per-user directory for the files the game writes, with a trailing
// slash; empty when the system has none.
std::string userDataDir();

} // namespace plt
