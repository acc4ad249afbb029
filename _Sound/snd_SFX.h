#pragma once
#include "_Sound/snd_Listener.h"
#include "_Sound/snd_SoundSource.h"
#include "platform/plt_Audio.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Object;

// The effect bank: every effect loaded once at start-up, the sounds playing
// now, the listener and the effect volume.
class SFX final {
public:
    // Keys of the effects, in load order. Callers pass them byte for byte.
    static const std::array<const char*, 8> kEffectKeys;

    // Where the owners, the view and the hero are. By default an owner is at
    // its (getX, getY), the view at the current camera (the screen centre
    // without graphics), and no hero is known; the game installs the hero.
    using OwnerPositionFn = std::function<SoundPoint(const Object* owner)>;
    using ViewCentreFn = std::function<SoundPoint()>;
    // The hero's centre while a level is being played (not paused), else
    // nothing: the listener then sits at the screen centre.
    using HeroCentreFn = std::function<std::optional<SoundPoint>()>;

    // Makes the bank on the sound system's device unless one exists.
    static void create();
    static void destroy();

    explicit SFX(plt::AudioDevice& device);
    ~SFX();
    SFX(const SFX&) = delete;
    SFX& operator=(const SFX&) = delete;

    // Starts the effect `path` at `owner` (or at the view centre when null).
    // An unknown key still makes a source, which plays nothing and is reaped.
    void play(const Object* owner, const std::string& path, bool loop = false);
    // Effect id of the key compared exactly, or -1.
    int findSound(const std::string& path) const;
    float volume() const { return volume_; }
    // Only the sounds started later use the new volume.
    void setVolume(float v) { volume_ = v; }

    // Once per frame: reaps at most one finished sound, moves the others
    // with their owners or the view, places the listener, remixes.
    void update();

    // `owner` is being destroyed: its sounds stay where they are.
    void forgetOwner(const Object* owner);

    void setOwnerPositionFn(OwnerPositionFn fn) { ownerPosition_ = std::move(fn); }
    void setViewCentreFn(ViewCentreFn fn) { viewCentre_ = std::move(fn); }
    void setHeroCentreFn(HeroCentreFn fn) { heroCentre_ = std::move(fn); }

    const Listener& listener() const { return listener_; }
    const std::vector<std::unique_ptr<SoundSource>>& playing() const { return playing_; }
    // The files tried for a key, in order: the key itself and, for a key
    // ending in ".wma", the same stem with ".ogg" and with ".wav" ("ding.wav").
    static std::vector<std::string> candidateFiles(const std::string& key);
    // Effect files that are there but could not be loaded (damaged, not a
    // regular file, too large), one line each naming the file and saying
    // why. A missing effect is not listed: the game runs without it.
    const std::vector<std::string>& loadFailures() const { return loadFailures_; }

private:
    struct Effect {
        std::string key;
        int id;
    };

    int loadEffect(const std::string& key);
    void reapOne();
    SoundPoint placeOf(const SoundSource& source) const;
    SoundPoint viewCentre() const;

    plt::AudioDevice& device_;
    std::vector<Effect> effects_;
    std::vector<std::string> loadFailures_;
    std::vector<std::unique_ptr<SoundSource>> playing_;
    float volume_ = 1.0f;
    Listener listener_;
    OwnerPositionFn ownerPosition_;
    ViewCentreFn viewCentre_;
    HeroCentreFn heroCentre_;
};

extern SFX* g_sfx;
