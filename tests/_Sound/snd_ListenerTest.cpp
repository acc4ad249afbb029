/*
 * Checks how an offset from the listener becomes a gain and a pan. The table drives the static
 * positionalMix() with offsets, and the last test goes through a Listener object, whose position
 * is subtracted first. Gain depends on distance alone, while pan depends on the horizontal share
 * of that distance.
 */
#include "_Sound/snd_Listener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct MixCase {
    const char* what;
    float dx, dy, volume;
    float gain, pan;
};

// Pan is dx divided by the distance, or by 25 when nearer than that: 10 / 25 gives 0.4, and the
// offset (300, 400) has distance 500 and gives 300 / 500 = 0.6.
class PositionalMixTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(PositionalMixTest, GainFallsLinearlyAndPanFollowsTheSide) {
    const MixCase& c = GetParam();
    plt::ChannelMix m = Listener::positionalMix(c.dx, c.dy, c.volume);
    EXPECT_NEAR(m.gain, c.gain, 1e-5f) << c.what;
    EXPECT_NEAR(m.pan, c.pan, 1e-5f) << c.what;
}

// gain = volume * (800 - d) / 775 between 25 and 800.
INSTANTIATE_TEST_SUITE_P(
    Distances, PositionalMixTest,
    ::testing::Values(MixCase{"on the listener", 0, 0, 1.0f, 1.0f, 0.0f},
                      MixCase{"at 25 to the right: still full, hard right", 25, 0, 1.0f, 1.0f, 1.0f},
                      MixCase{"at 412.5 to the left: half", -412.5f, 0, 1.0f, 0.5f, -1.0f},
                      MixCase{"at 412.5 straight up: half, centred", 0, 412.5f, 1.0f, 0.5f, 0.0f},
                      MixCase{"at 800: silent", 800, 0, 1.0f, 0.0f, 1.0f},
                      MixCase{"at 1000: silent", 0, -1000, 1.0f, 0.0f, 0.0f},
                      MixCase{"effect volume scales the gain", 0, 412.5f, 0.4f, 0.2f, 0.0f},
                      MixCase{"just past 25", 25.5f, 0, 1.0f, 774.5f / 775.0f, 1.0f},
                      MixCase{"inside 25 the pan eases to the centre", 10, 0, 1.0f, 1.0f, 0.4f},
                      MixCase{"diagonal: pan is the sine of the angle", 300, 400, 1.0f,
                              300.0f / 775.0f, 0.6f}),
    [](const ::testing::TestParamInfo<MixCase>& info) {
        // GoogleTest allows no spaces or punctuation in these names, so the index is used and the
        // description is printed on failure instead.
        return "case" + std::to_string(info.index);
    });

// A NaN fails every ordered comparison, so a plain range check could let it through to the mixer.
TEST(PositionalMix, ABadPositionIsSilentNotLoud) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (auto [dx, dy] : {std::pair{nan, 0.0f}, std::pair{0.0f, inf}, std::pair{-inf, nan}}) {
        plt::ChannelMix m = Listener::positionalMix(dx, dy, 1.0f);
        EXPECT_EQ(m.gain, 0.0f);
        EXPECT_FALSE(std::isnan(m.pan));
    }
}

TEST(Listener, StartsAtTheScreenCentreAndHearsRelativeToItsPosition) {
    Listener ear;
    EXPECT_EQ(ear.position().x, 512.0f);
    EXPECT_EQ(ear.position().y, 384.0f);
    ear.setPosition(1000.0f, 2000.0f);
    // The source is 100 to the right of the listener, so the gain is (800 - 100) / 775.
    plt::ChannelMix right = ear.mixFor({1100.0f, 2000.0f}, 1.0f);
    EXPECT_NEAR(right.gain, 700.0f / 775.0f, 1e-5f);
    EXPECT_EQ(right.pan, 1.0f);
    plt::ChannelMix far = ear.mixFor({512.0f, 384.0f}, 1.0f);
    EXPECT_EQ(far.gain, 0.0f) << "the old screen centre is far away now";
}

} // namespace
