/*
 * Imitates a sound card by arithmetic on a Clock: each effect and song is reduced to a length in
 * clock ticks, and whether it still plays is worked out from its start whenever someone asks.
 * Files go through the mixer once, for their length and tags, and are then freed. No event marks
 * the end of a sound, so a finished one keeps its old record until its channel is reused. The
 * mixer is opened first, because its output format is needed to turn an effect's bytes into
 * frames.
 */
#include "platform/plt_ClockedAudio.h"

#include "platform/plt_Clock.h"
#include "platform/plt_MixerFiles.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace plt {

namespace {

// The mixer's volume steps, as the real device sets and reads them back.
constexpr int kVolumeSteps = MIX_MAX_VOLUME;

// Rounds to the same steps as the real device, so a volume read back agrees with it: 0.3 becomes
// 38 of 128 steps, or 0.296875.
float mixerVolume(float v) {
    if (!(v > 0.0f)) return 0.0f; // also NaN
    const long steps = std::min<long>(kVolumeSteps, std::lround(v * kVolumeSteps));
    return static_cast<float>(steps) / kVolumeSteps;
}

class ClockedAudioDevice final : public AudioDevice {
  public:
    // The clock is held by reference and must outlive the device. `rate` and `frameBytes` are used
    // as divisors in loadEffect, so neither may be zero.
    ClockedAudioDevice(int channels, Clock& clock, int rate, int frameBytes)
        : clock_(clock), rate_(rate), frameBytes_(frameBytes),
          channels_(static_cast<size_t>(channels)) {}

    // Pairs with the openMixer call in openClockedAudioDevice.
    ~ClockedAudioDevice() override { closeMixer(); }

    bool isSilent() const override { return false; }
    std::string loadError() const override { return loadError_; }
    int channelCount() const override { return static_cast<int>(channels_.size()); }

    // Decoded once for its length, then let go: no sample is ever mixed.
    int loadEffect(const std::string& path) override {
        loadError_.clear();
        Mix_Chunk* chunk = loadMixerEffect(path, loadError_);
        if (!chunk) return -1;
        // frames = bytes / (channels x bytes per sample); ticks = frames x f / rate
        const int64_t frames = static_cast<int64_t>(chunk->alen) / frameBytes_;
        Mix_FreeChunk(chunk);
        // Multiplying before dividing keeps the fraction of a second: 22050 frames at 44100 Hz on
        // a clock of 1000000 ticks a second give 500000 ticks, where dividing first would give 0.
        effectTicks_.push_back(frames * clock_.frequency() / rate_);
        return static_cast<int>(effectTicks_.size()) - 1;
    }

    ChannelHandle startEffect(int effect, bool loop, const ChannelMix& mix) override {
        if (effect < 0 || effect >= static_cast<int>(effectTicks_.size())) return {};
        // One reading serves the whole search and the new start, so all channels are judged at the
        // same moment.
        const int64_t now = clock_.counter();
        size_t ch = 0;
        while (ch < channels_.size() && sounding(channels_[ch], now))
            ++ch;
        // Every channel is sounding, so the one started longest ago is overwritten; the new serial
        // below cuts off its old handle.
        if (ch == channels_.size()) ch = oldestChannel();
        Channel& c = channels_[ch];
        c.length = effectTicks_[static_cast<size_t>(effect)];
        c.start = now;
        c.loop = loop;
        c.stopped = false;
        c.mix = mix;
        c.order = ++starts_;
        return {static_cast<int>(ch), ++c.serial};
    }

    bool isPlaying(ChannelHandle h) const override {
        return owns(h) && sounding(channels_[static_cast<size_t>(h.index)], clock_.counter());
    }

    void setMix(ChannelHandle h, const ChannelMix& mix) override {
        if (isPlaying(h)) channels_[static_cast<size_t>(h.index)].mix = mix;
    }

    void stop(ChannelHandle h) override {
        // The flag outranks both the loop and the remaining length in sounding(), and holds until
        // startEffect clears it.
        if (owns(h)) channels_[static_cast<size_t>(h.index)].stopped = true;
    }

    // Opened for the length and the tags only.
    bool openMusic(const std::string& path) override {
        closeMusic();
        std::string error;
        MixerSong song;
        if (!openMixerSong(path, song, error)) return false;
        const double seconds = Mix_MusicDuration(song.music);
        // The length has been read and the tags are held as strings in `song`, so the stream is no
        // longer needed.
        Mix_FreeMusic(song.music);
        song_.artist = std::move(song.artist);
        song_.title = std::move(song.title);
        // Written this way round to turn away zero, the decoder's negative "unknown" and NaN
        // alike.
        if (!(seconds > 0.0)) return false;
        song_.length = std::llround(seconds * static_cast<double>(clock_.frequency()));
        song_.open = true;
        return true;
    }

    // A fresh Song clears the flags, times and tags in one step. The volume lives outside it and
    // so survives a change of song.
    void closeMusic() override { song_ = Song{}; }

    bool playMusic(float volume) override {
        if (!song_.open) return false;
        setMusicVolume(volume);
        song_.playing = true;
        // Playing an open song again simply moves its start to now, which rewinds it.
        song_.start = clock_.counter();
        return true;
    }

    bool musicPlaying() const override {
        // `playing` stays true after the end; the length test is what ends the song.
        return song_.playing && clock_.counter() - song_.start < song_.length;
    }
    void setMusicVolume(float volume) override { musicVolume_ = mixerVolume(volume); }
    float musicVolume() const override { return musicVolume_; }

    double musicPositionMs() const override {
        if (!song_.open) return -1.0;
        if (!song_.playing) return 0.0;
        // Capped, so a song that has run out reports its full length instead of counting on.
        return milliseconds(std::min(clock_.counter() - song_.start, song_.length));
    }

    double musicLengthMs() const override { return song_.open ? milliseconds(song_.length) : -1.0; }

    std::string musicTag(MusicTag tag) const override {
        if (!song_.open) return {};
        return tag == MusicTag::Artist ? song_.artist : song_.title;
    }

  private:
    struct Channel {
        int64_t start = 0;
        int64_t length = 0;
        uint64_t order = 0;
        uint32_t serial = 0;
        bool loop = false;
        bool stopped = true;
        ChannelMix mix;
    };
    struct Song {
        bool open = false;
        bool playing = false;
        int64_t start = 0;
        int64_t length = 0;
        std::string artist;
        std::string title;
    };

    static bool sounding(const Channel& c, int64_t now) {
        // The end is exclusive: a sound started at 1000 with length 500 plays at 1499 and is over
        // at 1500. A looping one ends only by being stopped or replaced.
        return !c.stopped && (c.loop || now - c.start < c.length);
    }
    bool owns(ChannelHandle h) const {
        return h.index >= 0 && h.index < channelCount() &&
               channels_[static_cast<size_t>(h.index)].serial == h.serial;
    }
    size_t oldestChannel() const {
        // Needs at least one channel, which openClockedAudioDevice ensures.
        auto it =
            std::min_element(channels_.begin(), channels_.end(),
                             [](const Channel& a, const Channel& b) { return a.order < b.order; });
        return static_cast<size_t>(it - channels_.begin());
    }
    double milliseconds(int64_t ticks) const {
        return static_cast<double>(ticks) * 1000.0 / static_cast<double>(clock_.frequency());
    }

    Clock& clock_;
    int rate_;
    int frameBytes_;
    std::vector<Channel> channels_;
    std::vector<int64_t> effectTicks_;
    std::string loadError_;
    uint64_t starts_ = 0;
    Song song_;
    // Reads as 0 until a volume is first set.
    float musicVolume_ = 0.0f;
};

} // namespace

std::unique_ptr<AudioDevice> openClockedAudioDevice(int channels, Clock& clock,
                                                    std::string& error) {
    if (channels <= 0) {
        error = "no mixing channels asked for";
        return nullptr;
    }
    if (!openMixer(error)) return nullptr;
    // The decoders convert every file to the opened format, which sets how
    // many bytes one frame of an effect takes.
    int rate = 0, outputs = 0;
    Uint16 format = 0;
    // Asks for the format actually in use, because the decoded byte counts follow that one.
    Mix_QuerySpec(&rate, &format, &outputs);
    Mix_AllocateChannels(0); // nothing is ever mixed
    // For 16-bit stereo this is 2 x 16 / 8 = 4 bytes a frame.
    const int frameBytes = outputs * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return std::make_unique<ClockedAudioDevice>(channels, clock, rate, frameBytes);
}

} // namespace plt
