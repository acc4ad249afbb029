#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One collision segment of a level, world pixels (y up). The segment's front,
// the side its normal (d.y, -d.x) / |d| points to, faces open water.
struct LevelLineRecord {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;

    bool operator==(const LevelLineRecord&) const = default;
};

// One 65 x 65 scenery tile: (x, y) is its left and top edge in world pixels.
struct LevelTileRecord {
    int32_t tileNumber = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t mirrored = 0; // nonzero: drawn flipped left-right
    int32_t rotation = 0; // quarter turns, counter-clockwise, not yet normalised

    bool operator==(const LevelTileRecord&) const = default;
};

// The binary level file: a 12-byte header (columns, rows, line count), 16-byte
// line records, then 17-byte tile records up to the end of the file. Every
// number is little-endian and nothing is padded, so the tile's rotation field
// sits unaligned at offset 13.
//
// The reader only turns bytes into records; it trusts nothing in them. A file
// that would make it allocate without bound, or whose header contradicts its
// length, is refused rather than half-read.
class LevelFile final {
  public:
    enum class Result {
        Ok,
        CannotOpen,    // the path could not be opened or read
        FileTooLarge,  // more bytes than any level can need
        ShortHeader,   // fewer than 12 bytes
        GridTooLarge,  // columns or rows above kMaxCells
        LinesDoNotFit, // the line count needs more bytes than follow the header
        CannotWrite,   // the writer could not create or fill the file
        EmptyGrid,     // 0 columns or 0 rows: no room for any tile
        TooManyTiles,  // more tiles than the grid has cells
        LineOutside,   // a line reaches beyond a level's size outside the level
    };

    static constexpr uint32_t kCellSize = 65;
    static constexpr uint32_t kMaxCells = 4096;
    static constexpr size_t kHeaderBytes = 12;
    static constexpr size_t kLineBytes = 16;
    static constexpr size_t kTileBytes = 17;
    // The shipped levels are 30 to 170 KB. 4 MiB holds some 246,000 tiles,
    // twenty-five times the largest level, and loads in well under a second;
    // refusing anything above it keeps a hostile file from costing minutes
    // and gigabytes.
    static constexpr size_t kMaxFileBytes = 4u * 1024u * 1024u;

    // Replace the contents with those of the file / buffer. On failure the
    // object is left empty and the result says why. The file must be a
    // regular file (see plt::InputFile); `error`, when given, gets the
    // reader's words for a file that cannot be read.
    Result readFile(const std::string& path, std::string* error = nullptr);
    Result readBytes(const uint8_t* data, size_t size);

    std::vector<uint8_t> toBytes() const;
    Result writeFile(const std::string& path) const;

    void clear();

    uint32_t columns = 0;
    uint32_t rows = 0;
    std::vector<LevelLineRecord> lines;
    std::vector<LevelTileRecord> tiles;
    // Zero-length line records found in the file: they have no direction, so
    // no normal, and are left out of `lines`.
    size_t skippedLines = 0;
    // Bytes after the last whole tile record (a truncated record), ignored.
    size_t trailingBytes = 0;

    // Level size in pixels, 32-bit unsigned as the game computes it.
    uint32_t widthPixels() const { return columns * kCellSize; }
    uint32_t heightPixels() const { return rows * kCellSize; }

    // Quarter turns brought into -2..2: 3 is -1 (a quarter turn clockwise),
    // -3 is +1, multiples of 4 are 0, 6 is 2.
    static int normaliseQuarterTurns(int32_t quarterTurns);
    // The tile's rotation in degrees after normalising.
    static float rotationDegrees(int32_t quarterTurns);

    static const char* describe(Result result);

  private:
    bool withinMargin(const LevelLineRecord& line) const;
};
