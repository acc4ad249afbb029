#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One row of a best-time table: the name as stored (up to 10 characters,
// including the blanks that padded it in the file) and whole seconds.
struct BestTimeEntry {
    BestTimeEntry() = default;
    BestTimeEntry(std::string n, uint32_t t, std::string r = {})
        : name(std::move(n)), time(t), run(std::move(r)) {}
    std::string name;
    uint32_t time = 0;
    // The file name (in the data directory's runs/) of the recorded run that
    // made the entry; empty for entries older than recorded runs.
    std::string run;
    bool operator==(const BestTimeEntry&) const = default;
};

// One of the 60 texts that show a table on a best-time page: six per rank
// (rank, name and time, each with its shadow).
struct ScoreRowText {
    enum class Align { Centre, Left, Right };
    int x = 0;
    int y = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    Align align = Align::Left;
    uint32_t colour = 0;
    bool shadow = false;
    std::string text;
};

// The three best-time tables (levels 1 to 3, ten entries each, best first),
// the file they live in, and the pending time of a level that qualified.
//
// File: three blocks of ten lines "%-10s%d\n" (the name padded with blanks to
// ten bytes, then the seconds), an empty line after the first and the second
// block. An entry made by a recorded run has the run's file name after the
// seconds and one blank ("%-10s%d %s\n"); a file without any reads as before. The shipped copy is the default; the player's copy in the per-user
// data directory is preferred for reading and is the only one written.
class BestTimes final {
  public:
    static constexpr const char* kFileName = "highscores.txt";
    // Three tables of ten 10-byte names and times are under 600 bytes.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024;
    static constexpr const char* kShippedDir = "_Assets/_data/";
    static constexpr int kLevels = 3;
    static constexpr std::size_t kRows = 10;
    static constexpr std::size_t kNameBytes = 10;
    // Fills a table that the file left short: 99:59, beaten by any real run.
    static constexpr const char* kDefaultName = "Nobody";
    static constexpr uint32_t kDefaultTime = 5999;
    static constexpr const char* kPresetName = "Gloamby";

    static constexpr const char* kRowFace = "Zave Vivu";
    static constexpr int kRowFontHeight = -35;
    static constexpr int kRowTextKind = 3;
    static constexpr uint32_t kRowColour = 0xFF66FF66;
    static constexpr uint32_t kRowShadowColour = 0xFF000000;
    static constexpr std::size_t kRowTextCount = 60;

    using Table = std::vector<BestTimeEntry>;
    using Tables = std::array<Table, kLevels>;

    struct ParseResult {
        Tables tables;
        bool damaged = false; // a line was replaced or the tables were short
    };

    // The game's own directories: the shipped defaults and plt::userDataDir().
    BestTimes();
    // Both directories end with a slash; an empty user directory means there
    // is nowhere to save.
    BestTimes(std::string shippedDir, std::string userDir);

    // Re-reads the tables: the player's copy, else the shipped one. Every
    // table ends up with ten entries. A damaged player's copy is kept beside
    // itself as a backup and replaced by the mended tables. False when no
    // file could be read (the tables are then all default entries).
    bool load();

    const Table& table(int level) const;
    // First and tenth entry of levels 1 to 3; 0 for any other level.
    uint32_t bestTime(int level) const;
    uint32_t qualifyingTime(int level) const;
    // A level time enters the table when it beats the tenth entry, compared as
    // floats: 59.9 against 60 does, 60.0 does not.
    bool qualifies(int level, float levelTime) const;

    // pendingTime = the level time truncated toward zero; no run yet.
    void recordTime(float levelTime);
    // The run file that made the pending time, kept with its entry.
    void setPendingRun(const std::string& fileName) { pendingRun_ = fileName; }
    // A name a run file may have in the table: letters, digits, '-', '_' and
    // '.', ending in ".run", at most kMaxRunName bytes.
    static bool isRunName(std::string_view name);
    static constexpr std::size_t kMaxRunName = 64;
    uint32_t pendingTime() const { return pendingTime_; }
    const std::string& playerName() const { return playerName_; }

    // Inserts (playerName, pendingTime) into the level's table after every
    // entry of the same time, drops the eleventh, and rewrites the file.
    bool saveScore(int level);
    // Ends the name entry: stores the name, saves the score and re-reads the
    // tables. When the file could not be written the tables in memory keep
    // the new entry for this run.
    bool submitName(const std::string& name, int level);

    // The 60 texts of a best-time page for the table of `level`.
    std::vector<ScoreRowText> rowTexts(int level) const;
    // "mm:ss", each part at least two digits.
    static std::string formatTime(uint32_t seconds);

    static std::string format(const Tables& tables);
    static ParseResult parse(const std::string& bytes);

    const std::string& saveError() const { return saveError_; }
    // Where the damaged player's copy was kept, when load() found one.
    const std::string& lastBackup() const { return lastBackup_; }
    std::string userPath() const;
    std::string shippedPath() const;

  private:
    bool write();
    void keepDamagedCopy(const std::string& bytes);
    void moveAsideOversized();
    void reportSaveFailure();

    std::string shippedDir_;
    std::string userDir_;
    Tables tables_;
    std::string playerName_ = kPresetName;
    uint32_t pendingTime_ = 0;
    std::string pendingRun_;
    std::string saveError_;
    std::string lastBackup_;
    bool reported_ = false;
    bool userCopyUnreadable_ = false; // never overwrite what could not be read
};
