/*
 * Keeps one table of best times per level in memory and in a text file. load() prefers the
 * player's copy to the shipped one, parses it leniently and backs up a damaged copy before
 * rewriting it. A finished level goes through recordTime(), which holds the time as pending, and
 * then submitName(), which inserts it, writes the file and loads it again. write() is the one way
 * to the disk, and its failures end up in saveError_. rowTexts() turns a table into positioned
 * text for drawing.
 */
#include "_Graphics/gfx_BestTimes.h"

#include "platform/plt_Files.h"
#include "platform/plt_InputFile.h"
#include "platform/plt_Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace {

// Times are written with "%d", so the largest one a file can hold.
constexpr uint32_t kMaxTime = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());

// A carriage return counts as blank, so the empty lines of a file with CRLF endings still separate
// tables. An empty line is blank too.
bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r\v\f") == std::string_view::npos;
}

// Bytes above 0x7F fail whether char is signed or not: they are either negative or greater than
// 0x7E.
bool isPrintable(char c) {
    return c >= 0x20 && c <= 0x7E;
}

BestTimeEntry defaultEntry() {
    return {BestTimes::kDefaultName, BestTimes::kDefaultTime, {}};
}

// A line is the ten-byte name field (starting with a non-blank, as names are
// left-justified and hold no blanks), then the seconds in decimal, then, for
// an entry a recorded run made, one blank and the run's file name.
bool parseLine(std::string_view line, BestTimeEntry& entry) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t n = BestTimes::kNameBytes;
    // The line must be longer than the name field, or there would be no digit left for the time.
    if (line.size() <= n || line[0] == ' ') return false;
    const std::string_view name = line.substr(0, n);
    if (!std::all_of(name.begin(), name.end(), isPrintable)) return false;
    std::string_view digits = line.substr(n);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) {
        digits.remove_suffix(1);
    }
    std::string_view run;
    // After the name field, "95 a.run" splits into the time 95 and the run "a.run". A bad run name
    // rejects the whole line, not just the run.
    if (const std::size_t blank = digits.find(' '); blank != std::string_view::npos) {
        run = digits.substr(blank + 1);
        digits = digits.substr(0, blank);
        if (!BestTimes::isRunName(run)) return false;
    }
    if (digits.empty()) return false;
    uint64_t time = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        time = time * 10 + static_cast<uint64_t>(c - '0');
        // Testing after each digit keeps the value small enough that the 64-bit product cannot
        // overflow, however long the line is. 2147483647 passes and 2147483648 does not.
        if (time > kMaxTime) return false;
    }
    // The padding is kept, so a name read from a file is ten bytes long, blanks included.
    entry.name.assign(name);
    entry.time = static_cast<uint32_t>(time);
    entry.run.assign(run);
    return true;
}

// The results are views into bytes, which must outlive them. A final newline adds no empty line:
// "a\n" gives one line and "a\n\nb" gives three.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        lines.push_back(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

// Blocks are runs of non-blank lines. When one is longer than a table the
// blank lines cannot be trusted, and the lines are dealt out ten at a time.
std::vector<std::vector<std::string_view>> groupTables(std::string_view bytes) {
    // Starting with one empty block keeps back() valid. Several blank lines in a row open just one
    // new block, so an empty block can occur only at the end.
    std::vector<std::vector<std::string_view>> blocks(1);
    std::vector<std::string_view> all;
    for (std::string_view line : splitLines(bytes)) {
        if (isBlankLine(line)) {
            if (!blocks.back().empty()) blocks.emplace_back();
            continue;
        }
        blocks.back().push_back(line);
        all.push_back(line);
    }
    const bool fits = std::all_of(blocks.begin(), blocks.end(),
                                  [](const auto& b) { return b.size() <= BestTimes::kRows; });
    if (fits) return blocks;
    std::vector<std::vector<std::string_view>> dealt;
    // Twelve lines in one block become a table of ten and a table of two.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i % BestTimes::kRows == 0) dealt.emplace_back();
        dealt.back().push_back(all[i]);
    }
    return dealt;
}

void pushText(std::vector<ScoreRowText>& out, int x, int y, int w, int h, ScoreRowText::Align align,
              bool shadow, const std::string& text) {
    ScoreRowText t;
    // The shadow lies 2 pixels right of and below its text.
    t.x = shadow ? x + 2 : x;
    t.y = shadow ? y + 2 : y;
    t.boxWidth = w;
    t.boxHeight = h;
    t.align = align;
    t.colour = shadow ? BestTimes::kRowShadowColour : BestTimes::kRowColour;
    t.shadow = shadow;
    t.text = text;
    out.push_back(std::move(t));
}

} // namespace

// The permitted characters include no blank and no path separator, so a name stays a single word
// in its line and a plain file name. ".run" alone is too short; "a.run" passes.
bool BestTimes::isRunName(std::string_view name) {
    constexpr std::string_view kEnd = ".run";
    if (name.size() <= kEnd.size() || name.size() > kMaxRunName || name[0] == '.') return false;
    if (name.substr(name.size() - kEnd.size()) != kEnd) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

BestTimes::BestTimes() : BestTimes(kShippedDir, plt::userDataDir()) {}

BestTimes::BestTimes(std::string shippedDir, std::string userDir)
    : shippedDir_(std::move(shippedDir)), userDir_(std::move(userDir)) {
    // Full tables of default rows let the other methods work before load() has been called.
    for (Table& t : tables_)
        t.assign(kRows, defaultEntry());
}

std::string BestTimes::userPath() const {
    return userDir_.empty() ? std::string() : userDir_ + kFileName;
}

std::string BestTimes::shippedPath() const {
    return shippedDir_ + kFileName;
}

// Block 0 is level 1. An unreadable line becomes a default entry in its own place, and short or
// absent tables are filled up, so each table leaves here with kRows rows. Blocks beyond the last
// level are dropped, which the comparison at the end reports as damage.
BestTimes::ParseResult BestTimes::parse(const std::string& bytes) {
    ParseResult result;
    const auto blocks = groupTables(bytes);
    for (std::size_t t = 0; t < kLevels; ++t) {
        Table& table = result.tables[t];
        if (t < blocks.size()) {
            for (std::string_view line : blocks[t]) {
                BestTimeEntry entry;
                table.push_back(parseLine(line, entry) ? entry : defaultEntry());
            }
        }
        table.resize(kRows, defaultEntry());
    }
    // Anything that does not read back exactly as it would be written has lost
    // or mangled something.
    result.damaged = format(result.tables) != bytes;
    return result;
}

std::string BestTimes::format(const Tables& tables) {
    std::string out;
    char line[64];
    for (std::size_t t = 0; t < kLevels; ++t) {
        for (const BestTimeEntry& e : tables[t]) {
            const std::string name = e.name.substr(0, kNameBytes);
            // The name is padded to ten bytes and the time follows at once, so "Mara" with 95 has
            // six blanks between them. That is at most 20 characters, well within the buffer; the
            // run name is appended outside it.
            const int n = std::snprintf(line, sizeof line, "%-10s%d", name.c_str(),
                                        static_cast<int>(std::min(e.time, kMaxTime)));
            out.append(line, static_cast<std::size_t>(n));
            if (isRunName(e.run)) out += " " + e.run;
            out += '\n';
        }
        if (t + 1 < kLevels) out += '\n';
    }
    return out;
}

bool BestTimes::load() {
    lastBackup_.clear();
    std::string bytes;
    plt::FirstPathFailure user;
    // The result is the index of the path that was read: 0 for the player's file, 1 for the
    // shipped one, negative for neither.
    const int from =
        plt::readFirstAvailable({userPath(), shippedPath()}, kMaxFileBytes, bytes, &user);
    // Too large to be the player's times: moved aside whole, as a damaged
    // file is copied aside, and the shipped times stand in.
    if (user.tooLarge) moveAsideOversized();
    // A player's file that exists but was not the one read may still hold good times, so this flag
    // makes write() refuse to replace it.
    userCopyUnreadable_ = from != 0 && user.exists && !user.tooLarge;
    if (from < 0) {
        for (Table& t : tables_)
            t.assign(kRows, defaultEntry());
        if (user.tooLarge) write();
        return false;
    }
    ParseResult parsed = parse(bytes);
    tables_ = std::move(parsed.tables);
    // Only the player's copy is ever rewritten; the shipped one stays as it is.
    if (parsed.damaged && from == 0) keepDamagedCopy(bytes);
    if (user.tooLarge) write();
    return true;
}

void BestTimes::keepDamagedCopy(const std::string& bytes) {
    std::string error;
    // The backup has to exist before write() runs, because write() replaces the damaged file.
    const std::string backup = plt::writeBackup(userPath() + ".damaged", bytes, error);
    if (backup.empty()) {
        // Without a backup the damaged file is left as it is.
        saveError_ = error;
        reportSaveFailure();
        return;
    }
    lastBackup_ = backup;
    std::fprintf(stderr,
                 "Gloamby: the best times in %s were damaged: what could be read is kept, "
                 "and the file as it was is saved as %s\n",
                 userPath().c_str(), backup.c_str());
    write();
}

void BestTimes::moveAsideOversized() {
    std::string error;
    // The new file is not written here: load() does that later, once it has tables to put in it.
    const std::string backup = plt::moveToBackup(userPath(), userPath() + ".damaged", error);
    if (backup.empty()) {
        saveError_ = error;
        reportSaveFailure();
        return;
    }
    lastBackup_ = backup;
    std::fprintf(stderr,
                 "Gloamby: %s is larger than any best-time table (%s), so it is moved to %s "
                 "and the shipped times are used\n",
                 userPath().c_str(), plt::describeBytes(kMaxFileBytes).c_str(), backup.c_str());
}

const BestTimes::Table& BestTimes::table(int level) const {
    // A static empty table gives a bad level something to refer to after the call returns.
    static const Table kEmpty;
    if (level < 1 || level > kLevels) return kEmpty;
    return tables_[static_cast<std::size_t>(level - 1)];
}

uint32_t BestTimes::bestTime(int level) const {
    const Table& t = table(level);
    return t.empty() ? 0 : t.front().time;
}

// The last row is the time to beat. A bad level gives 0, which no positive time can beat.
uint32_t BestTimes::qualifyingTime(int level) const {
    const Table& t = table(level);
    return t.size() < kRows ? 0 : t[kRows - 1].time;
}

// The comparison is strict: against a last row of 95, a time of 94.9 qualifies and is stored as
// 94, while 95.0 does not.
bool BestTimes::qualifies(int level, float levelTime) const {
    return levelTime < static_cast<float>(qualifyingTime(level));
}

void BestTimes::recordTime(float levelTime) {
    // Clearing the run keeps an earlier run's file from being attached to the new time.
    pendingRun_.clear();
    // Written as a negated test so that NaN also becomes 0. The upper limit is tested before the
    // cast because converting a float that is out of range is undefined. Fractions are cut off:
    // 59.9 is stored as 59.
    if (!(levelTime > 0.0f)) {
        pendingTime_ = 0;
    } else if (levelTime >= static_cast<float>(kMaxTime)) {
        pendingTime_ = kMaxTime;
    } else {
        pendingTime_ = static_cast<uint32_t>(levelTime);
    }
}

bool BestTimes::saveScore(int level) {
    if (level < 1 || level > kLevels) {
        saveError_ = "level " + std::to_string(level) + " has no best-time table";
        return false;
    }
    // The name as the file can hold it: ten bytes, nothing that would split or
    // shift a line.
    std::string name = playerName_.substr(0, kNameBytes);
    for (char& c : name) {
        // "Jo Ann" becomes "Jo_Ann". Bytes outside ASCII are replaced one by one, so a letter of
        // two bytes turns into two underscores.
        if (c <= ' ' || c > '~') c = '_';
    }
    if (name.empty()) name = kPresetName;
    Table& t = tables_[static_cast<std::size_t>(level - 1)];
    t.push_back({name, pendingTime_, pendingRun_});
    // The table briefly holds one row too many. The stable sort puts the new entry after older
    // ones with the same time, and the resize drops the last row, which is the new entry itself if
    // it was not fast enough.
    std::stable_sort(t.begin(), t.end(), [](const BestTimeEntry& a, const BestTimeEntry& b) {
        return a.time < b.time;
    });
    t.resize(kRows);
    return write();
}

bool BestTimes::submitName(const std::string& name, int level) {
    playerName_ = name;
    // On failure the tables are not reloaded, as that would replace the new entry with what the
    // file holds. The entry stays in memory.
    if (!saveScore(level)) return false;
    load();
    return true;
}

bool BestTimes::write() {
    if (userDir_.empty()) {
        saveError_ = "cannot save the best times: the system gives no per-user data directory";
    } else if (userCopyUnreadable_) {
        saveError_ = "cannot save the best times: " + userPath() + " cannot be read, so it is kept";
    } else if (plt::writeFileAtomically(userPath(), format(tables_), saveError_)) {
        saveError_.clear();
        return true;
    }
    reportSaveFailure();
    return false;
}

void BestTimes::reportSaveFailure() {
    // One message per object is enough; saveError_ still holds the latest reason.
    if (reported_) return;
    std::fprintf(stderr, "Gloamby: %s (best times will not be kept)\n", saveError_.c_str());
    reported_ = true;
}

std::string BestTimes::formatTime(uint32_t seconds) {
    char buf[32];
    // Minutes do not roll over into hours: 125 gives "02:05" and 6000 gives "100:00".
    std::snprintf(buf, sizeof buf, "%02u:%02u", static_cast<unsigned>(seconds / 60),
                  static_cast<unsigned>(seconds % 60));
    return buf;
}

std::vector<ScoreRowText> BestTimes::rowTexts(int level) const {
    using Align = ScoreRowText::Align;
    const Table& t = table(level);
    std::vector<ScoreRowText> out;
    out.reserve(kRowTextCount);
    // Six groups of ten, each shadow group before its text group so that the
    // text is drawn over it.
    for (int group = 0; group < 6; ++group) {
        // Groups 0 and 1 are the ranks, 2 and 3 the names, 4 and 5 the times; the even group of
        // each pair is the shadow.
        const int column = group / 2;
        const bool shadow = group % 2 == 0;
        for (std::size_t i = 0; i < kRows; ++i) {
            // Rows are 44.5 pixels apart and rounded down, so they start at 272, 316, 361 and 405.
            const int y = 272 + static_cast<int>(std::floor(44.5 * static_cast<double>(i)));
            // A bad level has an empty table: its ranks still appear, with empty names and times,
            // and the number of texts stays the same.
            const bool has = i < t.size();
            if (column == 0) {
                pushText(out, 260, y, 40, 45, Align::Centre, shadow, std::to_string(i + 1));
            } else if (column == 1) {
                pushText(out, 330, y, 350, 50, Align::Left, shadow, has ? t[i].name : "");
            } else {
                pushText(out, 550, y, 200, 50, Align::Right, shadow,
                         has ? formatTime(t[i].time) : "");
            }
        }
    }
    return out;
}
