#pragma once
#include "_LevelSpecific/lvl_LevelFile.h"
#include "tools/levelc/levelc_Grid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace levelc {

// A named position for the level builder, world pixels (y up).
struct Marker {
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
};

// A level as written in a .lvl text file (see levels/README.md): the header,
// the cell grid, explicit lines and markers. Parsing stops at the first
// error, which names the file, line and column.
class LevelSource final {
  public:
    bool parse(const std::string& text, const std::string& fileName);
    bool load(const std::string& path);

    // "file:line:column: message" after a failed parse or load.
    const std::string& error() const { return error_; }

    std::string name;
    int columns = 0;
    int rows = 0;
    std::optional<Grid> grid;
    std::vector<LevelLineRecord> lines;
    std::vector<Marker> markers;

    static constexpr int kMaxCells = int(LevelFile::kMaxCells);

  private:
    struct Token {
        std::string text;
        int column = 0; // 1-based
    };

    bool fail(int line, int column, const std::string& message);
    bool parseKeyword(const std::vector<Token>& tokens, int line);
    bool parseSize(const std::vector<Token>& tokens, int line);
    bool parseLine(const std::vector<Token>& tokens, int line);
    bool parseMarker(const std::vector<Token>& tokens, int line);
    bool parseGridRow(const std::string& text, int line, int row);
    bool parseInt(const Token& token, int line, int32_t& value);
    bool expectCount(const std::vector<Token>& tokens, size_t count, int line);
    static std::vector<Token> tokenise(const std::string& text);

    std::string fileName_;
    std::string error_;
    bool sawGrid_ = false;
    bool sawHero_ = false;
    bool sawChest_ = false;
};

} // namespace levelc
