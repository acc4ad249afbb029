#include "_GameEngine/game_PlayerProc.h"
#include "_Input/inp_Input.h"
#include "platform/plt_Clock.h"
#include "platform/plt_Keys.h"
#include "platform/plt_ScriptedInput.h"
#include "platform/plt_Services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Event {
    int type;
    bool hasVector;
    Vector2D v;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = plt::services();
        plt::services() = plt::Services{&clock, &device, &device, nullptr, nullptr, true};
        SetPlayerEventObserver(
            [](int type, const Vector2D* v, void* self) {
                static_cast<InputTest*>(self)->events.push_back({type, v != nullptr, v ? *v : Vector2D()});
            },
            this);
        ASSERT_EQ(CreateInput(), 1);
        view.heroExists = true;
        view.playing = true;
        view.cameraX = 0.0f;
        view.cameraY = 0.0f;
    }
    void TearDown() override {
        DestroyInput();
        SetPlayerEventObserver(nullptr, nullptr);
        plt::services() = saved_;
    }
    std::vector<Event> of(int type) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
    void frame() { g_input->update(view); }

    plt::ManualClock clock;
    plt::ScriptedInput device;
    plt::Services saved_;
    InputView view;
    std::vector<Event> events;
};

TEST_F(InputTest, SteeringStrengthGrowsBeyondTheDeadZoneAndIsCapped) {
    struct Case {
        float cursorX;
        int type;     // 0: no push
        float strength;
    } cases[] = {
        {374.0f, 4, 0.0598f}, {376.0f, 4, 0.06f}, {75.0f, 0, 0.0f},
        {-75.0f, 0, 0.0f},    {-175.0f, 3, 0.02f}, {-500.0f, 3, 0.06f},
    };
    for (const Case& c : cases) {
        events.clear();
        g_input->setMousePosition(c.cursorX, 0.0f);
        frame();
        const auto right = of(4), left = of(3);
        if (c.type == 0) {
            EXPECT_TRUE(right.empty() && left.empty()) << "cursor at " << c.cursorX;
            continue;
        }
        const auto& pushes = c.type == 4 ? right : left;
        ASSERT_EQ(pushes.size(), 1u) << "cursor at " << c.cursorX;
        EXPECT_NEAR(pushes[0].v.getX(), c.strength, 1e-6f) << "cursor at " << c.cursorX;
    }
}

TEST_F(InputTest, ACursorFarBelowPushesDownWithStrengthZero) {
    g_input->setMousePosition(0.0f, -300.0f);
    frame();
    ASSERT_EQ(of(5).size(), 1u);
    EXPECT_EQ(of(5)[0].v.getX(), 0.0f);
}

TEST_F(InputTest, ASweepUpAcrossTheHeroFlingsExactlyOnce) {
    g_input->setMousePosition(0.0f, -20.0f);
    for (int i = 0; i < 6; ++i) {
        device.moveMouse(0, -30); // screen up is world up
        frame();
    }
    const auto flings = of(6);
    ASSERT_EQ(flings.size(), 1u);
    EXPECT_NEAR(flings[0].v.getX(), 0.0f, 1e-4f);
    EXPECT_NEAR(flings[0].v.getY(), 10.0f, 1e-3f) << "long sweeps are capped at 10";
}

TEST_F(InputTest, AShortSweepFlingsTenThousandTimesShorter) {
    g_input->setMousePosition(0.0f, -5.0f);
    for (int i = 0; i < 3; ++i) {
        device.moveMouse(0, i == 0 ? -10 : -5);
        frame();
    }
    // Sum (0, 20) scaled by 0.15 is 3 long: under 4, so it is all but cancelled.
    const auto flings = of(6);
    ASSERT_EQ(flings.size(), 1u);
    EXPECT_NEAR(flings[0].v.getY(), 3.0f * 0.0001f, 1e-6f);
}

TEST_F(InputTest, TheCursorStaysOnTheScreen) {
    view.cameraX = 1000.0f;
    view.cameraY = 500.0f;
    g_input->setMousePosition(1000.0f, 500.0f);
    device.moveMouse(5000, 5000);
    frame();
    EXPECT_FLOAT_EQ(g_input->cursor().getX(), 1512.0f);
    EXPECT_FLOAT_EQ(g_input->cursor().getY(), 116.0f);
    device.moveMouse(-9000, -9000);
    frame();
    EXPECT_FLOAT_EQ(g_input->cursor().getX(), 488.0f);
    EXPECT_FLOAT_EQ(g_input->cursor().getY(), 884.0f);
}

TEST_F(InputTest, HeldButtonsAndSpaceRaiseTheirEventOnceOnTheWayDown) {
    device.setButton(0, true);
    device.setButton(1, true);
    device.setKey(plt::SC_Space, true);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(of(7).size(), 1u);
    EXPECT_EQ(of(13).size(), 1u);
    EXPECT_EQ(of(12).size(), 1u);
    device.setButton(0, false);
    frame();
    device.setButton(0, true);
    frame();
    EXPECT_EQ(of(7).size(), 2u);
}

TEST_F(InputTest, TheWheelReelsAndTheAimPointsAtTheCursor) {
    g_input->setMousePosition(0.0f, 0.0f);
    device.moveMouse(300, 0);
    device.turnWheel(-1);
    frame();
    EXPECT_EQ(of(8).size(), 1u);
    ASSERT_FALSE(of(2).empty());
    EXPECT_NEAR(of(2).back().v.getX(), 120.5f, 0.01f);
    device.turnWheel(2);
    frame();
    EXPECT_EQ(of(9).size(), 1u);
}

TEST_F(InputTest, AWindowInTheBackgroundReadsNothingAndRecovers) {
    device.setLost(true);
    device.moveMouse(50, 0);
    frame();
    EXPECT_TRUE(of(2).empty()) << "a failed mouse reading raises nothing";
    device.setLost(false);
    frame();
    EXPECT_EQ(of(2).size(), 1u);
    EXPECT_FLOAT_EQ(g_input->cursor().getX(), 50.0f);
}

} // namespace
