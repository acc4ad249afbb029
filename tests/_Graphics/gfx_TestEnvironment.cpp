#include "platform/plt_Clock.h"
#include "platform/plt_Services.h"

#include <gtest/gtest.h>

namespace {

// Every animation controller holds a timer, and a timer reads the game's
// clock: the tests run on a manual one unless a test installs its own.
class ClockEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        if (!plt::services().clock) plt::services().clock = &clock_;
    }
    void TearDown() override {
        if (plt::services().clock == &clock_) plt::services().clock = nullptr;
    }

private:
    plt::ManualClock clock_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ClockEnvironment);

} // namespace
