#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plt {

// Reads the whole file through InputFile: a regular file of at most
// `maxBytes`. False, with `error` naming the file, when it cannot be read.
bool readFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes,
              std::string& error);

// Why the first path of readFirstAvailable was passed over.
struct FirstPathFailure {
    bool exists = false;   // something is there (a file, a FIFO, a directory...)
    bool tooLarge = false; // a regular file over the cap
    std::string error;     // empty when the path was read or was empty
};

// Reads the first of `paths` that can be read (each a regular file of at
// most `maxBytes`) and returns its index, or -1 when none can. Empty paths
// are skipped. `first`, when given, says why the first path was not read.
int readFirstAvailable(const std::vector<std::string>& paths, std::uint64_t maxBytes,
                       std::string& bytes, FirstPathFailure* first = nullptr);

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

// Keeps a copy of `bytes` as `base`, or `base-2`, `base-3`... the first
// name not yet taken: an older backup is never overwritten. The copy is
// complete or absent (written aside and linked into place). Returns the
// name used, or empty with `error` set when none of the first 9,999 names
// is free or the copy cannot be written.
std::string writeBackup(const std::string& base, std::string_view bytes, std::string& error);

// Moves the file at `path` to `base`, `base-2`... in the same way, without
// copying it (for a file too large to read). Empty with `error` on failure.
std::string moveToBackup(const std::string& path, const std::string& base, std::string& error);

// Removes what an interrupted writeFileAtomically left in `dir`: files named
// "<name>.tmp-XXXXXX". Returns how many were removed.
int removeLeftoverTemporaries(const std::string& dir);

} // namespace plt
