/*
 * Reads whole files under a size cap, and replaces or backs up files so that a half-written one
 * does not show under its final name. Reading goes through InputFile. Both writers share
 * writeTemporary, which fills and flushes a uniquely named file beside the destination;
 * writeFileAtomically then renames it over the target, while writeBackup links it to the first
 * free name. The flush has to come first, or a power loss could leave the final name on incomplete
 * data.
 */
#include "platform/plt_Files.h"

#include "platform/plt_InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace plt {

namespace fs = std::filesystem;

namespace {

std::string describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// Loops because write() may take only part of the bytes; on false, errno still holds the reason
// for the caller.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself lives in the directory; flushing the directory makes it
// survive a power loss too. A failure here leaves the new file in place, so
// it is not reported.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Keeps the permissions of the file being replaced; a new file is private to
// the player (mkstemp's 0600).
void copyMode(int fd, const std::string& path) {
    // When nothing exists at path yet, stat() fails and the mode is left alone. The mask drops the
    // file type bits and keeps the permission, set-id and sticky bits.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
}

bool makeParent(const fs::path& parent, std::string& error) {
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        error = "cannot make directory " + parent.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Writes and flushes the temporary file; on failure removes it.
bool writeTemporary(std::string& tmp, const std::string& path, std::string_view bytes,
                    std::string& error) {
    // mkstemp() overwrites the six X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = describe("cannot create a temporary file for", path, errno);
        return false;
    }
    tmp = name.data();
    copyMode(fd, path);
    bool ok = writeAll(fd, bytes);
    // Saved at once, because the calls below can change errno; the value matters only when ok is
    // false.
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // close() can report a late write error, so that counts as a failure too; an error found
    // earlier is kept instead.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        error = describe("cannot write", path, err);
    }
    return ok;
}

} // namespace

bool readFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes,
              std::string& error) {
    return readFileCapped(path, maxBytes, bytes, error);
}

int readFirstAvailable(const std::vector<std::string>& paths, std::uint64_t maxBytes,
                       std::string& bytes, FirstPathFailure* first) {
    if (first) *first = {};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Skipped paths keep their place in the numbering: an empty path followed by a readable
        // one gives 1, and first stays cleared.
        if (paths[i].empty()) continue;
        InputFile file;
        std::string error;
        if (file.open(paths[i], maxBytes, error) && file.readAll(bytes, error))
            return static_cast<int>(i);
        if (i == 0 && first) {
            std::error_code ec;
            // symlink_status does not follow links, so a dangling link counts as something that is
            // there.
            first->exists = fs::exists(fs::symlink_status(paths[i], ec));
            first->tooLarge = file.failure() == InputFile::Failure::TooLarge;
            first->error = error;
        }
    }
    return -1;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    return writeFileAtomically(path, bytes, error, {});
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         const std::function<void()>& beforeRename) {
    error.clear();
    if (path.empty()) {
        error = "no file name to write to";
        return false;
    }
    const fs::path target(path);
    if (!makeParent(target.parent_path(), error)) return false;

    // The temporary name extends the target's own path, which keeps it in the same directory:
    // rename() cannot cross file systems.
    std::string tmp = path + ".tmp-XXXXXX";
    if (!writeTemporary(tmp, path, bytes, error)) return false;
    if (beforeRename) beforeRename();
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = describe("cannot replace", path, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectory(target.parent_path());
    return true;
}

namespace {

constexpr int kMaxBackups = 9999;

std::string backupName(const std::string& base, int n) {
    // Gives base for 1, base-2 for 2 and so on; there is no base-1.
    return n == 1 ? base : base + "-" + std::to_string(n);
}

} // namespace

std::string writeBackup(const std::string& base, std::string_view bytes, std::string& error) {
    std::string tmp = base + ".tmp-XXXXXX";
    if (!writeTemporary(tmp, base, bytes, error)) return {};
    std::string chosen;
    // link() refuses a name that exists, so two writers cannot pick the same one.
    for (int n = 1; n <= kMaxBackups && chosen.empty(); ++n) {
        const std::string name = backupName(base, n);
        if (::link(tmp.c_str(), name.c_str()) == 0) {
            chosen = name;
        } else if (errno != EEXIST) {
            error = describe("cannot keep a copy as", name, errno);
            break;
        }
    }
    ::unlink(tmp.c_str());
    if (chosen.empty() && error.empty())
        error = "cannot keep a copy of " + base + ": all " + std::to_string(kMaxBackups) +
                " backup names are taken";
    return chosen;
}

std::string moveToBackup(const std::string& path, const std::string& base, std::string& error) {
    for (int n = 1; n <= kMaxBackups; ++n) {
        const std::string name = backupName(base, n);
        // The new name is made before the old one goes, so the file has a name throughout. Hard
        // links require both paths to be on one file system.
        if (::link(path.c_str(), name.c_str()) == 0) {
            ::unlink(path.c_str());
            return name;
        }
        if (errno != EEXIST) {
            error = describe("cannot move aside", path, errno);
            return {};
        }
    }
    error = "cannot move aside " + path + ": all " + std::to_string(kMaxBackups) +
            " backup names are taken";
    return {};
}

// Call it when no write into dir is under way: a temporary file still in use has the same form of
// name and would be removed.
int removeLeftoverTemporaries(const std::string& dir) {
    if (dir.empty()) return 0;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For save.dat.tmp-Ab12Cd the marker is at 8 and the length is 8 + 5 + 6 = 19, so the name
        // matches.
        const std::size_t at = name.rfind(".tmp-");
        // mkstemp's six letters after the marker, and a name before it.
        if (at == std::string::npos || at == 0 || name.size() != at + 5 + 6) continue;
        std::error_code typeEc;
        // is_regular_file follows links, so links are ruled out separately.
        if (!it->is_regular_file(typeEc) || it->is_symlink(typeEc)) continue;
        if (fs::remove(it->path(), typeEc)) ++removed;
    }
    return removed;
}

} // namespace plt
