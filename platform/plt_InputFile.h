#pragma once
#include <cstdint>
#include <string>

namespace plt {

// A file opened for reading, and only ever a regular file: everything the
// game reads goes through here, so a FIFO, a device (a link to /dev/zero),
// a directory or an oversized file in place of a data file is refused with
// a message instead of hanging the game or exhausting its memory.
//
// The checks are made on the opened descriptor (fstat after open), so a
// file swapped between a check and the open cannot slip past them. The open
// itself does not block: a FIFO without a writer would otherwise wait for
// ever before fstat could say what it is.
class InputFile final {
  public:
    InputFile() = default;
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens `path`; false, with `error` naming the file and saying what is
    // wrong, when it cannot be opened, is not a regular file, or holds more
    // than `maxBytes`.
    bool open(const std::string& path, std::uint64_t maxBytes, std::string& error);

    // Reads the whole file (at most the size found at open, so a file that
    // grows while it is read cannot grow the result past the cap).
    bool readAll(std::string& bytes, std::string& error);

    // Reads up to `count` bytes at `offset` without moving anything shared;
    // the number of bytes read, or -1 on an error.
    std::int64_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const;

    // Why the last open failed.
    enum class Failure { None, CannotOpen, NotAFile, TooLarge, CannotRead };
    Failure failure() const { return failure_; }

    bool isOpen() const { return fd_ >= 0; }
    std::uint64_t size() const { return size_; }
    const std::string& path() const { return path_; }
    void close();

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string path_;
    Failure failure_ = Failure::None;
};

// A size in words for messages: "64 KiB", "4 MiB", "1500 bytes".
std::string describeBytes(std::uint64_t bytes);

// Opens and reads a whole file through InputFile.
bool readFileCapped(const std::string& path, std::uint64_t maxBytes, std::string& bytes,
                    std::string& error);

} // namespace plt
