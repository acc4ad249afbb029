#pragma once
#include "_Sound/snd_Caption.h"
#include "platform/plt_Audio.h"

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

// The player's own MP3 files, found under "Music/", played one after another
// in a shuffled order: no song repeats until all have played, and no song
// plays twice in a row. One song is streamed at a time. The shuffle draws from
// a generator of its own, so the songs never change the game's random numbers
// (the fish, the bubbles, the creatures): a replay plays the same with or
// without music.
class Music final {
public:
    static constexpr const char* kFolder = "Music/";

    // Makes the player on the sound system's device unless one exists.
    static void create();
    static void destroy();

    explicit Music(plt::AudioDevice& device);
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // The shuffle's order; every seed gives its own, the same on every run.
    void seed(uint32_t s) { shuffle_.seed(s); }
    void enable() { enabled_ = true; }
    bool isEnabled() const { return enabled_; }

    // Finds the songs under `root` (once) and starts a random one.
    void load(const std::string& root = kFolder);
    // The player asks for another song. After every song has failed to play
    // this tries each once more, then gives up again.
    void next();
    // Once per frame: notices the end of the song (or its failure to play)
    // and moves on; nothing happens before enable().
    void update();

    // Applied to the playing song at once.
    void setVolume(float v);
    float volume() const { return volume_; }

    int songCount() const { return static_cast<int>(songs_.size()); }
    // The N key skips only while the player runs, is audible, and the game
    // is not on the name-entry screen (state 11).
    bool nextKeyAllowed(int gameState) const;

    const std::vector<std::string>& songs() const { return songs_; }
    const std::vector<std::string>& folders() const { return folders_; }
    const std::vector<int>& history() const { return history_; }
    int current() const { return current_; }
    bool isPlaying() const { return started_; }
    // True once every song has failed since the last one that played.
    bool hasGivenUp() const;
    // How many songs have started playing so far.
    unsigned startCount() const { return startCount_; }
    const Caption& caption() const { return caption_; }

private:
    void advance();
    int pick();
    // 0 .. n-1 from the shuffle's own generator.
    int draw(int n);
    void startSong(int index);
    bool stuckAtEnd();

    plt::AudioDevice& device_;
    std::vector<std::string> songs_;
    std::vector<std::string> folders_;
    std::vector<int> history_;
    std::set<int> failed_; // since the last song that played
    bool enabled_ = false;
    bool loaded_ = false;
    bool started_ = false;   // a stream is open and was told to play
    bool confirmed_ = false; // an update has seen it playing
    bool lengthTrusted_ = true;
    double lastPositionMs_ = -1.0;
    int current_ = -1;
    float volume_ = 0.0f;
    unsigned startCount_ = 0;
    Caption caption_;
    std::minstd_rand shuffle_;
};

extern Music* g_music;
