/*
 * Turns a sound's offset from the listener into a gain and a pan for the device.
 */
#include "_Sound/snd_Listener.h"

#include <algorithm>
#include <cmath>

plt::ChannelMix Listener::mixFor(SoundPoint at, float volume) const {
    return positionalMix(at.x - position_.x, at.y - position_.y, volume);
}

plt::ChannelMix Listener::positionalMix(float dx, float dy, float volume) {
    float d = std::sqrt(dx * dx + dy * dy);
    // A position gone bad (NaN, infinity) is better silent than loud.
    if (!std::isfinite(d) || !std::isfinite(volume)) return {0.0f, 0.0f};
    // Halfway down the slope, at d = 412.5, this becomes 387.5 / 775 = 0.5.
    float rolloff = 1.0f;
    if (d >= kSilentFrom)
        rolloff = 0.0f;
    else if (d > kFullWithin)
        rolloff = (kSilentFrom - d) / (kSilentFrom - kFullWithin);
    // The floor of 25 avoids dividing by zero; dx = 10, dy = 0 gives 0.4.
    float pan = std::clamp(dx / std::max(d, kFullWithin), -1.0f, 1.0f);
    return {volume * rolloff, pan};
}
