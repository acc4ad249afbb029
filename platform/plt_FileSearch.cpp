/*
 * Walks a folder tree and lists the files of one extension, within limits on depth and work.
 * searchFolders resolves the root once and hands it to Search, whose recursive walk shares one
 * entry budget, one result list and one set of visited folders. The walk and filesWithExtension
 * both read folders through entries(), which sorts the names and drops links leading outside the
 * root. File system errors are not reported: a folder that cannot be opened adds no names.
 */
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
        // Only the ASCII letters are folded, whatever the locale, so the bytes of accented UTF-8
        // names must match exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// True when `path` (already canonical) is `root` or lies below it.
bool isWithin(const fs::path& path, const fs::path& root) {
    // Compares whole path components, not characters: /music2 is not within /music, because the
    // component music2 differs from music.
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p)
        if (p == path.end() || *p != *r) return false;
    return true;
}

// A link is followed only when where it leads stays inside `root`.
bool linkStaysWithin(const fs::directory_entry& e, const fs::path& root) {
    std::error_code ec;
    // An empty root means no limit, and entries that are not links need no resolving.
    if (root.empty() || !e.is_symlink(ec)) return true;
    const fs::path target = fs::canonical(e.path(), ec);
    return !ec && isWithin(target, root);
}

fs::path canonicalOrEmpty(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::canonical(fs::path(path), ec);
    return ec ? fs::path() : p;
}

// Entry names of one folder, sorted; `wantDirectories` picks folders or
// regular files (links inside `root` are followed, as the system's own
// search does). `budget` counts down the entries looked at.
std::vector<std::string> entries(const std::string& folder, bool wantDirectories,
                                 const fs::path& root, std::size_t& budget) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec), end;
    for (; !ec && it != end && budget > 0; it.increment(ec)) {
        // Counted before the tests below, so entries that are then rejected use up the budget too.
        --budget;
        // A failed type query must not end the loop, so it gets its own error code; a broken link
        // comes out as neither folder nor file.
        std::error_code typeEc;
        const bool isDir = it->is_directory(typeEc);
        const bool isFile = it->is_regular_file(typeEc);
        if (!(wantDirectories ? isDir : (isFile && !isDir))) continue;
        if (!linkStaysWithin(*it, root)) continue;
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Search {
    const SearchBounds& bounds;
    fs::path root;
    std::size_t budget;
    std::vector<std::string> out;
    std::set<fs::path> seen;

    void into(const std::string& folder, int depth) {
        if (out.size() >= bounds.maxFolders) return;
        std::error_code ec;
        fs::path real = fs::canonical(fs::path(folder), ec);
        // A link back up the tree would make the search endless.
        if (!ec && !seen.insert(real).second) return;
        // A folder whose path cannot be resolved is still listed, which is how a missing root
        // yields just itself.
        out.push_back(folder);
        // The root has depth 0, so with maxDepth 1 its direct subfolders are listed but not
        // opened.
        if (depth >= bounds.maxDepth) return;
        for (const std::string& name : entries(folder, true, root, budget)) {
            if (name == "." || name == ".." || name == ".svn") continue;
            into(folder + name + "/", depth + 1);
        }
    }
};

} // namespace

std::vector<std::string> searchFolders(const std::string& root, const SearchBounds& bounds) {
    std::string start = root;
    if (start.empty() || start.back() != '/') start += '/';
    Search search{bounds, canonicalOrEmpty(start), bounds.maxEntries, {}, {}};
    search.into(start, 0);
    return search.out;
}

std::vector<std::string> filesWithExtension(const std::string& folder, const std::string& extension,
                                            const std::string& within, std::size_t& budget) {
    std::vector<std::string> out;
    const fs::path root = within.empty() ? fs::path() : canonicalOrEmpty(within);
    // An unresolvable limit must yield nothing, since passing the empty root on would lift the
    // limit altogether.
    if (!within.empty() && root.empty()) return out;
    for (const std::string& name : entries(folder, false, root, budget)) {
        if (name.size() <= extension.size()) continue; // ".mp3" alone has no name
        if (equalsIgnoringCase(name.substr(name.size() - extension.size()), extension))
            out.push_back(name);
    }
    return out;
}

std::vector<std::string> filesWithExtension(const std::string& folder,
                                            const std::string& extension) {
    std::size_t budget = SearchBounds{}.maxEntries;
    return filesWithExtension(folder, extension, {}, budget);
}

} // namespace plt
