#include "platform/plt_Files.h"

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
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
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

bool readFile(const std::string& path, std::string& bytes) {
    std::error_code ec;
    if (path.empty() || fs::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    bytes = std::move(data);
    return true;
}

int readFirstAvailable(const std::vector<std::string>& paths, std::string& bytes) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!paths[i].empty() && readFile(paths[i], bytes)) return static_cast<int>(i);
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

} // namespace plt
