/*
 * Stands in for the audio device with plain lists and maps, so tests run without sound or real
 * time. A test first fills effectFiles and songFiles, then hands the device to the code under test
 * and reads the logs of loads, starts, stops and volumes. Effects live in numbered slots whose
 * serials tell a current handle from a stale one. Music is a single open path plus a playing flag,
 * and a test moves it along with endSong(), positionMs and lengthMs.
 */
#pragma once
#include "platform/plt_Audio.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// An audio device whose sounds end only when the test says so, and which
// remembers what it was asked to do.
class FakeAudioDevice final : public plt::AudioDevice {
public:
    struct Start {
        int effect;
        bool loop;
        plt::ChannelMix mix;
        plt::ChannelHandle handle;
    };
    struct Song {
        std::string artist;
        std::string title;
        bool opens = true;
        bool plays = true; // false: opens, then stops before any frame sees it
    };

    explicit FakeAudioDevice(int channels = 10) : channels_(channels) {
        for (int i = 0; i < channels; ++i) slots_.push_back({});
    }

    // Effects.
    std::set<std::string> effectFiles;
    std::vector<std::string> loadAttempts;
    std::vector<Start> starts;
    std::vector<plt::ChannelHandle> stops;
    std::map<int, plt::ChannelMix> lastMix; // by channel index

    // Acts as a sound running out by itself, so nothing is added to stops.
    void finish(plt::ChannelHandle h) {
        if (owns(h)) slots_[h.index].playing = false;
    }

    bool isSilent() const override { return false; }
    int channelCount() const override { return channels_; }

    // An id is the index into loaded_, so only successful loads use one up, while failed paths
    // still show in loadAttempts.
    int loadEffect(const std::string& path) override {
        loadAttempts.push_back(path);
        if (!effectFiles.count(path)) return -1;
        loaded_.push_back(path);
        return static_cast<int>(loaded_.size()) - 1;
    }
    const std::string& effectFile(int id) const { return loaded_.at(static_cast<size_t>(id)); }

    plt::ChannelHandle startEffect(int effect, bool loop, const plt::ChannelMix& mix) override {
        if (effect < 0 || effect >= static_cast<int>(loaded_.size())) return {};
        int ch = -1;
        // Takes the lowest free channel, which lets a test predict that a finished channel is the
        // next one reused.
        for (int i = 0; i < channels_ && ch < 0; ++i)
            if (!slots_[i].playing) ch = i;
        if (ch < 0) return {}; // a full mixer plays nothing in this fake
        Slot& s = slots_[ch];
        s.playing = true;
        // A new serial for each start makes older handles to this channel stale.
        ++s.serial;
        plt::ChannelHandle h{ch, s.serial};
        lastMix[ch] = mix;
        starts.push_back({effect, loop, mix, h});
        return h;
    }
    bool isPlaying(plt::ChannelHandle h) const override {
        return owns(h) && slots_[h.index].playing;
    }
    void setMix(plt::ChannelHandle h, const plt::ChannelMix& mix) override {
        if (isPlaying(h)) lastMix[h.index] = mix;
    }
    void stop(plt::ChannelHandle h) override {
        // A stale handle is ignored and not logged, so it cannot cut off the sound that now has
        // the channel.
        if (!owns(h)) return;
        stops.push_back(h);
        slots_[h.index].playing = false;
    }

    // Music.
    std::map<std::string, Song> songFiles;
    std::vector<std::string> opened; // paths, in the order they were played
    std::vector<float> volumeCalls;
    double positionMs = -1.0;
    double lengthMs = -1.0;

    // The path stays open, so position, length and tags can still be read after the end.
    void endSong() { musicPlaying_ = false; }

    bool openMusic(const std::string& path) override {
        closeMusic();
        auto it = songFiles.find(path);
        if (it == songFiles.end() || !it->second.opens) return false;
        open_ = path;
        return true;
    }
    void closeMusic() override {
        open_.clear();
        musicPlaying_ = false;
    }
    bool playMusic(float volume) override {
        if (open_.empty()) return false;
        setMusicVolume(volume);
        opened.push_back(open_);
        // The start is logged and reported as a success even when plays is false, so the caller
        // can notice the failure only through musicPlaying().
        musicPlaying_ = songFiles[open_].plays;
        // Only the position is reset; lengthMs keeps its value from song to song until a test
        // changes it.
        positionMs = 0.0;
        return true;
    }
    bool musicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float v) override {
        volumeCalls.push_back(v);
        musicVolume_ = v;
    }
    float musicVolume() const override { return musicVolume_; }
    double musicPositionMs() const override { return open_.empty() ? -1.0 : positionMs; }
    double musicLengthMs() const override { return open_.empty() ? -1.0 : lengthMs; }
    std::string musicTag(plt::MusicTag tag) const override {
        auto it = songFiles.find(open_);
        if (it == songFiles.end()) return {};
        return tag == plt::MusicTag::Artist ? it->second.artist : it->second.title;
    }
    bool isOpen() const { return !open_.empty(); }

private:
    struct Slot {
        bool playing = false;
        uint32_t serial = 0;
    };
    bool owns(plt::ChannelHandle h) const {
        // The index is checked before slots_ is read, so an out of range handle is simply not
        // owned.
        return h.index >= 0 && h.index < channels_ && slots_[h.index].serial == h.serial;
    }

    int channels_;
    std::vector<Slot> slots_;
    std::vector<std::string> loaded_;
    std::string open_;
    bool musicPlaying_ = false;
    float musicVolume_ = 0.0f;
};
