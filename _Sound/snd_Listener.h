#pragma once
#include "platform/plt_Audio.h"

// A point of the game's plane in world pixels (y up).
struct SoundPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The one ear of the game. It looks along -y with +z up, so a sound at
// larger x than the listener is heard on the right.
class Listener final {
public:
    // Positioned sounds play at full volume within this distance...
    static constexpr float kFullWithin = 25.0f;
    // ...and are silent from this distance on; linear in between.
    static constexpr float kSilentFrom = 800.0f;
    // Where the listener sits when no level is being played.
    static constexpr SoundPoint kScreenCentre{512.0f, 384.0f};

    Listener() = default;

    void setPosition(float x, float y) { position_ = {x, y}; }
    SoundPoint position() const { return position_; }

    // The mix of a sound at (x, y) started at `volume`, heard from here.
    plt::ChannelMix mixFor(SoundPoint at, float volume) const;

    // d = |(dx, dy)|; gain = volume for d <= 25, volume * (800 - d) / 775
    // up to 800, 0 beyond. pan = dx / max(d, 25): the side the sound comes
    // from, eased to the centre inside the full-volume circle so that a
    // sound passing through the listener does not jump between speakers.
    static plt::ChannelMix positionalMix(float dx, float dy, float volume);

private:
    SoundPoint position_ = kScreenCentre;
};
