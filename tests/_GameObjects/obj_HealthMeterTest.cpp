#include "_GameObjects/obj_HealthMeter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The meter's six pictures, "Health5" (full) to "Health0", stand in for the
// art so that the test reads no script.
class HealthMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnimationList& list = HealthMeter::animations();
        if (!list.empty()) return;
        for (int i = 0; i <= HealthMeter::kMaxHealth; ++i) {
            const std::string name = "Health" + std::to_string(HealthMeter::kMaxHealth - i);
            list.push_back({name, Animation{"Meter", {FrameRect{0.1f * i, 0, 0.1f * i + 0.1f, 1, 0}}, 0}});
        }
    }
};

TEST_F(HealthMeterTest, ShowsFiveMinusHealth) {
    HealthMeter meter(100, 200, 125, 110);
    EXPECT_EQ(meter.getType(), 21);
    EXPECT_EQ(meter.getAnim().getAnimationName(), "Health5") << "a new meter is full";
    struct Case {
        int health;
        int index;
        const char* name;
    };
    const Case cases[] = {{5, 0, "Health5"}, {4, 1, "Health4"}, {1, 4, "Health1"}, {0, 5, "Health0"},
                          // Out of range: the nearest end, never a missing picture.
                          {-3, 5, "Health0"}, {9, 0, "Health5"}};
    for (const Case& c : cases) {
        meter.setHealth(c.health);
        EXPECT_EQ(meter.shownIndex(), c.index) << "health " << c.health;
        EXPECT_EQ(meter.getAnim().getAnimationName(), c.name) << "health " << c.health;
        EXPECT_TRUE(meter.isDrawn());
    }
}

} // namespace
