#include "_GameEngine/game_Main.h"
#include "_Graphics/gfx_Menus.h"
#include "_Input/inp_Input.h"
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
    std::function<void()> afterUpdate;
    long updates = 0;
    bool onFrameBoundary(long framesDone, int& exitCode) override {
        exitCode = 0;
        return onBoundary(framesDone);
    }
    void onUpdate() override {
        ++updates;
        if (afterUpdate) afterUpdate();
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

TEST_F(MainLoopTest, FramesThatKeepUpRunOneUpdateEveryTenMilliseconds) {
    std::vector<int64_t> ticks;
    std::vector<long> updates;
    Observer o;
    o.onBoundary = [&](long frames) {
        ticks.push_back(clock.counter());
        updates.push_back(o.updates);
        return frames < 4;
    };
    GameOptions opt;
    opt.observer = &o;
    EXPECT_EQ(RunGame(opt), 0);
    const std::vector<int64_t> tenApart = {0, 10'000, 20'000, 30'000, 40'000};
    ASSERT_EQ(ticks.size(), tenApart.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i] - ticks[0], tenApart[i]);
        EXPECT_EQ(updates[i], static_cast<long>(i));
    }
}

// Each drawn frame takes `frameMs` of real time (the clock moves on while it
// is drawn); the game must still run 100 updates in each second.
class SlowDrawingTest : public MainLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(SlowDrawingTest, TheGameKeepsRealTimeWhateverTheDrawingCosts) {
    const int frameMs = GetParam();
    Observer o;
    long updatesAtOneSecond = -1;
    o.onBoundary = [&](long frames) {
        if (frames > 0) clock.advanceSeconds(frameMs / 1000.0);
        if (clock.counter() >= 1'000'000 && updatesAtOneSecond < 0) updatesAtOneSecond = o.updates;
        return clock.counter() < 1'000'000;
    };
    GameOptions opt;
    opt.observer = &o;
    EXPECT_EQ(RunGame(opt), 0);
    // The updates due up to the last frame drawn before the second was over:
    // one every 10 ms, however the frames fell.
    EXPECT_GE(updatesAtOneSecond, 100 - frameMs / 10 - 1) << frameMs << " ms a frame";
    EXPECT_LE(updatesAtOneSecond, 100) << frameMs << " ms a frame";
}

INSTANTIATE_TEST_SUITE_P(FrameCosts, SlowDrawingTest, ::testing::Values(0, 13, 30, 45));

TEST_F(MainLoopTest, BeyondFiveUpdatesAFrameTheGameSlowsDown) {
    Observer o;
    std::vector<long> perFrame;
    long before = 0;
    o.onBoundary = [&](long frames) {
        perFrame.push_back(o.updates - before);
        before = o.updates;
        clock.advanceSeconds(0.2); // five frames a second
        return frames < 4;
    };
    GameOptions opt;
    opt.observer = &o;
    RunGame(opt);
    const std::vector<long> expected = {0, 5, 5, 5, 5};
    EXPECT_EQ(perFrame, expected);
}

// A key going down between two updates is seen by the first update after it,
// and by no other, even when several run before one frame. (The A key: a
// click would be spent on the opening screen it skips.)
TEST_F(MainLoopTest, APressBeforeALateFrameIsSeenByExactlyOneUpdate) {
    constexpr int kKeyA = 30;
    Observer o;
    std::vector<bool> pressed;
    o.afterUpdate = [&] { pressed.push_back(g_input && g_input->keyPressed(kKeyA)); };
    o.onBoundary = [&](long frames) {
        if (frames == 2) {
            input.setKey(kKeyA, true);
            clock.advanceSeconds(0.04); // the next frame runs four updates
        }
        return frames < 3;
    };
    GameOptions opt;
    opt.observer = &o;
    RunGame(opt);
    const std::vector<bool> expected = {false, false, true, false, false, false};
    EXPECT_EQ(pressed, expected);
}

TEST_F(MainLoopTest, AllPendingMessagesAreHandledBeforeThePass) {
    Observer o;
    bool drained = false;
    o.onBoundary = [&](long frames) {
        if (frames == 0) {
            // Escape on the first splash screen, and more messages behind it.
            input.post({plt::MessageType::KeyDown, 27, 0});
            for (int i = 0; i < 50; ++i)
                input.post({plt::MessageType::Activate, 1, 0});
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
