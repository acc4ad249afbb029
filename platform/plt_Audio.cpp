/*
 * Plays effects and one music stream through SDL_mixer, and falls back to a device that stays
 * silent when the mixer cannot be opened. An effect is loaded once into a list, then started by
 * its id on a mixer channel; the handle given back carries the channel and a serial, and later
 * calls check both before they touch the mixer. The device can also be opened on a helper thread:
 * a forwarding device starts that thread and waits for it the first time a call needs the real
 * one. The mixer must be open before a mixer device is built, and that device closes it.
 */
#include "platform/plt_Audio.h"

#include "platform/plt_MixerFiles.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace plt {

namespace {

// Each answer is the one the interface gives for failure or for nothing playing: id -1, a handle
// with index -1, false, or a negative time. Code that handles those from a real device needs no
// separate path for silence.
class SilentAudioDevice final : public AudioDevice {
  public:
    bool isSilent() const override { return true; }
    int channelCount() const override { return 0; }
    int loadEffect(const std::string&) override { return -1; }
    ChannelHandle startEffect(int, bool, const ChannelMix&) override { return {}; }
    bool isPlaying(ChannelHandle) const override { return false; }
    void setMix(ChannelHandle, const ChannelMix&) override {}
    void stop(ChannelHandle) override {}
    bool openMusic(const std::string&) override { return false; }
    void closeMusic() override {}
    bool playMusic(float) override { return false; }
    bool musicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    float musicVolume() const override { return 0.0f; }
    double musicPositionMs() const override { return -1.0; }
    double musicLengthMs() const override { return -1.0; }
    std::string musicTag(MusicTag) const override { return {}; }
};

int toMixerVolume(float v) {
    if (!(v > 0.0f)) return 0; // also NaN
    return std::min(MIX_MAX_VOLUME, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

// 1.0 gives 255 and 0.5 gives 128 (127.5 rounded up). The cap comes before the narrowing to a
// byte, where 256 would wrap round to 0.
Uint8 toPanByte(float v) {
    if (!(v > 0.0f)) return 0;
    return static_cast<Uint8>(std::min(255L, std::lround(v * 255.0f)));
}

class MixerAudioDevice final : public AudioDevice {
  public:
    // `channels` must equal the number the mixer has allocated, since an index into these two
    // tables is also the mixer's channel number.
    explicit MixerAudioDevice(int channels)
        : serials_(static_cast<size_t>(channels), 0),
          startOrder_(static_cast<size_t>(channels), 0) {}

    ~MixerAudioDevice() override {
        // The order matters: channels stop before the chunks they read are freed, and the mixer
        // closes last, after the music and the chunks have been given back to it.
        Mix_HaltChannel(-1);
        closeMusic();
        for (Mix_Chunk* c : chunks_)
            Mix_FreeChunk(c);
        closeMixer();
    }

    bool isSilent() const override { return false; }
    int channelCount() const override { return static_cast<int>(serials_.size()); }

    // The id is the chunk's position in chunks_. Chunks are only appended until the destructor
    // runs, so an id stays good for the device's whole life, and a failed load uses up no id.
    int loadEffect(const std::string& path) override {
        loadError_.clear();
        Mix_Chunk* chunk = loadMixerEffect(path, loadError_);
        if (!chunk) return -1;
        chunks_.push_back(chunk);
        return static_cast<int>(chunks_.size()) - 1;
    }

    ChannelHandle startEffect(int effect, bool loop, const ChannelMix& mix) override {
        if (effect < 0 || effect >= static_cast<int>(chunks_.size())) return {};
        int ch = freeChannel();
        if (ch < 0) {
            ch = oldestChannel();
            Mix_HaltChannel(ch); // also drops the channel's old panning
        }
        // A channel that is not playing mixes nothing, so volume and panning
        // set now are in place before its first sample.
        applyMix(ch, mix);
        // The loop count is the number of repeats: -1 repeats without end, 0 plays once. If the
        // start fails, neither counter moves; the handle of a sound halted above still matches its
        // serial, but its channel is idle, so it answers as not playing.
        if (Mix_PlayChannel(ch, chunks_[static_cast<size_t>(effect)], loop ? -1 : 0) < 0) return {};
        startOrder_[static_cast<size_t>(ch)] = ++starts_;
        // Raising the serial makes every earlier handle for this channel stale: once serial 2 is
        // given out, a handle with serial 1 fails owns().
        return {ch, ++serials_[static_cast<size_t>(ch)]};
    }

    // The ownership test has to come first: SDL_mixer reads channel -1 as all channels, so an
    // empty handle would otherwise answer true whenever anything plays.
    bool isPlaying(ChannelHandle h) const override { return owns(h) && Mix_Playing(h.index) != 0; }

    void setMix(ChannelHandle h, const ChannelMix& mix) override {
        if (isPlaying(h)) applyMix(h.index, mix);
    }

    void stop(ChannelHandle h) override {
        // Without the ownership test an empty handle, index -1, would halt every channel, and a
        // stale one would cut off the sound that took its place.
        if (owns(h)) Mix_HaltChannel(h.index);
    }

    std::string loadError() const override { return loadError_; }

    bool openMusic(const std::string& path) override {
        // The old stream goes before the new file is tried, so after a failed open there is no
        // music at all, rather than the previous song.
        closeMusic();
        loadError_.clear();
        MixerSong song;
        if (!openMixerSong(path, song, loadError_)) return false;
        // From here the device owns the stream, and closeMusic frees it.
        music_ = song.music;
        artist_ = std::move(song.artist);
        title_ = std::move(song.title);
        return true;
    }

    void closeMusic() override {
        // Makes the call harmless when nothing is open, as when openMusic or the destructor makes
        // it.
        if (!music_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
        artist_.clear();
        title_.clear();
    }

    bool playMusic(float volume) override {
        if (!music_) return false;
        // Set before the start, so the stream does not begin at the level left by the previous
        // song.
        setMusicVolume(volume);
        return Mix_PlayMusic(music_, 0) == 0;
    }

    bool musicPlaying() const override { return music_ && Mix_PlayingMusic() != 0; }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(toMixerVolume(volume)); }
    float musicVolume() const override {
        // An argument of -1 reads the level without changing it. The answer is the rounded step,
        // not the value passed in: 0.3 was set as 38 of 128 and comes back as 0.296875.
        return static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME;
    }

    double musicPositionMs() const override {
        if (!music_) return -1.0;
        double s = Mix_GetMusicPosition(music_);
        // The mixer counts in seconds, so 2.5 becomes 2500. Its negative "unknown" is passed on as
        // plain -1 and not scaled.
        return s < 0.0 ? -1.0 : s * 1000.0;
    }

    double musicLengthMs() const override {
        if (!music_) return -1.0;
        double s = Mix_MusicDuration(music_);
        return s < 0.0 ? -1.0 : s * 1000.0;
    }

    std::string musicTag(MusicTag tag) const override {
        return tag == MusicTag::Artist ? artist_ : title_;
    }

  private:
    bool owns(ChannelHandle h) const {
        // The range test guards the table lookup, so a default handle is turned away before its
        // index is used.
        return h.index >= 0 && h.index < channelCount() &&
               serials_[static_cast<size_t>(h.index)] == h.serial;
    }

    // The mixer's own "oldest" counts milliseconds, so sounds started in
    // one frame tie; the start count does not.
    int oldestChannel() const {
        // Start counts of 7, 5 and 9 pick channel 1. The table must not be empty, which
        // openMixerAudioDevice ensures by refusing a count below one.
        auto it = std::min_element(startOrder_.begin(), startOrder_.end());
        return static_cast<int>(it - startOrder_.begin());
    }

    int freeChannel() const {
        for (int i = 0; i < channelCount(); ++i)
            if (!Mix_Playing(i)) return i;
        return -1;
    }

    // Balance law: the near speaker stays at full level and the far one
    // fades, so a centred sound is as loud as an unpanned one.
    static void applyMix(int ch, const ChannelMix& mix) {
        // NaN passes through clamp unchanged, so a pan that is not finite is first made 0, the
        // centre. A pan of 0.5 then gives left 0.5 and right 1, sent as bytes 128 and 255.
        float pan = std::clamp(std::isfinite(mix.pan) ? mix.pan : 0.0f, -1.0f, 1.0f);
        float left = pan > 0.0f ? 1.0f - pan : 1.0f;
        float right = pan < 0.0f ? 1.0f + pan : 1.0f;
        Mix_Volume(ch, toMixerVolume(mix.gain));
        Mix_SetPanning(ch, toPanByte(left), toPanByte(right));
    }

    std::vector<uint32_t> serials_;
    // Per channel, the value of starts_ when its latest sound began; 0 means it has not been used
    // yet.
    std::vector<uint64_t> startOrder_;
    uint64_t starts_ = 0;
    // Owned here and freed in the destructor; the position is the effect id.
    std::vector<Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    std::string artist_, title_;
    std::string loadError_;
};

} // namespace

std::unique_ptr<AudioDevice> createSilentAudioDevice() {
    return std::make_unique<SilentAudioDevice>();
}

std::unique_ptr<AudioDevice> openMixerAudioDevice(int channels, std::string& error) {
    // Refused before the mixer is opened, so this exit has nothing to close.
    if (channels <= 0) {
        error = "no mixing channels asked for";
        return nullptr;
    }
    if (!openMixer(error)) return nullptr;
    Mix_AllocateChannels(channels);
    return std::make_unique<MixerAudioDevice>(channels);
}

std::unique_ptr<AudioDevice> openAudioDevice(int channels) {
    std::string error;
    auto device = openMixerAudioDevice(channels, error);
    if (device) return device;
    // The reason in `error` is dropped here; a caller sees the fallback through isSilent().
    return createSilentAudioDevice();
}

namespace {

// Forwards to the device opened on the helper thread, once it is there. The
// thread is SDL's own, so that what SDL keeps for the thread (the text of
// its last error) goes with it.
class AudioDeviceAhead final : public AudioDevice {
  public:
    explicit AudioDeviceAhead(int channels) : channels_(channels) {
        // The thread gets a pointer to this object, so the object must stay where it is until the
        // wait is over. channels_ is already set, and the thread writes opened_ but does not touch
        // opening_.
        opening_ = SDL_CreateThread(&AudioDeviceAhead::open, "audio", this);
        if (!opening_) opened_ = openAudioDevice(channels_); // no thread: here and now
    }
    ~AudioDeviceAhead() override { device(); } // the thread is done before the device goes

    bool isSilent() const override { return device().isSilent(); }
    int channelCount() const override { return device().channelCount(); }
    int loadEffect(const std::string& path) override { return device().loadEffect(path); }
    std::string loadError() const override { return device().loadError(); }
    ChannelHandle startEffect(int effect, bool loop, const ChannelMix& mix) override {
        return device().startEffect(effect, loop, mix);
    }
    bool isPlaying(ChannelHandle channel) const override { return device().isPlaying(channel); }
    void setMix(ChannelHandle channel, const ChannelMix& mix) override {
        device().setMix(channel, mix);
    }
    void stop(ChannelHandle channel) override { device().stop(channel); }
    bool openMusic(const std::string& path) override { return device().openMusic(path); }
    void closeMusic() override { device().closeMusic(); }
    bool playMusic(float volume) override { return device().playMusic(volume); }
    bool musicPlaying() const override { return device().musicPlaying(); }
    void setMusicVolume(float volume) override { device().setMusicVolume(volume); }
    float musicVolume() const override { return device().musicVolume(); }
    double musicPositionMs() const override { return device().musicPositionMs(); }
    double musicLengthMs() const override { return device().musicLengthMs(); }
    std::string musicTag(MusicTag tag) const override { return device().musicTag(tag); }

  private:
    static int open(void* self) {
        auto* ahead = static_cast<AudioDeviceAhead*>(self);
        ahead->opened_ = openAudioDevice(ahead->channels_);
        return 0;
    }
    AudioDevice& device() const {
        // Waiting also releases the SDL thread, so the pointer is cleared straight after and must
        // not be waited on again. The first call may block; later ones go straight through.
        // opened_ is set by then, because openAudioDevice returns the silent device when the mixer
        // fails.
        if (opening_) SDL_WaitThread(opening_, nullptr);
        opening_ = nullptr;
        return *opened_;
    }

    int channels_;
    std::unique_ptr<AudioDevice> opened_; // written by the thread, read after the wait
    // Set while a wait is still owed. It is mutable because const queries such as isSilent() may
    // be the call that does the waiting.
    mutable SDL_Thread* opening_ = nullptr;
};

} // namespace

std::unique_ptr<AudioDevice> openAudioDeviceAhead(int channels) {
    return std::make_unique<AudioDeviceAhead>(channels);
}

} // namespace plt
