#include "platform/plt_Audio.h"

#include "tests/_Sound/snd_TempTree.h"
#include "tests/support/support_Wav.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::string wavBytes(double seconds) {
    const uint32_t rate = 22050;
    return support::monoWav(rate, static_cast<uint32_t>(seconds * rate), 2000, 25);
}

TEST(SilentAudioDevice, AcceptsEverythingAndPlaysNothing) {
    auto dev = plt::createSilentAudioDevice();
    EXPECT_TRUE(dev->isSilent());
    EXPECT_EQ(dev->loadEffect("_Assets/_sound/rawr.wav"), -1);
    plt::ChannelHandle h = dev->startEffect(0, false, {});
    EXPECT_FALSE(h.valid());
    EXPECT_FALSE(dev->isPlaying(h));
    dev->setMix(h, {0.5f, 0.5f});
    dev->stop(h);
    EXPECT_FALSE(dev->openMusic("tests/_Sound/fixtures/tagged.mp3"));
    EXPECT_FALSE(dev->playMusic(1.0f));
    EXPECT_FALSE(dev->musicPlaying());
    EXPECT_LT(dev->musicLengthMs(), 0.0);
    EXPECT_EQ(dev->musicTag(plt::MusicTag::Artist), "");
}

class MixerAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        device = plt::openMixerAudioDevice(10, error);
        ASSERT_NE(device, nullptr) << error;
        longWav = tree.add("long.wav", wavBytes(5.0));
    }

    TempTree tree;
    std::unique_ptr<plt::AudioDevice> device;
    std::string longWav;
};

TEST_F(MixerAudioDeviceTest, OnlyOneMixerAtATime) {
    std::string error;
    EXPECT_EQ(plt::openMixerAudioDevice(10, error), nullptr);
    EXPECT_FALSE(error.empty());
    auto fallback = plt::openAudioDevice(10);
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->isSilent()) << "a failed open gives silence, not a crash";
}

TEST_F(MixerAudioDeviceTest, LoadsWavAndRefusesMissingOrBadFiles) {
    EXPECT_GE(device->loadEffect(longWav), 0);
    EXPECT_EQ(device->loadEffect(tree.path("missing.wav")), -1);
    EXPECT_EQ(device->loadEffect(tree.add("bad.wav", "not a wave file at all")), -1);
    EXPECT_FALSE(device->startEffect(-1, false, {}).valid());
    EXPECT_FALSE(device->startEffect(99, false, {}).valid());
}

TEST_F(MixerAudioDeviceTest, SoundsPlayUntilStoppedAndStaleHandlesAreInert) {
    int fx = device->loadEffect(longWav);
    ASSERT_GE(fx, 0);
    plt::ChannelHandle a = device->startEffect(fx, false, {1.0f, -1.0f});
    ASSERT_TRUE(a.valid());
    EXPECT_TRUE(device->isPlaying(a));
    device->stop(a);
    EXPECT_FALSE(device->isPlaying(a));
    plt::ChannelHandle b = device->startEffect(fx, false, {0.5f, 0.0f});
    ASSERT_TRUE(b.valid());
    EXPECT_EQ(b.index, a.index) << "the freed channel is reused";
    EXPECT_FALSE(device->isPlaying(a));
    device->stop(a); // stale: must not stop b
    EXPECT_TRUE(device->isPlaying(b));
}

TEST_F(MixerAudioDeviceTest, AnEleventhSoundTakesTheOldestChannel) {
    int fx = device->loadEffect(longWav);
    ASSERT_GE(fx, 0);
    std::vector<plt::ChannelHandle> handles;
    for (int i = 0; i < 11; ++i)
        handles.push_back(device->startEffect(fx, false, {}));
    for (const auto& h : handles)
        ASSERT_TRUE(h.valid());
    EXPECT_FALSE(device->isPlaying(handles[0]));
    for (int i = 1; i < 11; ++i)
        EXPECT_TRUE(device->isPlaying(handles[i])) << i;
    EXPECT_EQ(handles[10].index, handles[0].index);
}

TEST_F(MixerAudioDeviceTest, MusicVolumeIsTheMixersAtOnce) {
    ASSERT_TRUE(device->openMusic("tests/_Sound/fixtures/tagged.mp3"));
    ASSERT_TRUE(device->playMusic(0.5f));
    EXPECT_NEAR(device->musicVolume(), 0.5f, 1.0f / 128);
    device->setMusicVolume(0.0f);
    EXPECT_EQ(device->musicVolume(), 0.0f);
    EXPECT_TRUE(device->musicPlaying()) << "silent, yet running";
    device->setMusicVolume(1.0f);
    EXPECT_EQ(device->musicVolume(), 1.0f);
}

TEST_F(MixerAudioDeviceTest, ReadsMp3TagsAndRefusesABrokenMp3) {
    ASSERT_TRUE(device->openMusic("tests/_Sound/fixtures/tagged.mp3"));
    EXPECT_EQ(device->musicTag(plt::MusicTag::Artist), "Kelp Choir");
    EXPECT_EQ(device->musicTag(plt::MusicTag::Title), "Tide Pool");
    EXPECT_GT(device->musicLengthMs(), 100.0);
    ASSERT_TRUE(device->openMusic("tests/_Sound/fixtures/artist_only.mp3"));
    EXPECT_EQ(device->musicTag(plt::MusicTag::Artist), "Kelp Choir");
    EXPECT_EQ(device->musicTag(plt::MusicTag::Title), "");
    ASSERT_TRUE(device->openMusic("tests/_Sound/fixtures/untagged.mp3"));
    EXPECT_EQ(device->musicTag(plt::MusicTag::Artist), "");
    EXPECT_EQ(device->musicTag(plt::MusicTag::Title), "");
    EXPECT_FALSE(device->openMusic("tests/_Sound/fixtures/broken.mp3"));
    EXPECT_FALSE(device->openMusic("tests/_Sound/fixtures/no_such.mp3"));
    EXPECT_FALSE(device->playMusic(1.0f)) << "nothing is open after a failed open";
}

// One byte of a frame's size changed: the mixer's own tag reader once read
// past its buffer here. The song plays; its caption comes from the intact
// ID3v1 tag at the back.
TEST_F(MixerAudioDeviceTest, ASongWithADamagedTagPlaysWithoutItsText) {
    std::ifstream in("tests/_Sound/fixtures/tagged.mp3", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t artistSize = bytes.find("TPE1") + 6;
    ASSERT_LT(artistSize, 80u);
    for (char value : {'\x01', '\x7F', '\xFF'}) {
        std::string damaged = bytes;
        damaged[artistSize] = value;
        const std::string path = tree.add("damaged.mp3", damaged);
        ASSERT_TRUE(device->openMusic(path)) << device->loadError();
        EXPECT_TRUE(device->playMusic(1.0f));
        EXPECT_GT(device->musicLengthMs(), 100.0);
        EXPECT_EQ(device->musicTag(plt::MusicTag::Artist), "Kelp Choir");
    }
}

// What is not a regular file is refused before anything reads from it; a
// FIFO would otherwise wait for a writer for ever.
TEST_F(MixerAudioDeviceTest, RefusesWhatIsNotAFileNamingIt) {
    const std::string fifo = tree.path("song.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(device->openMusic(fifo));
    EXPECT_NE(device->loadError().find(fifo), std::string::npos) << device->loadError();
    EXPECT_EQ(device->loadEffect(fifo), -1);
    EXPECT_NE(device->loadError().find("FIFO"), std::string::npos) << device->loadError();
    EXPECT_EQ(device->loadEffect("/dev/zero"), -1);
    EXPECT_NE(device->loadError().find("device"), std::string::npos) << device->loadError();
    const std::string junk = tree.add("junk.wav", "RIFF....WAVEnot really");
    EXPECT_EQ(device->loadEffect(junk), -1);
    EXPECT_NE(device->loadError().find(junk), std::string::npos) << device->loadError();
    EXPECT_GT(device->loadEffect(longWav), -1);
    EXPECT_EQ(device->loadError(), "");
}


// Opened on a thread of its own, the device forwards to what openAudioDevice
// gives: the mixer, or silence while another mixer holds the sound. One that
// is let go without ever being called waits for its opening and closes what
// it opened, so the mixer can be opened again.
TEST(AudioDeviceAheadTest, ForwardsToWhatOpeningTheDeviceGives) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempTree tree;
    {
        auto ahead = plt::openAudioDeviceAhead(10);
        ASSERT_NE(ahead, nullptr);
        EXPECT_FALSE(ahead->isSilent());
        EXPECT_EQ(ahead->channelCount(), 10);
        const int fx = ahead->loadEffect(tree.add("long.wav", wavBytes(5.0)));
        ASSERT_GE(fx, 0) << ahead->loadError();
        EXPECT_TRUE(ahead->isPlaying(ahead->startEffect(fx, false, {})));
        auto second = plt::openAudioDeviceAhead(10);
        EXPECT_TRUE(second->isSilent()) << "one mixer at a time";
    }
    { auto unused = plt::openAudioDeviceAhead(4); }
    std::string error;
    EXPECT_NE(plt::openMixerAudioDevice(10, error), nullptr) << error;
}

} // namespace
