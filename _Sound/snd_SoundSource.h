#pragma once
#include "_Sound/snd_Listener.h"
#include "platform/plt_Audio.h"

#include <string>

class Object;

// One effect playing on one channel, placed at its owner, at the view
// centre (no owner), or frozen where its owner was when the owner died.
class SoundSource final {
public:
    // Takes the effect volume of the moment; later volume changes of the
    // bank do not reach a sound that has started.
    SoundSource(plt::AudioDevice& device, const Object* owner, std::string path, bool loops,
                float volume);
    // Stops the channel (a no-op once the sound has ended).
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Starts effect `effect` (-1: nothing is heard) at `at`, already mixed
    // for `listener` before its first sample plays.
    void start(int effect, SoundPoint at, const Listener& listener);
    void updatePosition(SoundPoint at) { position_ = at; }
    // Hands the mix for the current positions to the device.
    void remix(const Listener& listener);
    // The owner is going away: keep the last position from now on.
    void forgetOwner();

    bool isPlaying() const;
    const Object* owner() const { return owner_; }
    bool followsView() const { return followsView_; }
    bool isFrozen() const { return !followsView_ && !owner_; }
    bool loops() const { return loops_; }
    float volume() const { return volume_; }
    SoundPoint position() const { return position_; }
    const std::string& path() const { return path_; }
    plt::ChannelHandle channel() const { return channel_; }

private:
    plt::AudioDevice& device_;
    const Object* owner_;
    std::string path_;
    bool loops_;
    bool followsView_;
    float volume_;
    SoundPoint position_;
    plt::ChannelHandle channel_;
};
