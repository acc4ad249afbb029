/*
 * Turns the text of a button layout into records and translates button and screen names to ids and
 * back. load() fetches the bytes and hands them to parse(), which runs one readRecord() per button
 * over a shared Scanner until the input ends or a record fails. Tokens are views into the caller's
 * bytes, so they are turned into ids at once and not kept. Both calls reset the records, the bad
 * line and the error text, so these describe the latest attempt.
 */
#include "_GameObjects/obj_ButtonLayout.h"

#include "platform/plt_Files.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// A name's position is its id, so reordering the table renumbers the buttons. BLANK has to stay
// first because buttonId() answers 0 for a name it can't find.
constexpr std::array<std::string_view, ButtonLayout::kButtonCount> kButtonNames{
    "BLANK",     "NEWGAME", "OPTIONS", "CREDITS",  "HIGHSCORE", "EXIT",       "BACKMAIN",
    "NEXT",      "BACK",    "LEVEL1",  "LEVEL2",   "LEVEL3",    "TUTORIAL",   "UPMUSIC",
    "DOWNMUSIC", "UPSFX",   "DOWNSFX", "NEXTSONG", "CONTINUE",  "NEXTSONGPA", "QUITLVL",
};

// The ids have gaps (8 and 11 are absent), so they can't serve as indexes into this table. Keep
// the rows in ascending id order, which screenAt() passes on to its callers.
constexpr std::array<std::pair<std::string_view, int>, ButtonLayout::kScreenCount> kScreens{{
    {"KXLOGO", 0},
    {"TEAMLOGO", 1},
    {"MAIN", 2},
    {"OPTIONS", 3},
    {"CREDITS", 4},
    {"HIGHSCORE", 5},
    {"HIGHSCORE2", 6},
    {"HIGHSCORE3", 7},
    {"WIN", 9},
    {"LOSE", 10},
    {"PAUSE", 12},
    {"LVLSELECT", 13},
    {"TOOSLOW", 14},
}};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Walks the bytes the way the scanf directives of one record do.
class Scanner {
  public:
    explicit Scanner(std::string_view s) : s_(s) {}

    std::size_t pos() const { return p_; }
    void skipSpace() {
        while (p_ < s_.size() && isSpace(s_[p_]))
            ++p_;
    }
    bool atEnd() const { return p_ >= s_.size(); }

    // "%s": white space, then a run of non-blanks. A token too long for the
    // record's 15-character field is a bad record, not a truncated name.
    bool token(std::string_view& out) {
        skipSpace();
        const std::size_t start = p_;
        while (p_ < s_.size() && !isSpace(s_[p_]))
            ++p_;
        out = s_.substr(start, p_ - start);
        return !out.empty() && out.size() <= ButtonLayout::kMaxToken;
    }

    // "%f": white space, an optional sign, a decimal number. Infinities and
    // NaN are refused: nothing sensible can be placed there.
    bool number(float& out) {
        skipSpace();
        std::size_t start = p_;
        // std::from_chars accepts a minus but no plus, so the plus is stepped over by hand.
        // Without the second test "+-5" would then be read as -5.
        if (start < s_.size() && s_[start] == '+') {
            if (++start < s_.size() && s_[start] == '-') return false;
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + s_.size();
        float v = 0.0f;
        // Parsing stops at the first character that can't belong to the number: "12,34" yields 12
        // and leaves the comma for literal(). The position moves only on success.
        const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
        if (ec != std::errc() || !std::isfinite(v)) return false;
        p_ = static_cast<std::size_t>(ptr - s_.data());
        out = v;
        return true;
    }

    // Skips no white space, unlike token() and number(): "10, 20" is accepted, but "10 ,20" fails
    // at the blank before the comma.
    bool literal(char c) {
        if (p_ >= s_.size() || s_[p_] != c) return false;
        ++p_;
        return true;
    }

  private:
    std::string_view s_;
    std::size_t p_ = 0;
};

bool readRecord(Scanner& in, ButtonRecord& rec) {
    std::string_view screen, button;
    if (!in.token(screen) || !in.token(button)) return false;
    if (!in.number(rec.left) || !in.literal(',') || !in.number(rec.top) || !in.literal(',') ||
        !in.number(rec.width) || !in.literal(',') || !in.number(rec.height)) {
        return false;
    }
    // An unknown screen name doesn't fail the record. It is stored as screen 0, which is also the
    // id of KXLOGO, so screenListed is what tells the two apart.
    const int id = ButtonLayout::screenId(screen);
    rec.screenListed = id >= 0;
    rec.screen = id >= 0 ? id : 0;
    rec.buttonId = ButtonLayout::buttonId(button);
    return true;
}

int lineOf(std::string_view bytes, std::size_t pos) {
    int line = 1;
    for (std::size_t i = 0; i < pos && i < bytes.size(); ++i)
        line += bytes[i] == '\n';
    return line;
}

} // namespace

bool ButtonLayout::parse(std::string_view bytes) {
    records_.clear();
    badLine_ = 0;
    error_.clear();
    Scanner in(bytes);
    for (;;) {
        // Skipping blanks first keeps a trailing newline from being taken for the start of a bad
        // record, and puts start on the record's own line.
        in.skipSpace();
        if (in.atEnd()) {
            if (!records_.empty()) return true;
            // A menu without buttons cannot be left: as bad as a bad record.
            badLine_ = 1;
            error_ = "line 1: no buttons in the file";
            return false;
        }
        const std::size_t start = in.pos();
        ButtonRecord rec;
        const bool read = readRecord(in, rec);
        // The limit is checked after reading, so exactly kMaxButtons records pass and a further
        // one fails. If that further one is also malformed, the message reports the format.
        if (!read || records_.size() >= kMaxButtons) {
            badLine_ = lineOf(bytes, start);
            error_ = "line " + std::to_string(badLine_) + ": " +
                     (read ? "more than " + std::to_string(kMaxButtons) + " buttons"
                           : std::string("not \"SCREEN BUTTON left,top,width,height\""));
            return false;
        }
        records_.push_back(rec);
    }
}

bool ButtonLayout::load(const std::string& path) {
    std::string bytes, error;
    if (!plt::readFile(path, kMaxFileBytes, bytes, error)) {
        // parse() isn't reached on this path, so the results of an earlier load must be dropped
        // here.
        records_.clear();
        badLine_ = 0;
        error_ = error;
        return false;
    }
    if (parse(bytes)) return true;
    error_ = path + ", " + error_;
    return false;
}

int ButtonLayout::buttonId(std::string_view name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (kButtonNames[i] == name) return static_cast<int>(i);
    }
    return 0;
}

std::string_view ButtonLayout::buttonName(int id) {
    if (id < 0 || id >= kButtonCount) return {};
    return kButtonNames[static_cast<std::size_t>(id)];
}

int ButtonLayout::screenId(std::string_view name) {
    for (const auto& [screenName, id] : kScreens) {
        if (screenName == name) return id;
    }
    return -1;
}

std::string_view ButtonLayout::screenName(int stateId) {
    for (const auto& [name, id] : kScreens) {
        if (id == stateId) return name;
    }
    return {};
}

// The index is a row number, not a state id: index 8 gives 9, the id of WIN.
int ButtonLayout::screenAt(int index) {
    if (index < 0 || index >= kScreenCount) return -1;
    return kScreens[static_cast<std::size_t>(index)].second;
}
