/*
 * Locates the directory that holds _Assets and makes it the process's working directory.
 * enterRuntimeRoot builds the candidates from the current and the executable's directory, then
 * enters the first that fits. The `tried` list filled on the way is what runtimeRootMissingMessage
 * prints. userDataDir stands apart and takes its answer from SDL.
 */
#include "platform/plt_Paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace plt {

namespace fs = std::filesystem;

namespace {

// "/p/bin/" and "/p/bin" name the same directory; without the trailing
// separator parent_path() is the real parent and the names print alike.
fs::path directory(const std::string& dir) {
    fs::path p = fs::path(dir).lexically_normal();
    // A bare root such as "/" has no relative path and stays as it is.
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

} // namespace

std::vector<std::string> runtimeRootCandidates(const std::string& workingDir,
                                               const std::string& exeDir) {
    std::vector<std::string> out;
    if (!workingDir.empty()) out.push_back(directory(workingDir).string());
    if (!exeDir.empty()) {
        // For "/p/bin/" the three candidates are "/p/bin", "/p" and "/p/share/gloamby".
        const fs::path exe = directory(exeDir);
        out.push_back(exe.string());
        out.push_back(exe.parent_path().string());
        out.push_back((exe.parent_path() / "share" / "gloamby").string());
    }
    return out;
}

std::string findRuntimeRoot(const std::vector<std::string>& candidates,
                            std::vector<std::string>& tried) {
    std::error_code ec;
    for (const std::string& dir : candidates) {
        if (dir.empty()) continue;
        tried.push_back(dir);
        // With the error code passed in, a candidate that cannot be examined counts as no match
        // instead of throwing.
        if (fs::is_directory(fs::path(dir) / "_Assets", ec)) return dir;
    }
    return {};
}

bool enterRuntimeRoot(std::vector<std::string>& tried) {
    std::error_code ec;
    std::string exeDir;
    // When SDL gives no base path, exeDir stays empty and only the working directory is searched.
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    }
    const std::string root =
        findRuntimeRoot(runtimeRootCandidates(fs::current_path(ec).string(), exeDir), tried);
    if (root.empty()) return false;
    // This call sets `ec` afresh, so an earlier failure to read the working directory does not
    // affect the result.
    fs::current_path(root, ec);
    return !ec;
}

std::string runtimeRootMissingMessage(const std::vector<std::string>& tried) {
    std::string text = "cannot find the game's data (a directory holding _Assets/); looked in:";
    for (const std::string& dir : tried)
        text += "\n  " + dir;
    text += "\nInstall the game (make install, or its package), or start it from its "
            "source tree.";
    return text;
}

std::string userDataDir() {
    char* pref = SDL_GetPrefPath("Gloamby", "Gloamby");
    if (!pref) return {};
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

} // namespace plt
