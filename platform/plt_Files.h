#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plt {

// Reads the whole file. False when it cannot be opened or read.
bool readFile(const std::string& path, std::string& bytes);

// Reads the first of `paths` that can be opened and returns its index, or -1
// when none can. Empty paths are skipped.
int readFirstAvailable(const std::vector<std::string>& paths, std::string& bytes);

bool fileExists(const std::string& path);

// Replaces the file at `path` with `bytes` so that a reader, or the next run
// after a crash or power loss, finds either the old file whole or the new one
// whole: the bytes go to a temporary file in the same directory, are flushed
// to the disk, and only then renamed over the old file. Missing parent
// directories are made. On failure the old file is untouched and `error`
// says why.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// The same, calling `beforeRename` once the temporary file is complete and
// flushed but not yet renamed: the point where a killed writer would leave
// both files on disk.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         const std::function<void()>& beforeRename);

} // namespace plt
