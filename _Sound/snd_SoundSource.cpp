/*
 * Ties one effect to one device channel: start() takes the channel, updatePosition() only stores a
 * place, and remix() passes its effect on to the device.
 */
#include "_Sound/snd_SoundSource.h"

#include <utility>

SoundSource::SoundSource(plt::AudioDevice& device, const Object* owner, std::string path,
                         bool loops, float volume)
    : device_(device), owner_(owner), path_(std::move(path)), loops_(loops),
      followsView_(owner == nullptr), volume_(volume) {}

SoundSource::~SoundSource() { device_.stop(channel_); }

void SoundSource::start(int effect, SoundPoint at, const Listener& listener) {
    position_ = at;
    if (effect < 0) return;
    channel_ = device_.startEffect(effect, loops_, listener.mixFor(position_, volume_));
}

void SoundSource::remix(const Listener& listener) {
    device_.setMix(channel_, listener.mixFor(position_, volume_));
}

// Both fields must change: a null owner with followsView_ still set would go on moving with the
// view.
void SoundSource::forgetOwner() {
    owner_ = nullptr;
    followsView_ = false;
}

bool SoundSource::isPlaying() const { return device_.isPlaying(channel_); }
