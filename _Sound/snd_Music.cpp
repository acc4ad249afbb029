#include "_Sound/snd_Music.h"

#include "_Sound/snd_Sound.h"
#include "platform/plt_FileSearch.h"

#include <algorithm>

Music* g_music = nullptr;

namespace {

// A reported length this far behind the position is an estimate gone wrong
// (variable bitrate without a seek table) and is not used for this song.
constexpr double kLengthSlackMs = 250.0;

bool contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

} // namespace

void Music::create() {
    if (g_music) return;
    Sound::create();
    g_music = new Music(g_sound->device());
}

void Music::destroy() {
    delete g_music;
    g_music = nullptr;
}

Music::Music(plt::AudioDevice& device) : device_(device) {}

Music::~Music() {
    device_.closeMusic();
}

void Music::load(const std::string& root) {
    if (loaded_) return;
    loaded_ = true;
    // The folders' bounds are the search's own; the files share one budget
    // of entries looked at, so a folder of a million files cannot stall
    // the menu either.
    const plt::SearchBounds bounds;
    folders_ = plt::searchFolders(root, bounds);
    std::size_t budget = bounds.maxEntries;
    for (const std::string& folder : folders_)
        for (const std::string& name : plt::filesWithExtension(folder, ".mp3", root, budget))
            songs_.push_back(folder + name);
    if (songs_.empty()) return;
    current_ = draw(songCount());
    history_.push_back(current_);
    startSong(current_);
}

void Music::next() {
    if (hasGivenUp()) failed_.clear();
    advance();
}

void Music::update() {
    if (!enabled_ || songs_.empty()) return;
    caption_.step();
    if (!started_) {
        if (!hasGivenUp()) advance();
        return;
    }
    device_.setMusicVolume(volume_);
    bool playing = device_.musicPlaying();
    if (!confirmed_) {
        // Gone before any frame saw it: the file opened but does not play.
        if (!playing) {
            failed_.insert(current_);
            advance();
            return;
        }
        confirmed_ = true;
        failed_.clear();
    }
    if (!playing || stuckAtEnd()) advance();
}

void Music::setVolume(float v) {
    volume_ = v;
    if (started_) device_.setMusicVolume(v);
}

bool Music::nextKeyAllowed(int gameState) const {
    return enabled_ && volume_ > 0.0f && gameState != 11;
}

bool Music::hasGivenUp() const {
    return !songs_.empty() && failed_.size() >= songs_.size();
}

void Music::advance() {
    if (songs_.empty()) return;
    device_.closeMusic();
    started_ = false;
    if (history_.size() >= songs_.size()) history_.clear();
    int n = pick();
    if (n < 0) return;
    current_ = n;
    history_.push_back(n);
    startSong(n);
}

// A song not yet played in this run and not the one just played; songs
// that failed since the last good one are left out. When the failures use
// up the run early, a new run starts.
int Music::pick() {
    const int count = songCount();
    auto usable = [&](int i, bool skipHistory) {
        if (failed_.count(i)) return false;
        if (count == 1) return true;
        return i != current_ && !(skipHistory && contains(history_, i));
    };
    std::vector<int> candidates;
    for (bool skipHistory : {true, false}) {
        if (!skipHistory) history_.clear();
        for (int i = 0; i < count; ++i)
            if (usable(i, skipHistory)) candidates.push_back(i);
        if (!candidates.empty()) break;
    }
    if (candidates.empty() && !failed_.count(current_) && current_ >= 0)
        candidates.push_back(current_); // only the song just played still works
    if (candidates.empty()) return -1;
    return candidates[static_cast<size_t>(draw(static_cast<int>(candidates.size())))];
}

int Music::draw(int n) {
    // minstd's values lie in [1, 2^31 - 2]; the slight bias of the remainder
    // does not matter to a shuffle.
    return static_cast<int>(shuffle_() % static_cast<uint32_t>(n));
}

void Music::startSong(int index) {
    confirmed_ = false;
    lengthTrusted_ = true;
    lastPositionMs_ = -1.0;
    const std::string& path = songs_[static_cast<size_t>(index)];
    if (!device_.openMusic(path) || !device_.playMusic(volume_)) {
        device_.closeMusic();
        failed_.insert(index);
        return;
    }
    started_ = true;
    ++startCount_;
    std::string artist = device_.musicTag(plt::MusicTag::Artist);
    std::string title = device_.musicTag(plt::MusicTag::Title);
    if (artist.empty()) artist = "Unknown Artist";
    if (title.empty()) title = "Unknown Title";
    caption_.show(artist + " - " + title, volume_);
}

// Still "playing" yet parked at its end: the position has reached a length
// that has been believable so far and did not move since the last frame.
bool Music::stuckAtEnd() {
    double pos = device_.musicPositionMs();
    double len = device_.musicLengthMs();
    if (pos < 0.0 || len <= 0.0) return false;
    if (pos > len + kLengthSlackMs) lengthTrusted_ = false;
    bool stuck = lengthTrusted_ && pos >= len && pos == lastPositionMs_;
    lastPositionMs_ = pos;
    return stuck;
}
