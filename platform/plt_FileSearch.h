#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace plt {

// How far the search goes. The player's music folder may hold anything (a
// link to "/", thousands of nested folders): past these bounds the rest is
// not looked at, so the menu that starts the music never stalls.
struct SearchBounds {
    int maxDepth = 16;               // folders below the root
    std::size_t maxFolders = 1000;   // folders searched
    std::size_t maxEntries = 100000; // directory entries looked at, in all
};

// Every folder under `root`, depth first, `root` itself first. Paths are
// built by concatenation and end with "/" (`root` gets one if it lacks it).
// The entries ".", ".." and ".svn" are never entered (names compared
// exactly); a folder reached twice through links is searched once, and a
// link that leads out of `root` is not followed. A missing root gives just
// the root.
std::vector<std::string> searchFolders(const std::string& root, const SearchBounds& bounds = {});

// The names of the plain files directly in `folder` whose extension equals
// `extension` (".mp3") without regard to letter case, sorted by name so the
// order does not depend on the file system. Anything that is not a regular
// file (a FIFO, a device, a broken link) is left out; so is a link whose
// file lies outside `within`, when that is given. Each entry looked at
// takes one from `budget`; none is looked at once it is spent.
std::vector<std::string> filesWithExtension(const std::string& folder, const std::string& extension,
                                            const std::string& within, std::size_t& budget);
std::vector<std::string> filesWithExtension(const std::string& folder,
                                            const std::string& extension);

} // namespace plt
