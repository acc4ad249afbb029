#include "_LevelSpecific/lvl_LevelFile.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

uint32_t readU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int32_t readI32(const uint8_t* p) {
    return static_cast<int32_t>(readU32(p));
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 24));
}

void putI32(std::vector<uint8_t>& out, int32_t v) {
    putU32(out, static_cast<uint32_t>(v));
}

} // namespace

void LevelFile::clear() {
    columns = 0;
    rows = 0;
    lines.clear();
    tiles.clear();
    skippedLines = 0;
    trailingBytes = 0;
}

LevelFile::Result LevelFile::readFile(const std::string& path) {
    clear();
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return Result::CannotOpen;
    // Read at most one byte past the cap: enough to tell an oversized file
    // without ever holding more than the cap.
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    for (;;) {
        size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > kMaxFileBytes) return Result::FileTooLarge;
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file.get())) return Result::CannotOpen;
    file.reset();
    return readBytes(bytes.data(), bytes.size());
}

LevelFile::Result LevelFile::readBytes(const uint8_t* data, size_t size) {
    clear();
    if (size > kMaxFileBytes) return Result::FileTooLarge;
    if (size < kHeaderBytes || data == nullptr) return Result::ShortHeader;
    const uint32_t cols = readU32(data);
    const uint32_t rowCount = readU32(data + 4);
    const uint32_t lineCount = readU32(data + 8);
    if (cols > kMaxCells || rowCount > kMaxCells) return Result::GridTooLarge;
    // 64-bit: lineCount * 16 cannot wrap, so a huge count cannot pass as small.
    const uint64_t lineBytes = uint64_t(lineCount) * kLineBytes;
    if (lineBytes > uint64_t(size - kHeaderBytes)) return Result::LinesDoNotFit;

    columns = cols;
    rows = rowCount;
    const uint8_t* p = data + kHeaderBytes;
    lines.reserve(lineCount);
    for (uint32_t i = 0; i < lineCount; ++i, p += kLineBytes) {
        LevelLineRecord line{readI32(p), readI32(p + 4), readI32(p + 8), readI32(p + 12)};
        if (line.x1 == line.x2 && line.y1 == line.y2)
            ++skippedLines;
        else
            lines.push_back(line);
    }

    const size_t tileBytes = size - kHeaderBytes - size_t(lineBytes);
    const size_t tileCount = tileBytes / kTileBytes;
    trailingBytes = tileBytes % kTileBytes;
    tiles.reserve(tileCount);
    for (size_t i = 0; i < tileCount; ++i, p += kTileBytes)
        tiles.push_back({readI32(p), readI32(p + 4), readI32(p + 8), p[12], readI32(p + 13)});
    return Result::Ok;
}

std::vector<uint8_t> LevelFile::toBytes() const {
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + lines.size() * kLineBytes + tiles.size() * kTileBytes);
    putU32(out, columns);
    putU32(out, rows);
    putU32(out, static_cast<uint32_t>(lines.size()));
    for (const LevelLineRecord& line : lines) {
        putI32(out, line.x1);
        putI32(out, line.y1);
        putI32(out, line.x2);
        putI32(out, line.y2);
    }
    for (const LevelTileRecord& tile : tiles) {
        putI32(out, tile.tileNumber);
        putI32(out, tile.x);
        putI32(out, tile.y);
        out.push_back(tile.mirrored);
        putI32(out, tile.rotation);
    }
    return out;
}

LevelFile::Result LevelFile::writeFile(const std::string& path) const {
    const std::vector<uint8_t> bytes = toBytes();
    std::FILE* raw = std::fopen(path.c_str(), "wb");
    if (raw == nullptr) return Result::CannotWrite;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size();
    // fclose flushes: a full disk shows up here, not in fwrite.
    const bool closed = std::fclose(raw) == 0;
    return written && closed ? Result::Ok : Result::CannotWrite;
}

int LevelFile::normaliseQuarterTurns(int32_t quarterTurns) {
    // Same result as: while r <= -4, r += 4; -3 -> 1; while r >= 4, r -= 4; 3 -> -1,
    // without looping half a billion times on an extreme value.
    int64_t r = quarterTurns;
    if (r <= -4) r = -((-r) % 4);
    if (r == -3) r = 1;
    if (r >= 4) r %= 4;
    if (r == 3) r = -1;
    return static_cast<int>(r);
}

float LevelFile::rotationDegrees(int32_t quarterTurns) {
    return float(normaliseQuarterTurns(quarterTurns) * 90);
}

const char* LevelFile::describe(Result result) {
    switch (result) {
    case Result::Ok:
        return "ok";
    case Result::CannotOpen:
        return "cannot open or read the file";
    case Result::FileTooLarge:
        return "file larger than any level can be";
    case Result::ShortHeader:
        return "file shorter than the 12-byte header";
    case Result::GridTooLarge:
        return "columns or rows above 4096";
    case Result::LinesDoNotFit:
        return "line count needs more bytes than the file holds";
    case Result::CannotWrite:
        return "cannot write the file";
    }
    return "unknown";
}
