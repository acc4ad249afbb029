/*
 * Opens a file only if it is a regular one within a size cap, then reads it by offset. open()
 * stores the descriptor only after its checks have passed, so a failed open leaves the object
 * closed, with failure_ telling why. readAll allocates from the size recorded at that point and
 * fetches the bytes through readAt; readFileCapped chains open and readAll for a single use. A
 * descriptor has one owner, and moving the object hands it over.
 */
#include "platform/plt_InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace plt {

namespace {

// What a non-regular file is, in the words of the message.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

} // namespace

// Units are used only for exact multiples, so nothing is rounded: 65536 gives 64 KiB, but 1048577
// is printed in full as bytes and cannot look equal to a 1 MiB limit.
std::string describeBytes(std::uint64_t bytes) {
    constexpr std::uint64_t kKiB = 1024, kMiB = kKiB * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

InputFile::~InputFile() {
    close();
}

// The source is left with -1, so its destructor does not close the descriptor now owned here.
InputFile::InputFile(InputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)),
      path_(std::move(other.path_)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
        path_ = std::move(other.path_);
    }
    return *this;
}

void InputFile::close() {
    // Zero is a valid descriptor, so -1 marks the closed state, and a second call does nothing.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

bool InputFile::open(const std::string& path, std::uint64_t maxBytes, std::string& error) {
    close();
    path_ = path;
    // failure_ is set ahead of each step, so an early return already carries the right reason; it
    // becomes None only at the end.
    failure_ = Failure::CannotOpen;
    if (path.empty()) {
        error = "no file name given";
        return false;
    }
    // O_NONBLOCK: opening a FIFO for reading otherwise waits for a writer.
    // O_NOCTTY: a terminal named here must not become ours.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    failure_ = Failure::CannotRead;
    if (::fstat(fd, &st) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    failure_ = Failure::NotAFile;
    if (!S_ISREG(st.st_mode)) {
        error = "cannot read " + path + ": it is " + kindOf(st.st_mode) + ", not a file";
        ::close(fd);
        return false;
    }
    const std::uint64_t size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    failure_ = Failure::TooLarge;
    if (size > maxBytes) {
        error = "cannot read " + path + ": it holds " + describeBytes(size) + ", more than the " +
                describeBytes(maxBytes) + " such a file may hold";
        ::close(fd);
        return false;
    }
    // Reads from a regular file never block, but say so plainly.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    size_ = size;
    failure_ = Failure::None;
    return true;
}

std::int64_t InputFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) const {
    if (fd_ < 0) return -1;
    char* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    // pread() may return less than asked, so it is repeated until count is met or the file ends; a
    // short result therefore means end of file.
    while (done < count) {
        const ssize_t n = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

bool InputFile::readAll(std::string& bytes, std::string& error) {
    if (fd_ < 0) {
        error = "cannot read " + path_ + ": the file is not open";
        failure_ = Failure::CannotRead;
        return false;
    }
    // Filled aside, so bytes stays unchanged on failure. A size of 0 needs no read and gives an
    // empty string.
    std::string data(static_cast<std::size_t>(size_), '\0');
    const std::int64_t got = readAt(0, data.data(), data.size());
    if (got < 0) {
        error = "cannot read " + path_ + ": " + std::strerror(errno);
        failure_ = Failure::CannotRead;
        return false;
    }
    // A file shortened since open gives what it still holds.
    data.resize(static_cast<std::size_t>(got));
    bytes = std::move(data);
    return true;
}

bool readFileCapped(const std::string& path, std::uint64_t maxBytes, std::string& bytes,
                    std::string& error) {
    InputFile file;
    // The read runs only after a successful open, and the destructor closes the file on either
    // outcome.
    return file.open(path, maxBytes, error) && file.readAll(bytes, error);
}

} // namespace plt
