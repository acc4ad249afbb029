#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace plt {

// How loud one playing effect is and where it sits between the speakers.
// gain 0..1 (1 = the sample as recorded); pan -1 = left only, 0 = centre,
// +1 = right only.
struct ChannelMix {
    float gain = 1.0f;
    float pan = 0.0f;
};

// A playing effect. Channels are reused, so the serial tells a sound that
// still plays from a later sound on the same channel: a handle whose sound
// has ended or been replaced answers "not playing" and ignores every call.
struct ChannelHandle {
    int index = -1;
    uint32_t serial = 0;
    bool valid() const { return index >= 0; }
};

enum class MusicTag { Artist, Title };

// The sound card as the game sees it: a few mixing channels for effects
// loaded whole into memory, and one music stream read from disk.
//
// Every call comes from the game's one thread. Nothing here calls back into
// the game; the game polls (isPlaying, musicPlaying) once per frame.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // True when nothing is ever heard (no sound card, or the mixer failed).
    virtual bool isSilent() const = 0;
    virtual int channelCount() const = 0;

    // Loads an effect file whole; returns its id, or -1 when the file is
    // missing or cannot be decoded.
    virtual int loadEffect(const std::string& path) = 0;
    // Why the last loadEffect or openMusic failed, naming the file; empty
    // after a success.
    virtual std::string loadError() const { return {}; }
    // Starts an effect on a free channel (the oldest sound gives up its
    // channel when all are busy). The mix is applied before the first
    // sample is mixed, so the sound is never heard at a wrong place or
    // volume. An invalid effect id gives an invalid handle.
    virtual ChannelHandle startEffect(int effect, bool loop, const ChannelMix& mix) = 0;
    virtual bool isPlaying(ChannelHandle channel) const = 0;
    virtual void setMix(ChannelHandle channel, const ChannelMix& mix) = 0;
    virtual void stop(ChannelHandle channel) = 0;

    // One music stream at a time. openMusic closes the previous one.
    // Returns false when the file cannot be opened as music.
    virtual bool openMusic(const std::string& path) = 0;
    virtual void closeMusic() = 0;
    // Starts the open stream once (no looping) at the given volume.
    virtual bool playMusic(float volume) = 0;
    virtual bool musicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    // The volume the mixer applies to the music now, 0..1.
    virtual float musicVolume() const = 0;
    // Milliseconds; negative when unknown. The length of a variable-bitrate
    // file without a seek table may be an estimate far from the truth.
    virtual double musicPositionMs() const = 0;
    virtual double musicLengthMs() const = 0;
    // The tag's text, empty when the stream has none.
    virtual std::string musicTag(MusicTag tag) const = 0;
};

// A device that accepts every call and plays nothing.
std::unique_ptr<AudioDevice> createSilentAudioDevice();

// Opens the system's audio output through SDL_mixer with the given number of
// effect channels. Null (and the reason in `error`) when that fails.
std::unique_ptr<AudioDevice> openMixerAudioDevice(int channels, std::string& error);

// The mixer device, or the silent one when the mixer cannot be opened: the
// game always runs, with or without sound.
std::unique_ptr<AudioDevice> openAudioDevice(int channels);

// openAudioDevice on a thread of its own, begun now: finding out there is no
// sound card can take the audio system a third of a second, which the game
// spends meanwhile on its pictures and scripts. The device waits for the
// opening on its first call (the game's first sound set-up), then forwards
// every call to what was opened. Begin it after the window is open: SDL's
// subsystems are started one at a time.
std::unique_ptr<AudioDevice> openAudioDeviceAhead(int channels);

} // namespace plt
