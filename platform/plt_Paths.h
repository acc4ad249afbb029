#pragma once
#include <string>
#include <vector>

namespace plt {

// The directories that may hold the game's runtime tree (the directory with
// "_Assets/"), in the order they are searched: the working directory, the
// executable's directory, its parent (a build directory inside a checkout),
// and "../share/gloamby" beside it (an installed tree under any prefix, or a
// relocated one). An empty `exeDir` leaves out the last three.
std::vector<std::string> runtimeRootCandidates(const std::string& workingDir,
                                               const std::string& exeDir);

// The first of `candidates` that holds "_Assets/", or "" when none does. Every
// directory looked in is appended to `tried`.
std::string findRuntimeRoot(const std::vector<std::string>& candidates,
                            std::vector<std::string>& tried);

// Finds the runtime tree among runtimeRootCandidates() for this process. On
// success makes it the working directory. On failure `tried` lists the
// directories looked in.
bool enterRuntimeRoot(std::vector<std::string>& tried);

// What the player is told when no runtime tree was found: every place tried,
// one a line, and how to get one.
std::string runtimeRootMissingMessage(const std::vector<std::string>& tried);

// The per-user directory for the files the game writes, with a trailing
// slash; empty when the system has none.
std::string userDataDir();

} // namespace plt
