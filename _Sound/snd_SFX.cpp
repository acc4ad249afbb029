#include "_Sound/snd_SFX.h"

#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Physics/phy_Hooks.h"
#include "_Sound/snd_Sound.h"
#include "platform/plt_Files.h"

#include <algorithm>
#include <string_view>

SFX* g_sfx = nullptr;

const std::array<const char*, 8> SFX::kEffectKeys = {
    "_Assets/_sound/rawr.wav",      "_Assets/_sound/retract_arm.wma",
    "_Assets/_sound/shoot_arm.wma", "_Assets/_sound/hurt.wma",
    "_Assets/_sound/ding.wma",      "_Assets/_sound/door.wma",
    "_Assets/_sound/jump.wma",      "_Assets/_sound/explosion.wav",
};

void SFX::create() {
    if (g_sfx) return;
    Sound::create();
    g_sfx = new SFX(g_sound->device());
    // The starfish's own sounds (jump, retract) come out of the physics.
    phy::setPlayEffectHook(
        [](void* bank, const char* key) {
            static_cast<SFX*>(bank)->play(nullptr, key ? key : "", false);
        },
        g_sfx);
}

void SFX::destroy() {
    if (!g_sfx) return;
    phy::setPlayEffectHook(nullptr, nullptr);
    delete g_sfx;
    g_sfx = nullptr;
}

SFX::SFX(plt::AudioDevice& device)
    : device_(device),
      ownerPosition_([](const Object* o) { return SoundPoint{o->getX(), o->getY()}; }) {
    listener_.setPosition(Listener::kScreenCentre.x, Listener::kScreenCentre.y);
    for (const char* key : kEffectKeys) effects_.push_back({key, loadEffect(key)});
}

// Sources stop their channels, so they go before the device does.
SFX::~SFX() = default;

std::vector<std::string> SFX::candidateFiles(const std::string& key) {
    // The keys name the effects in a format this platform does not play; the
    // file of the same stem in one it does stands in for it.
    constexpr std::string_view kForeign = ".wma";
    if (!key.ends_with(kForeign)) return {key};
    const std::string stem = key.substr(0, key.size() - kForeign.size());
    return {key, stem + ".ogg", stem + ".wav"};
}

int SFX::loadEffect(const std::string& key) {
    for (const std::string& file : candidateFiles(key)) {
        int id = device_.loadEffect(file);
        if (id >= 0) return id;
        if (plt::fileExists(file) && !device_.loadError().empty()) {
            loadFailures_.push_back(device_.loadError());
            return -1;
        }
    }
    return -1;
}

int SFX::findSound(const std::string& path) const {
    for (const Effect& e : effects_)
        if (e.key == path) return e.id;
    return -1;
}

void SFX::play(const Object* owner, const std::string& path, bool loop) {
    auto source = std::make_unique<SoundSource>(device_, owner, path, loop, volume_);
    source->start(findSound(path), placeOf(*source), listener_);
    playing_.push_back(std::move(source));
}

void SFX::update() {
    reapOne();
    for (auto& s : playing_)
        if (s->loops() || s->isPlaying()) s->updatePosition(placeOf(*s));
    std::optional<SoundPoint> hero = heroCentre_ ? heroCentre_() : std::nullopt;
    SoundPoint ear = hero.value_or(Listener::kScreenCentre);
    listener_.setPosition(ear.x, ear.y);
    // What the mixer hears changes only here, once per frame, after every
    // source and the listener have moved.
    for (auto& s : playing_)
        if (s->isPlaying()) s->remix(listener_);
}

void SFX::forgetOwner(const Object* owner) {
    if (!owner) return;
    for (auto& s : playing_)
        if (s->owner() == owner) s->forgetOwner();
}

void SFX::reapOne() {
    auto done = std::find_if(playing_.begin(), playing_.end(),
                             [](const auto& s) { return !s->isPlaying(); });
    if (done != playing_.end()) playing_.erase(done); // the source stops its channel
}

SoundPoint SFX::placeOf(const SoundSource& source) const {
    if (source.followsView()) return viewCentre();
    if (source.owner()) return ownerPosition_ ? ownerPosition_(source.owner()) : viewCentre();
    return source.position(); // frozen where its owner died
}

SoundPoint SFX::viewCentre() const {
    if (viewCentre_) return viewCentre_();
    const Camera* camera = g_graphics ? g_graphics->getCamera() : nullptr;
    return camera ? SoundPoint{camera->getX(), camera->getY()} : Listener::kScreenCentre;
}
