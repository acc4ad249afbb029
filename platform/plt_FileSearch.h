#pragma once
#include <string>
#include <vector>

namespace plt {

// Every folder under `root`, depth first, `root` itself first. Paths are
// built by concatenation and end with "/" (`root` gets one if it lacks it).
// The entries ".", ".." and ".svn" are never entered (names compared
// exactly); a folder reached twice through links is searched once. A
// missing root gives just the root.
std::vector<std::string> searchFolders(const std::string& root);

// The names of the plain files directly in `folder` whose extension equals
// `extension` (".mp3") without regard to letter case, sorted by name so the
// order does not depend on the file system.
std::vector<std::string> filesWithExtension(const std::string& folder,
                                            const std::string& extension);

} // namespace plt
