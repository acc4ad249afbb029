/*
 * Converts between the bytes of a level file and the line and tile records held in memory.
 * readFile fetches the bytes under a size cap and hands them to readBytes, which checks the header
 * against the buffer's length before it reserves memory and empties the object on refusal.
 * writeFile stores what toBytes lays out in the same format. Skipped lines and trailing bytes are
 * only counted, so they do not survive reading and writing back.
 */
#include "_LevelSpecific/lvl_LevelFile.h"

#include "platform/plt_InputFile.h"

#include <cstdio>

namespace {

// Building the number byte by byte works at any alignment and on any host byte order: bytes 1, 2,
// 0, 0 give 1 + 2 * 256 = 513. Each byte is widened first so that the shift by 24 stays unsigned.
uint32_t readU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int32_t readI32(const uint8_t* p) {
    return static_cast<int32_t>(readU32(p));
}

// Lowest byte first, the mirror of readU32: 300 becomes 44, 1, 0, 0.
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

LevelFile::Result LevelFile::readFile(const std::string& path, std::string* error) {
    clear();
    plt::InputFile file;
    std::string bytes, why;
    const bool read = file.open(path, kMaxFileBytes, why) && file.readAll(bytes, why);
    // Holds only the file reader's words. When readBytes refuses the content, the reason is in the
    // result, which describe puts into words.
    if (error) *error = why;
    if (!read)
        return file.failure() == plt::InputFile::Failure::TooLarge ? Result::FileTooLarge
                                                                   : Result::CannotOpen;
    return readBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The physics works in floats around the hero: a line far outside the level
// (a 140,000-pixel line through the start) breaks its sums. Anything within
// one level's width and height of the level's edges is kept, so scenery and
// walls may reach past the edge as the shipped levels' do.
bool LevelFile::withinMargin(const LevelLineRecord& line) const {
    // Signed 64-bit copies are needed because negating the unsigned width would wrap to a huge
    // positive number. With 10 columns w is 650, so x may run from -650 to 1300.
    const int64_t w = widthPixels(), h = heightPixels();
    auto inX = [w](int32_t x) { return x >= -w && x <= 2 * w; };
    auto inY = [h](int32_t y) { return y >= -h && y <= 2 * h; };
    return inX(line.x1) && inX(line.x2) && inY(line.y1) && inY(line.y2);
}

LevelFile::Result LevelFile::readBytes(const uint8_t* data, size_t size) {
    clear();
    if (size > kMaxFileBytes) return Result::FileTooLarge;
    // A null buffer is reported as a short header whatever size says.
    if (size < kHeaderBytes || data == nullptr) return Result::ShortHeader;
    const uint32_t cols = readU32(data);
    const uint32_t rowCount = readU32(data + 4);
    const uint32_t lineCount = readU32(data + 8);
    // Checked before any pixel size is computed: 4096 * 65 is 266,240, so widthPixels and
    // heightPixels cannot overflow.
    if (cols > kMaxCells || rowCount > kMaxCells) return Result::GridTooLarge;
    if (cols == 0 || rowCount == 0) return Result::EmptyGrid;
    // 64-bit: lineCount * 16 cannot wrap, so a huge count cannot pass as small.
    const uint64_t lineBytes = uint64_t(lineCount) * kLineBytes;
    // The subtraction cannot wrap, since size is already known to be at least 12.
    if (lineBytes > uint64_t(size - kHeaderBytes)) return Result::LinesDoNotFit;

    // Whatever follows the lines is tiles. In an 84-byte file with 2 lines, 84 - 12 - 32 leaves 40
    // bytes: 2 whole tiles and 6 trailing bytes.
    const size_t tileBytes = size - kHeaderBytes - size_t(lineBytes);
    const size_t tileCount = tileBytes / kTileBytes;
    if (uint64_t(tileCount) > uint64_t(cols) * rowCount) return Result::TooManyTiles;

    // Must be set before the loop, because withinMargin measures against them.
    columns = cols;
    rows = rowCount;
    const uint8_t* p = data + kHeaderBytes;
    lines.reserve(lineCount);
    for (uint32_t i = 0; i < lineCount; ++i, p += kLineBytes) {
        LevelLineRecord line{readI32(p), readI32(p + 4), readI32(p + 8), readI32(p + 12)};
        if (!withinMargin(line)) {
            // One far line refuses the whole file, so the size and the lines stored so far are
            // dropped too.
            clear();
            return Result::LineOutside;
        }
        // The margin test comes first, so even a zero-length line outside it refuses the file.
        if (line.x1 == line.x2 && line.y1 == line.y2)
            ++skippedLines;
        else
            lines.push_back(line);
    }

    trailingBytes = tileBytes % kTileBytes;
    tiles.reserve(tileCount);
    // p already stands just past the last line record. Rotation is kept as read and normalised
    // only when asked for.
    for (size_t i = 0; i < tileCount; ++i, p += kTileBytes)
        tiles.push_back({readI32(p), readI32(p + 4), readI32(p + 8), p[12], readI32(p + 13)});
    return Result::Ok;
}

std::vector<uint8_t> LevelFile::toBytes() const {
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + lines.size() * kLineBytes + tiles.size() * kTileBytes);
    putU32(out, columns);
    putU32(out, rows);
    // Counts the lines kept, not those once read, so the header matches the records that follow.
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
    // Binary mode matters on Windows, where text mode would expand each byte of value 10 into two.
    std::FILE* raw = std::fopen(path.c_str(), "wb");
    if (raw == nullptr) return Result::CannotWrite;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size();
    // fclose flushes: a full disk shows up here, not in fwrite.
    const bool closed = std::fclose(raw) == 0;
    // The file is closed even after a short write, and both steps must succeed.
    return written && closed ? Result::Ok : Result::CannotWrite;
}

int LevelFile::normaliseQuarterTurns(int32_t quarterTurns) {
    // Same result as: while r <= -4, r += 4; -3 -> 1; while r >= 4, r -= 4; 3 -> -1,
    // without looping half a billion times on an extreme value.
    int64_t r = quarterTurns;
    // In 64 bits -r cannot overflow, even for the lowest 32-bit value. -7 becomes -3 here and then
    // 1 on the next line, so this reduction must come before the test for -3.
    if (r <= -4) r = -((-r) % 4);
    if (r == -3) r = 1;
    if (r >= 4) r %= 4;
    if (r == 3) r = -1;
    return static_cast<int>(r);
}

// Gives -180 to 180: 3 turns become -90, while 2 and -2 keep their signs.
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
    case Result::EmptyGrid:
        return "0 columns or 0 rows: the level has no room";
    case Result::TooManyTiles:
        return "more tiles than columns times rows";
    case Result::LineOutside:
        return "a line reaches further outside the level than the level's own size";
    }
    // Reached only by a value that is not one of the named results.
    return "unknown";
}
