/*
 * Reads the text form of a level into a grid, explicit lines and markers, stopping at the first
 * error. load fetches the file and hands it to parse, which resets the object, splits the text
 * into lines and sends keyword lines through tokenise to parseKeyword. Once it meets the grid
 * keyword, parse itself consumes the rows and the closing 'end'. The size must come before the
 * grid, while names, lines and markers may stand on either side of it. Failures go through fail,
 * which stores the message and returns false; members filled before the error stay filled, so
 * callers must check the result.
 */
#include "tools/levelc/levelc_Source.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace levelc {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        // Dropping '\r' makes both line ending styles read alike. A last line without a newline
        // still counts, and a final newline adds no empty line.
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else if (c != '\r') {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

std::string stripComment(const std::string& text) {
    // Applied to keyword lines and the 'end' line, but not to grid rows, where a ';' counts as a
    // cell.
    const size_t at = text.find(';');
    return at == std::string::npos ? text : text.substr(0, at);
}

// Cell centre of a marker written into the grid; pixel centres round down.
int32_t cellCentre(int32_t edge) {
    return edge + int32_t(LevelFile::kCellSize / 2);
}

} // namespace

bool LevelSource::fail(int line, int column, const std::string& message) {
    // Returning false lets callers report and leave in one statement.
    error_ = fileName_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
    return false;
}

std::vector<LevelSource::Token> LevelSource::tokenise(const std::string& text) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        // Without this check, trailing blanks would produce an empty token. Columns count
        // characters from 1: "size  3 4", with two blanks after the keyword, gives 1, 7 and 9.
        if (i >= text.size()) break;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        tokens.push_back({text.substr(start, i - start), int(start) + 1});
    }
    return tokens;
}

bool LevelSource::load(const std::string& path) {
    // Set before opening, since fail puts it in the message.
    fileName_ = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(0, 0, "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

bool LevelSource::parse(const std::string& text, const std::string& fileName) {
    *this = LevelSource{};
    // Copied after the reset, so fileName must not refer to a member of this object: it would
    // already be empty.
    fileName_ = fileName;
    const std::vector<std::string> lines = splitLines(text);
    size_t i = 0;
    for (; i < lines.size(); ++i) {
        const int lineNumber = int(i) + 1;
        const std::vector<Token> tokens = tokenise(stripComment(lines[i]));
        if (tokens.empty()) continue;
        if (tokens[0].text != "grid") {
            if (!parseKeyword(tokens, lineNumber)) return false;
            continue;
        }
        if (sawGrid_) return fail(lineNumber, tokens[0].column, "a second grid");
        if (!grid) return fail(lineNumber, tokens[0].column, "grid before size");
        if (!expectCount(tokens, 1, lineNumber)) return false;
        sawGrid_ = true;
        for (int row = 0; row < rows; ++row) {
            ++i;
            if (i >= lines.size())
                return fail(lineNumber + row + 1, 1,
                            "grid ends after " + std::to_string(row) + " of " +
                                std::to_string(rows) + " rows");
            if (!parseGridRow(lines[i], int(i) + 1, row)) return false;
        }
        ++i;
        const std::vector<Token> end =
            i < lines.size() ? tokenise(stripComment(lines[i])) : std::vector<Token>{};
        // 'end' must directly follow the last row: a blank or comment-only line gives no tokens
        // and is refused, as is an extra row.
        if (end.size() != 1 || end[0].text != "end")
            return fail(int(i) + 1, end.empty() ? 1 : end[0].column,
                        "expected 'end' after " + std::to_string(rows) + " grid rows");
    }
    if (!sawGrid_) return fail(int(lines.size()) + 1, 1, "no grid");
    if (name.empty()) name = fileName;
    return true;
}

bool LevelSource::parseKeyword(const std::vector<Token>& tokens, int line) {
    const std::string& keyword = tokens[0].text;
    if (keyword == "name") {
        if (tokens.size() < 2) return fail(line, tokens[0].column, "name needs a text");
        name.clear();
        // Words are joined by single blanks, so runs of blanks collapse; a later name line
        // replaces an earlier one.
        for (size_t t = 1; t < tokens.size(); ++t)
            name += (t > 1 ? " " : "") + tokens[t].text;
        return true;
    }
    if (keyword == "size") return parseSize(tokens, line);
    if (keyword == "line") return parseLine(tokens, line);
    if (keyword == "marker") return parseMarker(tokens, line);
    if (keyword == "end") return fail(line, tokens[0].column, "'end' without a grid");
    return fail(line, tokens[0].column, "unknown keyword '" + keyword + "'");
}

bool LevelSource::expectCount(const std::vector<Token>& tokens, size_t count, int line) {
    if (tokens.size() == count) return true;
    // count includes the keyword, hence the count - 1 in the message. The column points at the
    // first surplus token, or at the last one present when there are too few. tokens must not be
    // empty, which parse ensures by skipping blank lines.
    const int column = tokens.size() > count ? tokens[count].column : tokens.back().column;
    return fail(line, column,
                "'" + tokens[0].text + "' takes " + std::to_string(count - 1) + " values");
}

bool LevelSource::parseInt(const Token& token, int line, int32_t& value) {
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // The whole token must be used up, so "12px", "1.5" and "+5" fail while "-5" passes.
    if (ec != std::errc{} || end != last)
        return fail(line, token.column, "'" + token.text + "' is not a 32-bit integer");
    return true;
}

bool LevelSource::parseSize(const std::vector<Token>& tokens, int line) {
    // grid doubles as the mark that a size was read, here and in parse.
    if (grid) return fail(line, tokens[0].column, "a second size");
    if (!expectCount(tokens, 3, line)) return false;
    int32_t values[2] = {0, 0};
    for (int v = 0; v < 2; ++v) {
        if (!parseInt(tokens[size_t(v) + 1], line, values[v])) return false;
        if (values[v] < 1 || values[v] > kMaxCells)
            return fail(line, tokens[size_t(v) + 1].column,
                        "size must be 1 to " + std::to_string(kMaxCells) + " cells");
    }
    columns = values[0];
    rows = values[1];
    grid.emplace(columns, rows);
    return true;
}

bool LevelSource::parseLine(const std::vector<Token>& tokens, int line) {
    if (!expectCount(tokens, 5, line)) return false;
    LevelLineRecord record;
    int32_t* fields[4] = {&record.x1, &record.y1, &record.x2, &record.y2};
    for (size_t v = 0; v < 4; ++v)
        if (!parseInt(tokens[v + 1], line, *fields[v])) return false;
    // Equal ends give no direction, and the normal divides by the length. The order of the ends is
    // kept, since it decides which side is the front.
    if (record.x1 == record.x2 && record.y1 == record.y2)
        return fail(line, tokens[1].column, "a line needs two different ends");
    lines.push_back(record);
    return true;
}

bool LevelSource::parseMarker(const std::vector<Token>& tokens, int line) {
    if (!expectCount(tokens, 4, line)) return false;
    Marker marker{tokens[1].text, 0, 0};
    if (!parseInt(tokens[2], line, marker.x) || !parseInt(tokens[3], line, marker.y)) return false;
    markers.push_back(marker);
    return true;
}

bool LevelSource::parseGridRow(const std::string& text, int line, int row) {
    // The row is taken untrimmed, so a trailing blank makes it too wide. With 10 columns, a row of
    // 8 reports column 9, the first missing cell, and a row of 12 reports column 11, the first
    // surplus one.
    if (int(text.size()) != columns)
        return fail(line, int(std::min(text.size(), size_t(columns))) + 1,
                    "grid row has " + std::to_string(text.size()) + " cells, the size says " +
                        std::to_string(columns));
    for (int column = 0; column < columns; ++column) {
        const char c = text[size_t(column)];
        Cell cell;
        if (c == 'H' || c == 'C') {
            // These flags last for the whole grid, so each letter may appear once across all rows.
            bool& seen = c == 'H' ? sawHero_ : sawChest_;
            if (seen)
                return fail(line, column + 1,
                            std::string("a second ") + (c == 'H' ? "hero start" : "chest"));
            seen = true;
            markers.push_back({c == 'H' ? "hero" : "chest", cellCentre(grid->left(column)),
                               cellCentre(grid->bottom(row))});
            continue; // marker cells are water
        }
        // H and C were handled above, so they never reach this lookup.
        if (!Grid::cellFromChar(c, cell))
            return fail(line, column + 1, std::string("unknown cell character '") + c + "'");
        grid->set(column, row, cell);
    }
    return true;
}

} // namespace levelc
