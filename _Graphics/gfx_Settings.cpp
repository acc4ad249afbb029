/*
 * Reads three integers from a small text file, turns them into an unlocked-level count and two
 * volumes from 0 to 1, and writes them back in the same form. Loading tries the per-user file
 * first and the shipped one second, then hands the bytes to parse, which starts from the defaults
 * and replaces what it can read. A damaged or oversized per-user file is kept under another name.
 * Loading also sets userCopyUnreadable_, which makes later saves refuse to replace a file that
 * could not be read or backed up, so load belongs before the first save.
 */
#include "_Graphics/gfx_Settings.h"

#include "platform/plt_Files.h"
#include "platform/plt_InputFile.h"
#include "platform/plt_Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr unsigned kMaxLevels = 3;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One "%d": leading white space, an optional sign, digits. Saturates instead
// of overflowing, since the value is clamped afterwards anyway.
bool scanInt(const std::string& s, std::size_t& pos, long long& value) {
    std::size_t p = pos;
    while (p < s.size() && isSpace(s[p]))
        ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
    const std::size_t digits = p;
    long long v = 0;
    for (; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p) {
        // The cap is applied after each digit, so the largest intermediate value is 10^13 + 9,
        // well inside long long.
        v = std::min<long long>(v * 10 + (s[p] - '0'), 1'000'000'000'000LL);
    }
    // Spaces or a sign without a digit fail, and pos and value are then left untouched.
    if (p == digits) return false;
    value = negative ? -v : v;
    pos = p;
    return true;
}

} // namespace

Settings::Settings() : Settings(kShippedDir, plt::userDataDir()) {}

Settings::Settings(std::string shippedDir, std::string userDir)
    : shippedDir_(std::move(shippedDir)), userDir_(std::move(userDir)) {}

std::string Settings::userPath() const {
    // An empty path stands for no user directory; load still lists it first, so index 0 keeps
    // meaning the player's file.
    return userDir_.empty() ? std::string() : userDir_ + kFileName;
}

std::string Settings::shippedPath() const {
    return shippedDir_ + kFileName;
}

void Settings::reset() {
    unlocked_ = kInitialUnlocked;
    music_ = kInitialMusic;
    effects_ = kInitialEffects;
}

int Settings::parse(const std::string& bytes) {
    // Defaults go in first, so an early return leaves the unread fields at them. The first bad
    // field ends the parse: "2", "70", "x" on three lines give 2 levels, music 0.7, the default
    // effects volume and a result of 2.
    reset();
    std::size_t pos = 0;
    long long v = 0;
    if (!scanInt(bytes, pos, v)) return 0;
    unlocked_ = static_cast<unsigned>(std::clamp<long long>(v, 1, kMaxLevels));
    if (!scanInt(bytes, pos, v)) return 1;
    music_ = percentToVolume(static_cast<int>(std::clamp<long long>(v, 0, 100)));
    if (!scanInt(bytes, pos, v)) return 2;
    effects_ = percentToVolume(static_cast<int>(std::clamp<long long>(v, 0, 100)));
    return 3;
}

bool Settings::load() {
    std::string bytes;
    plt::FirstPathFailure user;
    const int from =
        plt::readFirstAvailable({userPath(), shippedPath()}, kMaxFileBytes, bytes, &user);
    if (user.tooLarge) moveAsideOversized();
    // The player's file exists but was not the one read, so save must not overwrite it. Each load
    // works this out afresh.
    userCopyUnreadable_ = from != 0 && user.exists && !user.tooLarge;
    if (from < 0) {
        reset();
        return false;
    }
    // Fewer than the three numbers: the defaults fill in, and the player's
    // file as it was is kept beside the repaired one.
    if (parse(bytes) < 3 && from == 0) keepDamagedCopy(bytes);
    return true;
}

void Settings::keepDamagedCopy(const std::string& bytes) {
    std::string error;
    const std::string backup = plt::writeBackup(userPath() + ".damaged", bytes, error);
    // The backup has to exist before save() below replaces the damaged file with the repaired
    // values.
    if (backup.empty()) {
        // Without a backup the damaged file is left as it is.
        userCopyUnreadable_ = true;
        std::fprintf(stderr, "Gloamby: the settings in %s are damaged and %s\n", userPath().c_str(),
                     error.c_str());
        return;
    }
    std::fprintf(stderr,
                 "Gloamby: the settings in %s were damaged: the defaults fill in what "
                 "was missing, and the file as it was is saved as %s\n",
                 userPath().c_str(), backup.c_str());
    save();
}

void Settings::moveAsideOversized() {
    std::string error;
    const std::string backup = plt::moveToBackup(userPath(), userPath() + ".damaged", error);
    if (backup.empty()) {
        std::fprintf(stderr, "Gloamby: %s\n", error.c_str());
        return;
    }
    std::fprintf(stderr,
                 "Gloamby: %s is larger than any settings file (%s), so it is moved to %s "
                 "and the defaults are used\n",
                 userPath().c_str(), plt::describeBytes(kMaxFileBytes).c_str(), backup.c_str());
}

std::string Settings::format() const {
    char buf[64];
    // The longest text from values in range is 3, 100, 100 with their newlines, 10 characters, so
    // the buffer cannot truncate it and n is its true length.
    const int n = std::snprintf(buf, sizeof buf, "%d\n%d\n%d\n", static_cast<int>(unlocked_),
                                volumeToPercent(music_), volumeToPercent(effects_));
    return std::string(buf, static_cast<std::size_t>(n));
}

bool Settings::save() {
    if (userDir_.empty()) {
        saveError_ = "cannot save the settings: the system gives no per-user data directory";
    } else if (userCopyUnreadable_) {
        saveError_ = "cannot save the settings: " + userPath() + " cannot be read, so it is kept";
    } else if (plt::writeFileAtomically(userPath(), format(), saveError_)) {
        saveError_.clear();
        return true;
    }
    if (!reported_) {
        std::fprintf(stderr, "Gloamby: %s (settings will not be kept)\n", saveError_.c_str());
        reported_ = true;
    }
    return false;
}

bool Settings::setUnlockedLevels(unsigned n) {
    unlocked_ = std::clamp(n, 1u, kMaxLevels);
    return save();
}

void Settings::setMusicVolume(float v) {
    // clamp alone would let NaN through, because comparisons with NaN are false.
    music_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

void Settings::setEffectVolume(float v) {
    effects_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

int Settings::volumeToPercent(float v) {
    if (std::isnan(v)) return 0;
    // p = trunc(v * 100), then to the nearest multiple of 10, so a volume held
    // as 0.6999999 is still written as 70.
    const int p = static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 100.0f);
    // 0.6999999 truncates to 69, and (69 + 5) / 10 * 10 gives 70; 64 gives 60.
    return (p + 5) / 10 * 10;
}

// Does not clamp; parse limits the percent to 0..100 first. A hand-written 73 loads as 0.73 and is
// saved as 70.
float Settings::percentToVolume(int percent) {
    return static_cast<float>(percent * 0.01);
}
