#pragma once
#include <cstddef>
#include <string>

// The player's settings: how many levels are unlocked and the two volumes.
// The game ships a default copy of the file; the player's own copy lives in
// the per-user data directory under the same name. Reading prefers the
// player's copy, writing always goes there, so the shipped file never changes.
//
// File: three lines, each "%d\n": unlocked levels, music percent, effect
// percent (multiples of 10 from 0 to 100).
class Settings final {
  public:
    static constexpr const char* kFileName = "Settings.txt";
    // Three small numbers: a few bytes.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024;
    static constexpr const char* kShippedDir = "_Assets/_data/";

    // Values before any file is read, and those of a missing file.
    static constexpr unsigned kInitialUnlocked = 1;
    static constexpr float kInitialMusic = 0.0f;
    static constexpr float kInitialEffects = 1.0f;

    // The game's own directories: the shipped defaults and plt::userDataDir().
    Settings();
    // Both directories end with a slash; an empty user directory means there
    // is nowhere to save.
    Settings(std::string shippedDir, std::string userDir);

    // Reads the player's copy, else the shipped one. False when neither could
    // be read; the values are then the initial ones.
    bool load();
    // Writes the player's copy. On failure the game goes on; saveError() says
    // why, and the first failure is also printed on standard error.
    bool save();

    unsigned unlockedLevels() const { return unlocked_; }
    // Clamped to 1..3; saves at once, as the level just won must stay won.
    bool setUnlockedLevels(unsigned n);

    float musicVolume() const { return music_; }
    float effectVolume() const { return effects_; }
    // Clamped to 0..1; not saved until save().
    void setMusicVolume(float v);
    void setEffectVolume(float v);

    const std::string& saveError() const { return saveError_; }
    std::string userPath() const;
    std::string shippedPath() const;

    // The file's bytes for these values.
    std::string format() const;
    // Takes the values from the file's bytes; the fields that cannot be read
    // keep their initial values. Returns the number of fields read (0 to 3).
    int parse(const std::string& bytes);

    // A volume as written: the multiple of 10 nearest v × 100.
    static int volumeToPercent(float v);
    static float percentToVolume(int percent);

  private:
    void reset();
    void keepDamagedCopy(const std::string& bytes);
    void moveAsideOversized();

    std::string shippedDir_;
    std::string userDir_;
    unsigned unlocked_ = kInitialUnlocked;
    float music_ = kInitialMusic;
    float effects_ = kInitialEffects;
    std::string saveError_;
    bool reported_ = false;
    bool userCopyUnreadable_ = false; // never overwrite what could not be read
};
