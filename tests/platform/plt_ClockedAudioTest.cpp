// The runner's sound card: sounds last their lengths on the game's clock, not
// on the wall clock, so every run hears them end on the same pass.
#include "platform/plt_ClockedAudio.h"

#include "platform/plt_Clock.h"
#include "tests/_Sound/snd_TempTree.h"
#include "tests/support/support_Wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int64_t kMs = plt::ManualClock::kFrequency / 1000;

// A mono 16-bit WAV at the mixer's own rate, so its length survives the
// conversion exactly: 44.1 frames a millisecond.
std::string wavOfMilliseconds(uint32_t ms) {
    const uint32_t rate = 44100;
    return support::monoWav(rate, rate / 1000 * ms + rate % 1000 * ms / 1000, 1000, 25);
}

class ClockedAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        device = plt::openClockedAudioDevice(3, clock, error);
        ASSERT_NE(device, nullptr) << error;
    }
    int effect(uint32_t ms) {
        return device->loadEffect(
            tree.add("e" + std::to_string(ms) + ".wav", wavOfMilliseconds(ms)));
    }

    plt::ManualClock clock;
    TempTree tree;
    std::unique_ptr<plt::AudioDevice> device;
};

TEST_F(ClockedAudioTest, AnEffectSoundsForExactlyItsLengthOnTheClock) {
    const int beep = effect(100);
    ASSERT_GE(beep, 0);
    EXPECT_EQ(device->loadEffect(tree.path("missing.wav")), -1);
    const plt::ChannelHandle h = device->startEffect(beep, false, {});
    ASSERT_TRUE(h.valid());
    clock.advance(100 * kMs - 1);
    EXPECT_TRUE(device->isPlaying(h)) << "a tick before its end";
    clock.advance(1);
    EXPECT_FALSE(device->isPlaying(h)) << "its length has run";
    const plt::ChannelHandle looped = device->startEffect(beep, true, {});
    clock.advance(10'000 * kMs);
    EXPECT_TRUE(device->isPlaying(looped)) << "a loop never ends by itself";
    device->stop(looped);
    EXPECT_FALSE(device->isPlaying(looped));
    EXPECT_FALSE(device->startEffect(-1, false, {}).valid());
    EXPECT_FALSE(device->startEffect(7, false, {}).valid());
}

TEST_F(ClockedAudioTest, FreeChannelsFirstThenTheOldestSoundGivesUpItsChannel) {
    const int shortOne = effect(50);
    const int longOne = effect(1000);
    const plt::ChannelHandle a = device->startEffect(longOne, false, {});
    const plt::ChannelHandle b = device->startEffect(shortOne, false, {});
    const plt::ChannelHandle c = device->startEffect(longOne, false, {});
    EXPECT_EQ(a.index, 0);
    EXPECT_EQ(b.index, 1);
    EXPECT_EQ(c.index, 2);
    clock.advance(60 * kMs); // b has ended: its channel is free again
    const plt::ChannelHandle d = device->startEffect(longOne, false, {});
    EXPECT_EQ(d.index, 1);
    EXPECT_FALSE(device->isPlaying(b)) << "the old handle answers for its own sound only";
    const plt::ChannelHandle e = device->startEffect(longOne, false, {});
    EXPECT_EQ(e.index, 0) << "every channel busy: the oldest sound gives way";
    EXPECT_FALSE(device->isPlaying(a));
    EXPECT_TRUE(device->isPlaying(e));
    EXPECT_TRUE(device->isPlaying(c));
}

TEST_F(ClockedAudioTest, ASongPlaysItsLengthWithItsTags) {
    const std::string fixtures = "tests/_Sound/fixtures/";
    ASSERT_TRUE(device->openMusic(fixtures + "tagged.mp3"));
    EXPECT_EQ(device->musicTag(plt::MusicTag::Artist), "Kelp Choir");
    EXPECT_EQ(device->musicTag(plt::MusicTag::Title), "Tide Pool");
    const double length = device->musicLengthMs();
    EXPECT_GT(length, 200.0) << "a quarter second of tone";
    EXPECT_LT(length, 400.0);
    EXPECT_FALSE(device->musicPlaying()) << "opened, not yet started";
    ASSERT_TRUE(device->playMusic(0.5f));
    EXPECT_FLOAT_EQ(device->musicVolume(), 64.0f / 128.0f);
    clock.advance(100 * kMs);
    EXPECT_TRUE(device->musicPlaying());
    EXPECT_DOUBLE_EQ(device->musicPositionMs(), 100.0);
    // It ends on the first 10 ms pass at least its length after the start.
    double elapsed = 100.0;
    while (device->musicPlaying() && elapsed < 10'000.0) {
        clock.advance(10 * kMs);
        elapsed += 10.0;
    }
    EXPECT_GE(elapsed, length);
    EXPECT_LT(elapsed, length + 10.0);
    EXPECT_DOUBLE_EQ(device->musicPositionMs(), length) << "parked at its end";

    ASSERT_TRUE(device->openMusic(fixtures + "untagged.mp3"));
    EXPECT_EQ(device->musicTag(plt::MusicTag::Artist), "");
    EXPECT_FALSE(device->openMusic(fixtures + "broken.mp3"));
    EXPECT_FALSE(device->playMusic(1.0f)) << "nothing is open";
    EXPECT_LT(device->musicLengthMs(), 0.0);
    EXPECT_EQ(device->musicTag(plt::MusicTag::Title), "");
}

} // namespace
