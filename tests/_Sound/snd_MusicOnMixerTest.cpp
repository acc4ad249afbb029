/*
 * Runs the music player and the effect bank against the real mixer, with real files and real time.
 * Each test opens its own device, copies fixtures into a temporary Music folder and then calls
 * update() about every 10 ms until the expected state shows or 20 seconds pass. The paths of
 * fixtures and effects are relative, so the tests must be started from the directory that holds
 * tests and _Assets.
 */
#include "_Sound/snd_Music.h"
#include "_Sound/snd_SFX.h"

#include "tests/_Sound/snd_TempTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// The real mixer on SDL's dummy driver, which consumes sound in real time.
class OnMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that is already set in the environment. It has to
        // come before the device is opened, when SDL chooses its driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        device = plt::openMixerAudioDevice(10, error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so device is not used when
        // null.
        ASSERT_NE(device, nullptr) << error;
    }
    std::string addFixture(const std::string& fixture, const std::string& as) {
        std::string to = tree.path("Music/") + as;
        std::filesystem::create_directories(tree.path("Music"));
        std::filesystem::copy_file("tests/_Sound/fixtures/" + fixture, to);
        return to;
    }
    // Updates once a frame until `done` or a generous deadline.
    template <class Pred> bool runFrames(Music& m, Pred done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            m.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Asks once more, so a condition met by the last update before the deadline still counts.
        return done();
    }

    TempTree tree;
    std::unique_ptr<plt::AudioDevice> device;
};

TEST_F(OnMixerTest, TheShippedEffectsAllLoad) {
    SFX bank(*device);
    for (const char* key : SFX::kEffectKeys) EXPECT_GE(bank.findSound(key), 0) << key;
    bank.play(nullptr, SFX::kEffectKeys[0]);
    bank.play(nullptr, SFX::kEffectKeys[0]);
    ASSERT_EQ(bank.playing().size(), 2u);
    EXPECT_TRUE(bank.playing()[0]->isPlaying());
    EXPECT_TRUE(bank.playing()[1]->isPlaying());
    // Two starts of one effect need separate channels, or the second would cut off the first.
    EXPECT_NE(bank.playing()[0]->channel().index, bank.playing()[1]->channel().index);
}

TEST_F(OnMixerTest, ASongThatEndsStartsAgainWhenItIsTheOnlyOne) {
    addFixture("untagged.mp3", "only.mp3");
    Music music(*device);
    music.enable();
    music.setVolume(0.5f);
    music.load(tree.path("Music/"));
    ASSERT_EQ(music.startCount(), 1u);
    EXPECT_EQ(music.caption().text(), "Unknown Artist - Unknown Title");
    // Three starts mean the song has ended and begun again twice.
    EXPECT_TRUE(runFrames(music, [&] { return music.startCount() >= 3; }));
    EXPECT_FALSE(music.hasGivenUp());
}

TEST_F(OnMixerTest, ABrokenFileIsPassedOverForOneThatPlays) {
    addFixture("broken.mp3", "a.mp3");
    addFixture("broken.mp3", "b.mp3");
    addFixture("tagged.mp3", "c.mp3");
    // Different seeds vary the order in which the broken files and the good one come up.
    for (unsigned seed : {1u, 2u, 3u}) {
        Music music(*device);
        music.seed(seed);
        music.enable();
        music.setVolume(1.0f);
        music.load(tree.path("Music/"));
        EXPECT_TRUE(runFrames(music, [&] { return music.startCount() >= 1; }));
        // Songs are indexed in sorted order, so c.mp3 is 2 whatever the shuffle does.
        EXPECT_EQ(music.current(), 2);
        EXPECT_EQ(music.caption().text(), "Kelp Choir - Tide Pool");
        music.setVolume(0.3f);
        // The mixer keeps volume as a whole number from 0 to 128, so 0.3 comes back rounded by up
        // to one such step.
        EXPECT_NEAR(device->musicVolume(), 0.3f, 1.0f / 128) << "at once, not next frame";
    }
}

TEST_F(OnMixerTest, OnlyBrokenFilesLeaveTheMusicQuiet) {
    addFixture("broken.mp3", "a.mp3");
    addFixture("broken.mp3", "b.mp3");
    Music music(*device);
    music.enable();
    music.load(tree.path("Music/"));
    EXPECT_TRUE(runFrames(music, [&] { return music.hasGivenUp(); }));
    EXPECT_EQ(music.startCount(), 0u);
    EXPECT_FALSE(device->musicPlaying());
}

} // namespace
