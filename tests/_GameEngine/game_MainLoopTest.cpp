#include "_GameEngine/game_Main.h"
#include "_Graphics/gfx_Menus.h"
#include "platform/plt_Clock.h"
#include "platform/plt_ScriptedInput.h"
#include "platform/plt_Services.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class Observer final : public FrameObserver {
public:
    std::function<bool(long)> onBoundary;
    bool onFrameBoundary(long framesDone, int& exitCode) override {
        exitCode = 0;
        return onBoundary(framesDone);
    }
};

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = plt::services();
        plt::services() = plt::Services{&clock, &input, &input, nullptr, nullptr, true};
    }
    void TearDown() override { plt::services() = saved_; }

    plt::ManualClock clock;
    plt::ScriptedInput input;
    plt::Services saved_;
};

TEST_F(MainLoopTest, PassesRunTenMillisecondsApartAndNeverCatchUp) {
    std::vector<int64_t> ticks;
    Observer o;
    o.onBoundary = [&](long frames) {
        ticks.push_back(clock.counter());
        if (frames == 2) clock.advanceSeconds(0.035); // a long pass
        return frames < 5;
    };
    GameOptions opt;
    opt.observer = &o;
    EXPECT_EQ(RunGame(opt), 0);
    ASSERT_EQ(ticks.size(), 6u);
    EXPECT_EQ(ticks[1] - ticks[0], 10'000);
    EXPECT_EQ(ticks[2] - ticks[1], 10'000);
    // After a 35 ms pass the next one runs at once, and the one after 10 ms later.
    EXPECT_EQ(ticks[3] - ticks[2], 35'000);
    EXPECT_EQ(ticks[4] - ticks[3], 10'000);
}

TEST_F(MainLoopTest, AllPendingMessagesAreHandledBeforeThePass) {
    Observer o;
    bool drained = false;
    o.onBoundary = [&](long frames) {
        if (frames == 0) {
            // Escape on the first splash screen, and more messages behind it.
            input.post({plt::MessageType::KeyDown, 27, 0});
            for (int i = 0; i < 50; ++i) input.post({plt::MessageType::Activate, 1, 0});
            return true;
        }
        plt::Message m;
        drained = !input.peek(m);
        EXPECT_EQ(g_menus->GameState, 2) << "Escape went to the main menu before the pass";
        return false;
    };
    GameOptions opt;
    opt.observer = &o;
    RunGame(opt);
    EXPECT_TRUE(drained);
}

TEST_F(MainLoopTest, CloseEndsTheLoopWithStatusZero) {
    Observer o;
    long last = -1;
    o.onBoundary = [&](long frames) {
        last = frames;
        if (frames == 3) input.post({plt::MessageType::Close, 0, 0});
        return true;
    };
    GameOptions opt;
    opt.observer = &o;
    EXPECT_EQ(RunGame(opt), 0);
    EXPECT_EQ(last, 3) << "no pass runs after the window is closed";
    EXPECT_EQ(g_menus, nullptr) << "shutdown destroyed the front end";
}

} // namespace
