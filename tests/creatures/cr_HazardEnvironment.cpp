#include "platform/plt_Clock.h"
#include "platform/plt_Services.h"

#include <gtest/gtest.h>

namespace {

// Every object carries an animation timer, which reads the platform clock: the
// whole program runs on a clock that moves only when a test advances it.
class ManualClockEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        saved_ = plt::services();
        plt::services().clock = &clock_;
        plt::services().headless = true;
    }
    void TearDown() override { plt::services() = saved_; }

private:
    plt::ManualClock clock_;
    plt::Services saved_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ManualClockEnvironment);

} // namespace
