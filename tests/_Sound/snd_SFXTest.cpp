/*
 * Tests the effect bank on a fake device: loading by key, starting and reaping sounds, and mixing
 * them by place. play() adds a source to playing() and starts it on a channel, and update() moves
 * the listener, remixes the sources from their positions and drops a finished one. The fixture
 * replaces the three position callbacks with its own fields, so a test moves owners, view and hero
 * by assignment and calls update() to have it heard. An owner must be reported through
 * forgetOwner() before it goes, since the bank keeps only its address.
 */
#include "_Sound/snd_SFX.h"
#include "_Sound/snd_Sound.h"
#include "_GameObjects/obj_Object.h"
#include "_Physics/phy_Hooks.h"
#include "platform/plt_Clock.h"
#include "platform/plt_Services.h"

#include "tests/_Sound/snd_FakeAudioDevice.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

const std::string kDing = "_Assets/_sound/ding.wma";
const std::string kDoor = "_Assets/_sound/door.wma";
const std::string kRawr = "_Assets/_sound/rawr.wav";

// The file a person would name for a key: "ding.wma" is played from "ding.wav".
std::string shippedFile(const std::string& key) {
    return key.ends_with(".wma") ? key.substr(0, key.size() - 4) + ".wav" : key;
}

// The objects of these tests are only addresses; their places live here and
// reading a dead one is a test failure.
class SFXTest : public ::testing::Test {
protected:
    // The files must be known before the bank is made, because its constructor loads every key at
    // once.
    void SetUp() override {
        for (const char* key : SFX::kEffectKeys) {
            std::string k = key;
            device.effectFiles.insert(shippedFile(k));
        }
        bank = std::make_unique<SFX>(device);
        bank->setOwnerPositionFn([this](const Object* o) {
            EXPECT_TRUE(alive.count(o)) << "a destroyed owner was read";
            return places[o];
        });
        bank->setViewCentreFn([this] { return view; });
        // No value means there is no hero to listen from, and the listener then goes to the screen
        // centre.
        bank->setHeroCentreFn([this]() -> std::optional<SoundPoint> {
            if (gameState == 8) return hero;
            return std::nullopt;
        });
    }

    // The address of an int serves as the owner's identity and is never dereferenced as an Object.
    // The slot must be 0 to 3, and each slot gives a distinct owner.
    const Object* makeObject(int slot, SoundPoint at) {
        const Object* o = reinterpret_cast<const Object*>(&tokens[slot]);
        alive.insert(o);
        places[o] = at;
        return o;
    }
    // The bank is told first, while the owner's place can still be read, and only then does the
    // owner disappear.
    void kill(const Object* o) {
        bank->forgetOwner(o);
        alive.erase(o);
        places.erase(o);
    }
    // The index is a place in playing(), not a channel, so it shifts when an earlier sound is
    // reaped.
    plt::ChannelHandle handleOf(size_t i) const { return bank->playing().at(i)->channel(); }
    // lastMix is kept by channel and holds the start mix until an update changes it.
    plt::ChannelMix mixOf(size_t i) { return device.lastMix.at(handleOf(i).index); }

    FakeAudioDevice device;
    std::unique_ptr<SFX> bank;
    int tokens[4] = {};
    std::set<const Object*> alive;
    std::map<const Object*, SoundPoint> places;
    SoundPoint view{512.0f, 384.0f};
    SoundPoint hero{512.0f, 384.0f};
    int gameState = 0;
};

// Only the .wav files exist here, so a .wma key costs three attempts, ending with the hit, and any
// other key just one.
TEST_F(SFXTest, EachKeyLoadsTheFirstFileThatExistsInTableOrder) {
    std::vector<std::string> expected;
    for (const char* key : SFX::kEffectKeys) {
        std::string k = key;
        expected.push_back(k);
        if (k.ends_with(".wma")) {
            const std::string stem = k.substr(0, k.size() - 4);
            expected.push_back(stem + ".ogg");
            expected.push_back(stem + ".wav");
        }
    }
    EXPECT_EQ(device.loadAttempts, expected);
    EXPECT_EQ(device.effectFile(bank->findSound(kDing)), "_Assets/_sound/ding.wav");
    EXPECT_EQ(device.effectFile(bank->findSound(kRawr)), kRawr);
}

// The extension is replaced, not appended, so jump.wma.wav does not serve jump.wma. A key that is
// not .wma is tried as it stands, and explosion.wav.ogg is not considered.
TEST(SFXLoading, PrefersTheKeyThenOggThenWavAndMissingFilesPlayNothing) {
    FakeAudioDevice device;
    device.effectFiles = {"_Assets/_sound/ding.wma",         "_Assets/_sound/ding.wav",
                          "_Assets/_sound/door.ogg",         "_Assets/_sound/door.wav",
                          "_Assets/_sound/hurt.wav",         "_Assets/_sound/jump.wma.wav",
                          "_Assets/_sound/explosion.wav.ogg"};
    SFX bank(device);
    struct Case {
        std::string key;
        std::string file; // empty: nothing plays
    };
    const Case cases[] = {
        {kDing, kDing},                                         // the key itself first
        {kDoor, "_Assets/_sound/door.ogg"},                     // then the stem's OGG
        {"_Assets/_sound/hurt.wma", "_Assets/_sound/hurt.wav"}, // then its WAV
        {"_Assets/_sound/jump.wma", ""},                        // not the key with ".wav" added
        {"_Assets/_sound/explosion.wav", ""},                   // only ".wma" keys are resolved
    };
    for (const Case& c : cases) {
        if (c.file.empty()) {
            EXPECT_EQ(bank.findSound(c.key), -1) << c.key;
        } else {
            EXPECT_EQ(device.effectFile(bank.findSound(c.key)), c.file) << c.key;
        }
    }

    bank.play(nullptr, "_Assets/_sound/jump.wma");
    EXPECT_TRUE(device.starts.empty());
    ASSERT_EQ(bank.playing().size(), 1u) << "the source exists even without a sound";
    // A source without a sound is not playing, so the next update reaps it like a finished one.
    bank.update();
    EXPECT_TRUE(bank.playing().empty());
}

// ding.wav is refused although it is the very file loaded for the ding: lookup goes by key, not by
// file.
TEST_F(SFXTest, KeysAreComparedExactly) {
    for (const char* wrong :
         {"_Assets/_sound/Ding.wma", "_ASSETS/_sound/ding.wma", "_Assets/_sound/ding.WMA",
          "_Assets/_sound/ding.wav", "_Assets/_sound/ding", ""}) {
        EXPECT_EQ(bank->findSound(wrong), -1) << wrong;
        bank->play(nullptr, wrong);
    }
    EXPECT_TRUE(device.starts.empty());
    EXPECT_GE(bank->findSound(kDing), 0);
}

TEST_F(SFXTest, OneEffectStartedSeveralTimesInAFrameGivesIndependentSounds) {
    for (int i = 0; i < 3; ++i) bank->play(nullptr, kDing);
    ASSERT_EQ(device.starts.size(), 3u);
    std::set<int> channels;
    for (const auto& s : device.starts) {
        EXPECT_EQ(s.effect, bank->findSound(kDing));
        channels.insert(s.handle.index);
    }
    EXPECT_EQ(channels.size(), 3u);
    EXPECT_EQ(bank->playing().size(), 3u);
    device.finish(handleOf(1));
    bank->update();
    EXPECT_TRUE(bank->playing()[0]->isPlaying());
    // The middle sound has been reaped, so entry 1 is now the third one started.
    EXPECT_TRUE(bank->playing()[1]->isPlaying()) << "ending one leaves the others";
}

TEST_F(SFXTest, ReapsOneFinishedSoundPerFrameFromTheFrontKeepingTheOrder) {
    for (const std::string& k : {kDing, kDoor, kRawr, kDing}) bank->play(nullptr, k);
    std::vector<plt::ChannelHandle> h;
    for (size_t i = 0; i < 4; ++i) h.push_back(handleOf(i));
    // The last sound finishes first, yet the one at index 1 is reaped first: the order in the list
    // decides, not the order of ending. One update removes one sound, so the list goes from 4 to 3
    // to 2.
    device.finish(h[3]);
    device.finish(h[1]);

    bank->update();
    ASSERT_EQ(bank->playing().size(), 3u);
    EXPECT_EQ(bank->playing()[0]->channel().index, h[0].index);
    EXPECT_EQ(bank->playing()[1]->channel().index, h[2].index);
    EXPECT_EQ(bank->playing()[2]->channel().index, h[3].index) << "the later one waits a frame";

    bank->update();
    ASSERT_EQ(bank->playing().size(), 2u);
    EXPECT_EQ(bank->playing()[1]->path(), kRawr);

    bank->update();
    EXPECT_EQ(bank->playing().size(), 2u) << "nothing else has finished";
}

TEST_F(SFXTest, ALaterSoundOnAReusedChannelIsNotMistakenForTheEndedOne) {
    bank->play(nullptr, kDing);
    plt::ChannelHandle first = handleOf(0);
    device.finish(first);
    bank->play(nullptr, kDoor); // takes the same free channel
    ASSERT_EQ(handleOf(1).index, first.index);
    // Both handles name the same channel but have different serials, 1 for the ding and 2 for the
    // door. The stop sent for the ding is therefore ignored, and the door plays on.
    bank->update(); // reaps the ding and stops its (stale) channel handle
    ASSERT_EQ(bank->playing().size(), 1u);
    EXPECT_TRUE(bank->playing()[0]->isPlaying()) << "the door sound must survive the reaping";
}

TEST_F(SFXTest, AVolumeChangeReachesOnlyLaterSounds) {
    bank->play(nullptr, kDing);
    bank->setVolume(0.3f);
    bank->update();
    // The listener and the view are both at the screen centre, so the distance is 0 and the gain
    // equals the volume the sound was started with.
    EXPECT_FLOAT_EQ(mixOf(0).gain, 1.0f);
    bank->play(nullptr, kDing);
    EXPECT_FLOAT_EQ(device.starts.back().mix.gain, 0.3f);
    bank->update();
    EXPECT_FLOAT_EQ(mixOf(0).gain, 1.0f);
    EXPECT_FLOAT_EQ(mixOf(1).gain, 0.3f);
}

TEST_F(SFXTest, ASoundIsMixedForItsPlaceBeforeItStarts) {
    const Object* door = makeObject(0, {512.0f + 412.5f, 384.0f});
    bank->setVolume(0.8f);
    bank->play(door, kDoor);
    ASSERT_EQ(device.starts.size(), 1u);
    // 412.5 away gives half gain, times the volume 0.8. The start record is read rather than
    // lastMix, so a sound begun loud and corrected afterwards would fail.
    EXPECT_NEAR(device.starts[0].mix.gain, 0.4f, 1e-5f);
    EXPECT_EQ(device.starts[0].mix.pan, 1.0f);
    EXPECT_FALSE(device.starts[0].loop);
}

// When the hero callback gives nothing, the listener returns to the centre (512, 384) rather than
// staying where the hero was last heard from.
TEST_F(SFXTest, ListenerFollowsTheHeroOnlyWhileALevelIsPlayed) {
    hero = {3000.0f, 100.0f};
    struct Case {
        int state;
        SoundPoint expected;
    };
    for (Case c : {Case{8, {3000.0f, 100.0f}}, Case{12, {512.0f, 384.0f}},
                   Case{3, {512.0f, 384.0f}}, Case{8, {3000.0f, 100.0f}}}) {
        gameState = c.state;
        bank->update();
        EXPECT_EQ(bank->listener().position().x, c.expected.x) << "state " << c.state;
        EXPECT_EQ(bank->listener().position().y, c.expected.y) << "state " << c.state;
    }
}

TEST_F(SFXTest, PausedLevelSoundsAreHeardFromTheScreenCentre) {
    gameState = 12;
    hero = {900.0f, 384.0f};
    const Object* key = makeObject(0, {900.0f, 384.0f});
    bank->play(key, kDing);
    bank->update();
    // Heard from the centre, the key is 900 - 512 = 388 away. In the next part the listener is the
    // hero, who stands on the key, so the gain is 1.
    EXPECT_NEAR(mixOf(0).gain, (800.0f - 388.0f) / 775.0f, 1e-5f);
    gameState = 8;
    bank->update();
    EXPECT_FLOAT_EQ(mixOf(0).gain, 1.0f) << "on the hero again";
}

TEST_F(SFXTest, OwnedSoundsMoveWithTheirOwnerAndFallSilentFarAway) {
    const Object* door = makeObject(0, {512.0f, 384.0f});
    bank->play(door, kDoor);
    EXPECT_FLOAT_EQ(device.starts[0].mix.gain, 1.0f);
    places[door] = {512.0f, 384.0f - 800.0f};
    bank->update();
    // A silent sound is still kept and remixed, so it can come back when its owner returns.
    EXPECT_EQ(mixOf(0).gain, 0.0f);
    places[door] = {512.0f - 20.0f, 384.0f};
    bank->update();
    // At 20 to the left the owner is within 25, so the gain is full, but the pan is -20 / 25 =
    // -0.8 rather than hard left.
    EXPECT_FLOAT_EQ(mixOf(0).gain, 1.0f);
    EXPECT_LT(mixOf(0).pan, 0.0f);
}

TEST_F(SFXTest, UnownedSoundsFollowTheView) {
    gameState = 8;
    hero = {2000.0f, 384.0f};
    view = {1500.0f, 384.0f};
    // Moves the listener to the hero before the sound starts; otherwise the start mix would be
    // taken from the screen centre.
    bank->update();
    bank->play(nullptr, kRawr);
    // The view is 2000 - 1500 = 500 from the hero, leaving 300 of the 800.
    EXPECT_NEAR(device.starts[0].mix.gain, 300.0f / 775.0f, 1e-5f);
    EXPECT_EQ(device.starts[0].mix.pan, -1.0f) << "the view lies left of the hero";
    view = {2000.0f, 384.0f};
    bank->update();
    EXPECT_FLOAT_EQ(mixOf(0).gain, 1.0f);
    EXPECT_EQ(bank->playing()[0]->position().x, 2000.0f);
}

TEST_F(SFXTest, ASoundWhoseOwnerDiesStaysWhereTheOwnerWas) {
    const Object* key = makeObject(0, {600.0f, 384.0f});
    const Object* other = makeObject(1, {700.0f, 384.0f});
    bank->play(key, kDing);
    bank->play(other, kDoor);
    places[key] = {650.0f, 400.0f};
    // Carries the move from 600 to (650, 400) into the source, which is the place it must keep
    // after the owner is gone.
    bank->update();
    kill(key);
    places[other] = {720.0f, 384.0f};
    bank->update(); // must not read the dead key
    bank->update();
    EXPECT_TRUE(bank->playing()[0]->isFrozen());
    EXPECT_EQ(bank->playing()[0]->position().x, 650.0f);
    EXPECT_EQ(bank->playing()[0]->position().y, 400.0f);
    EXPECT_EQ(bank->playing()[1]->position().x, 720.0f) << "other owners still move";
    EXPECT_TRUE(bank->playing()[0]->isPlaying());
}

TEST_F(SFXTest, LoopingSoundsAreNeverReapedUntilTheBankGoes) {
    bank->play(nullptr, kRawr, true);
    ASSERT_EQ(device.starts.size(), 1u);
    EXPECT_TRUE(device.starts[0].loop);
    for (int i = 0; i < 5; ++i) bank->update();
    EXPECT_EQ(bank->playing().size(), 1u);
    // Taken before the bank is destroyed, since handleOf() reads the bank's list.
    plt::ChannelHandle h = handleOf(0);
    // Destroying the bank stops its sounds, which is what ends a loop here.
    bank.reset();
    ASSERT_EQ(device.stops.size(), 1u);
    EXPECT_EQ(device.stops[0].index, h.index);
    EXPECT_FALSE(device.isPlaying(h));
}

// The smallest concrete Object, giving the default owner callback a real object to read.
class Prop final : public Object {
public:
    using Object::Object;
    int getType() const override { return 0; }
};

TEST(SFXDefaults, OwnersAreHeardAtTheirPositionAndOwnerlessSoundsAtTheView) {
    plt::ManualClock clock; // objects keep animation timers
    // Must be in place before the Prop is made, and the old clock is put back only after the Prop
    // is gone, because the services outlive this test.
    plt::Clock* savedClock = std::exchange(plt::services().clock, &clock);
    FakeAudioDevice device;
    device.effectFiles = {shippedFile(kDoor), kRawr};
    // No position callbacks are set, so the bank's own defaults are under test.
    SFX bank(device);
    auto door = std::make_unique<Prop>(512.0f + 412.5f, 384.0f, 10.0f, 10.0f, 0.0f);
    bank.play(door.get(), kDoor);
    bank.play(nullptr, kRawr);
    ASSERT_EQ(device.starts.size(), 2u);
    EXPECT_NEAR(device.starts[0].mix.gain, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(device.starts[1].mix.gain, 1.0f) << "no camera: the screen centre";
    // Ten to the left of the centre is within 25, so the gain rises from 0.5 to full.
    door->setX(512.0f - 10.0f);
    bank.update();
    EXPECT_FLOAT_EQ(device.lastMix.at(device.starts[0].handle.index).gain, 1.0f);
    // Has to come before the reset: it detaches the sound from the address, which then stays at
    // the last x, 512 - 10 = 502.
    bank.forgetOwner(door.get());
    door.reset();
    bank.update(); // reads nothing of the gone door
    EXPECT_EQ(bank.playing()[0]->position().x, 502.0f);
    plt::services().clock = savedClock;
}

// Uses the global bank, so the order of the steps matters: the first sound is reaped before the
// physics hook is tried, which makes the count of 1 belong to the hook alone. The bank is
// destroyed at the end so that later tests do not find it, and destroy() is called a second time
// to check that it accepts a missing bank.
TEST(SFXSingleton, CreateMakesOneBankOnTheInstalledDeviceOrOnSilence) {
    SFX::create();
    ASSERT_NE(g_sfx, nullptr);
    SFX* first = g_sfx;
    SFX::create();
    EXPECT_EQ(g_sfx, first) << "create returns at once when the bank exists";
    g_sfx->play(nullptr, kDing); // no device installed: silence, no crash
    g_sfx->update();
    EXPECT_TRUE(g_sfx->playing().empty());
    phy::playEffect("_Assets/_sound/jump.wma");
    EXPECT_EQ(g_sfx->playing().size(), 1u) << "the physics' effects reach the bank";
    SFX::destroy();
    phy::playEffect("_Assets/_sound/jump.wma"); // the hook is gone with the bank
    EXPECT_EQ(g_sfx, nullptr);
    SFX::destroy();
    Sound::destroy();
}

} // namespace
