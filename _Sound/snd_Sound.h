#pragma once
#include "platform/plt_Audio.h"

#include <memory>

// The sound system: the one audio device that the effect bank and the music
// player share. When the program installed none, a silent device stands in,
// so every later call is harmless and the game runs without sound.
class Sound final {
public:
    // The mixer is opened with this many effect channels.
    static constexpr int kChannels = 10;

    // Makes the instance from `plt::services().audio` unless one exists.
    static void create();
    static void destroy();

    // A null device means "no sound card": a silent device is used.
    explicit Sound(plt::AudioDevice* device);

    plt::AudioDevice& device() { return *device_; }
    bool isSilent() const { return device_->isSilent(); }

private:
    std::unique_ptr<plt::AudioDevice> fallback_;
    plt::AudioDevice* device_ = nullptr;
};

extern Sound* g_sound;
