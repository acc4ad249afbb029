#include "platform/plt_FileSearch.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace plt {

namespace {

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Entry names of one folder, sorted; `wantDirectories` picks folders or
// plain files (links are followed, as the system's own search does).
std::vector<std::string> entries(const std::string& folder, bool wantDirectories) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        bool isDir = it->is_directory(typeEc);
        bool isFile = it->is_regular_file(typeEc);
        if (wantDirectories ? isDir : (isFile && !isDir))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void searchInto(const std::string& folder, std::vector<std::string>& out,
                std::set<fs::path>& seen) {
    std::error_code ec;
    fs::path real = fs::canonical(fs::path(folder), ec);
    // A link back up the tree would make the search endless.
    if (!ec && !seen.insert(real).second) return;
    out.push_back(folder);
    for (const std::string& name : entries(folder, true)) {
        if (name == "." || name == ".." || name == ".svn") continue;
        searchInto(folder + name + "/", out, seen);
    }
}

} // namespace

std::vector<std::string> searchFolders(const std::string& root) {
    std::string start = root;
    if (start.empty() || start.back() != '/') start += '/';
    std::vector<std::string> out;
    std::set<fs::path> seen;
    searchInto(start, out, seen);
    return out;
}

std::vector<std::string> filesWithExtension(const std::string& folder,
                                            const std::string& extension) {
    std::vector<std::string> out;
    for (const std::string& name : entries(folder, false)) {
        if (name.size() <= extension.size()) continue; // ".mp3" alone has no name
        if (equalsIgnoringCase(name.substr(name.size() - extension.size()), extension))
            out.push_back(name);
    }
    return out;
}

} // namespace plt
