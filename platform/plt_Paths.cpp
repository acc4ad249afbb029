#include "platform/plt_Paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace plt {

namespace fs = std::filesystem;

bool enterRuntimeRoot(std::vector<std::string>& tried) {
    std::error_code ec;
    std::vector<fs::path> candidates{fs::current_path(ec)};
    if (char* base = SDL_GetBasePath()) {
        const fs::path exeDir = fs::path(base).lexically_normal();
        SDL_free(base);
        candidates.push_back(exeDir);
        candidates.push_back(exeDir.parent_path().parent_path());
    }
    for (const fs::path& dir : candidates) {
        if (dir.empty()) continue;
        tried.push_back(dir.string());
        if (fs::is_directory(dir / "_Assets", ec)) {
            fs::current_path(dir, ec);
            return !ec;
        }
    }
    return false;
}

std::string userDataDir() {
    char* pref = SDL_GetPrefPath("Gloamby", "Gloamby");
    if (!pref) return {};
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

} // namespace plt
