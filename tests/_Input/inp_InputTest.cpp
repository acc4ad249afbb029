/*
 * Feeds scripted mouse, wheel and key input to the input system and checks the player events it
 * raises, along with cursor, button and capture state. A test changes the scripted device or the
 * view, calls frame() for one update pass, and then looks at the events collected by an observer.
 * Events are told apart by number and pile up over passes until a test clears them. World y grows
 * upwards while mouse and picture y grow downwards, so signs flip between what is fed in and what
 * is expected.
 */
#include "_Input/inp_Input.h"
#include "_GameEngine/game_PlayerProc.h"
#include "platform/plt_Clock.h"
#include "platform/plt_Keys.h"
#include "platform/plt_ScriptedInput.h"
#include "platform/plt_Services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One observed event. hasVector tells an event sent without a vector from one whose vector is
// zero, as both leave v at its default or zero value.
struct Event {
    int type;
    bool hasVector;
    Vector2D v;
};

class InputTest : public ::testing::Test {
  protected:
    // CreateInput() is passed no device, so the services must hold the scripted one before it is
    // called. The former services are kept so that TearDown can put them back.
    void SetUp() override {
        saved_ = plt::services();
        plt::services() = plt::Services{&clock, &device, &device, nullptr, nullptr, true};
        SetPlayerEventObserver(
            [](int type, const Vector2D* v, void* self) {
                // The lambda captures nothing, as a plain function pointer is needed, so the
                // fixture arrives through self. The vector is copied, and a null one is replaced
                // by a default.
                static_cast<InputTest*>(self)->events.push_back(
                    {type, v != nullptr, v ? *v : Vector2D()});
            },
            this);
        ASSERT_EQ(CreateInput(), 1);
        view.heroExists = true;
        view.playing = true;
        view.cameraX = 0.0f;
        view.cameraY = 0.0f;
    }
    // Undoes SetUp in reverse: the input goes while its device is still installed, and the
    // observer is removed before the fixture it points to dies.
    void TearDown() override {
        DestroyInput();
        SetPlayerEventObserver(nullptr, nullptr);
        plt::services() = saved_;
    }
    // Filters the events collected so far, in the order they came. The result is a copy, so a
    // later frame() does not change it.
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

// Strength is (distance - 75) * 0.0002, at most 0.06: 374 gives 299 * 0.0002 = 0.0598, while 376
// would give 0.0602 and is capped. At 75 exactly there is no push.
TEST_F(InputTest, SteeringStrengthGrowsBeyondTheDeadZoneAndIsCapped) {
    struct Case {
        float cursorX;
        int type; // 0: no push
        float strength;
    } cases[] = {
        {374.0f, 4, 0.0598f}, {376.0f, 4, 0.06f},  {75.0f, 0, 0.0f},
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
        // Strength is positive for both sides; the event type, 3 for left and 4 for right, carries
        // the direction.
        EXPECT_NEAR(pushes[0].v.getX(), c.strength, 1e-6f) << "cursor at " << c.cursorX;
    }
}

// The event itself still has to be raised, exactly once, though its strength is zero.
TEST_F(InputTest, ACursorFarBelowPushesDownWithStrengthZero) {
    g_input->setMousePosition(0.0f, -300.0f);
    frame();
    ASSERT_EQ(of(5).size(), 1u);
    EXPECT_EQ(of(5)[0].v.getX(), 0.0f);
}

TEST_F(InputTest, ASweepUpAcrossTheHeroFlingsExactlyOnce) {
    g_input->setMousePosition(0.0f, -20.0f);
    // The cursor climbs from -20 through 10, 40 and on to 160. It passes y = 0 in the first pass,
    // and the passes after that must not raise a second fling.
    for (int i = 0; i < 6; ++i) {
        device.moveMouse(0, -30); // screen up is world up
        frame();
    }
    const auto flings = of(6);
    ASSERT_EQ(flings.size(), 1u);
    EXPECT_NEAR(flings[0].v.getX(), 0.0f, 1e-4f);
    // Three moves of 30 scaled by 0.15 are already 13.5 long, which is over the cap.
    EXPECT_NEAR(flings[0].v.getY(), 10.0f, 1e-3f) << "long sweeps are capped at 10";
}

TEST_F(InputTest, AShortSweepFlingsTenThousandTimesShorter) {
    g_input->setMousePosition(0.0f, -5.0f);
    for (int i = 0; i < 3; ++i) {
        // The cursor goes from -5 to 5, 10 and 15, so the three moves add up to 10 + 5 + 5 = 20.
        device.moveMouse(0, i == 0 ? -10 : -5);
        frame();
    }
    // Sum (0, 20) scaled by 0.15 is 3 long: under 4, so it is all but cancelled.
    const auto flings = of(6);
    ASSERT_EQ(flings.size(), 1u);
    EXPECT_NEAR(flings[0].v.getY(), 3.0f * 0.0001f, 1e-6f);
}

// The picture reaches 512 to each side of the camera and 384 up and down. With the camera at
// (1000, 500) that bounds x to 488..1512 and y to 116..884.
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

// Button 0 raises event 7, button 1 event 13 and space event 12, each on the change from up to
// down and not while held.
TEST_F(InputTest, HeldButtonsAndSpaceRaiseTheirEventOnceOnTheWayDown) {
    device.setButton(0, true);
    device.setButton(1, true);
    device.setKey(plt::SC_Space, true);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(of(7).size(), 1u);
    EXPECT_EQ(of(13).size(), 1u);
    EXPECT_EQ(of(12).size(), 1u);
    device.setButton(0, false);
    // The release needs a pass of its own; without it the input would see the button down in both
    // readings and raise nothing.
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
    // The cursor is 300 to the right but the aim's x is about 120.5, so the vector is not simply
    // the cursor's position.
    EXPECT_NEAR(of(2).back().v.getX(), 120.5f, 0.01f);
    // Two notches in one pass still make a single event 9; a negative turn makes event 8.
    device.turnWheel(2);
    frame();
    EXPECT_EQ(of(9).size(), 1u);
}

// Motion made while the device is lost is not dropped: the first good reading delivers it, so the
// cursor ends at 50.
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

TEST_F(InputTest, AClickBetweenTwoReadingsIsPressedInExactlyOnePass) {
    // Each row: what happens before a pass, and whether that pass sees a
    // left press and the left button held.
    struct Pass {
        int clicks; // presses that came and went since the last pass
        int hold;   // -1 leave, 0 release, 1 press and keep
        bool pressed;
        bool held;
    } passes[] = {
        {1, -1, true, false},                        // a 1 ms click
        {0, -1, false, false},                       // ...seen once only
        {2, -1, true, false},                        // a double click inside one pass...
        {0, -1, true, false},                        // ...gives its second press to the next
        {0, -1, false, false}, {9, -1, true, false}, // a busy game's backlog is kept to four
                                                     // presses
        {0, -1, true, false},  {0, -1, true, false}, {0, -1, true, false},
        {0, -1, false, false}, {0, 1, true, true},  // pressed and held
        {0, -1, false, true},  {1, -1, true, true}, // released and pressed again between passes
        {0, 0, false, false},
    };
    // Total of presses expected so far, compared with the number of event 7 after every pass. The
    // table ends at 9 shots for 14 presses, because five of the nine in the backlog are dropped.
    int shots = 0;
    for (size_t i = 0; i < std::size(passes); ++i) {
        const Pass& p = passes[i];
        // Clicks go in before the hold change, so a row with both would end in the state given by
        // hold.
        for (int c = 0; c < p.clicks; ++c)
            device.click(0);
        if (p.hold >= 0) device.setButton(0, p.hold == 1);
        frame();
        EXPECT_EQ(g_input->mousePressed(0), p.pressed) << "pass " << i;
        EXPECT_EQ(g_input->mouseDown(0), p.held) << "pass " << i;
        shots += p.pressed ? 1 : 0;
        EXPECT_EQ(of(7).size(), size_t(shots)) << "pass " << i << ": one shot per press";
    }
}

// keyPressed() reports a press since the last pass and keyDown() the state now, so a quick tap
// gives true for the first and false for the second.
TEST_F(InputTest, AKeyTappedBetweenTwoReadingsIsPressedOnce) {
    device.tapKey(plt::SC_Space);
    frame();
    EXPECT_TRUE(g_input->keyPressed(plt::SC_Space));
    EXPECT_FALSE(g_input->keyDown(plt::SC_Space));
    EXPECT_EQ(of(12).size(), 1u);
    frame();
    EXPECT_FALSE(g_input->keyPressed(plt::SC_Space));
    EXPECT_EQ(of(12).size(), 1u);
}

// A failed reading must clear the pressed state; keeping the last good one would repeat the click
// in every pass until the window returns.
TEST_F(InputTest, APressIsNotSeenAgainWhileTheWindowIsInTheBackground) {
    device.setButton(0, true);
    frame();
    ASSERT_TRUE(g_input->mousePressed(0));
    device.setLost(true);
    frame();
    EXPECT_FALSE(g_input->mousePressed(0)) << "the menus would act on it twice";
}

// consumeClicks() hides the press from whoever asks later in the same pass, and must not swallow a
// click that arrives afterwards.
TEST_F(InputTest, AConsumedClickIsGoneForTheRestOfThePassOnly) {
    device.click(0);
    frame();
    ASSERT_TRUE(g_input->mousePressed(0));
    g_input->consumeClicks();
    EXPECT_FALSE(g_input->mousePressed(0));
    device.click(0);
    frame();
    EXPECT_TRUE(g_input->mousePressed(0)) << "the next click counts";
}

// Going from play to a menu and back covers both release and renewed capture.
TEST_F(InputTest, TheMouseIsCapturedOnlyInPlay) {
    for (bool playing : {true, false, true}) {
        view.playing = playing;
        frame();
        EXPECT_EQ(device.mouseCaptured(), playing);
    }
}

// Released, the cursor is where the pointer is: the picture's pixel (px, py)
// shows the world point (cameraX - 512 + px, cameraY + 384 - py).
TEST_F(InputTest, AReleasedMouseSetsTheCursorToThePointerAndCapturedMovesIt) {
    view.playing = false;
    struct Case {
        float camX, camY;
        int px, py;
        float x, y;
    } cases[] = {
        {512.0f, 384.0f, 0, 0, 0.0f, 768.0f},       {512.0f, 384.0f, 1024, 768, 1024.0f, 0.0f},
        {512.0f, 384.0f, 300, 100, 300.0f, 668.0f}, {2000.0f, -100.0f, 512, 384, 2000.0f, -100.0f},
        {512.0f, 384.0f, -50, 900, 0.0f, 0.0f}, // over the bars: kept on the picture
    };
    // For the third row, x = 512 - 512 + 300 = 300 and y = 384 + 384 - 100 = 668.
    for (const Case& c : cases) {
        view.cameraX = c.camX;
        view.cameraY = c.camY;
        device.movePointer(c.px, c.py);
        frame();
        EXPECT_FLOAT_EQ(g_input->cursor().getX(), c.x) << c.px << "," << c.py;
        EXPECT_FLOAT_EQ(g_input->cursor().getY(), c.y) << c.px << "," << c.py;
    }
    // Once captured, motion is added to the cursor and the pointer's last place no longer counts:
    // (30, 40) from the origin gives (30, -40).
    view.playing = true;
    view.cameraX = view.cameraY = 0.0f;
    g_input->setMousePosition(0.0f, 0.0f);
    device.moveMouse(30, 40);
    frame();
    EXPECT_FLOAT_EQ(g_input->cursor().getX(), 30.0f);
    EXPECT_FLOAT_EQ(g_input->cursor().getY(), -40.0f);
}

// The reverse mapping: px = x - cameraX + 512 and py = cameraY + 384 - y. The last row gives 1384
// - 1300.4 = 83.6 and expects 84, so pixels are rounded, not cut off.
TEST_F(InputTest, TheDeviceIsToldWhereTheCursorIsInPicturePixels) {
    struct Case {
        float camX, camY, x, y;
        int px, py;
    } cases[] = {
        {512.0f, 384.0f, 512.0f, 384.0f, 512, 384},
        {512.0f, 384.0f, 100.0f, 700.0f, 100, 68},
        {3000.0f, 1000.0f, 2600.0f, 1300.4f, 112, 84},
    };
    // The mouse is released but its pointer never moves here, so the position set by hand survives
    // the pass.
    view.playing = false;
    for (const Case& c : cases) {
        view.cameraX = c.camX;
        view.cameraY = c.camY;
        g_input->setMousePosition(c.x, c.y);
        frame();
        EXPECT_EQ(device.placedX(), c.px);
        EXPECT_EQ(device.placedY(), c.py);
    }
}

} // namespace
