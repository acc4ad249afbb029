#include "platform/plt_RunRecorder.h"
#include "platform/plt_RunPlayer.h"
#include "platform/plt_ScriptedInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// What one pass of a game reads, in its order: messages, the clock (twice:
// every reading of a pass must agree), the keyboard (again after acquiring
// when the first read fails) and the mouse.
struct Reading {
    std::vector<plt::Message> messages;
    int64_t clock1 = 0;
    int64_t clock2 = 0;
    uint8_t keys[256] = {};
    bool keyboardOk = false;
    plt::MouseState mouse;
    bool mouseOk = false;
};

template <class Queue, class Clock, class Device>
Reading onePass(Queue& q, Clock& clock, Device& d) {
    Reading r;
    plt::Message m;
    while (q.peek(m))
        r.messages.push_back(m);
    clock.passBegins();
    r.clock1 = clock.counter();
    r.keyboardOk = d.readKeyboard(r.keys);
    if (!r.keyboardOk) {
        d.acquire();
        r.keyboardOk = d.readKeyboard(r.keys);
    }
    r.clock2 = clock.counter();
    r.mouseOk = d.readMouse(r.mouse);
    return r;
}

class RunRecorderTest : public ::testing::Test {
  protected:
    // Ten passes of play with a click between two passes, Escape, a tap of
    // Space, a moving mouse, a clock that does not step evenly and a stretch
    // where the window is in the back.
    std::vector<Reading> record(std::string& file) {
        plt::RunRecorder rec(clock, input, input);
        rec.start();
        std::vector<Reading> seen;
        for (int i = 0; i < 10; ++i) {
            clock.advance(10'000 + (i % 3) * 17);
            if (i == 2) input.click(0);
            if (i == 3) input.post({plt::MessageType::KeyDown, 27, plt::keyLParam(1)});
            if (i == 4) input.tapKey(57);
            if (i > 5) input.moveMouse(i, -i);
            input.setLost(i == 7);
            seen.push_back(onePass(rec, rec, rec));
        }
        rec.stop();
        plt::RunHeader h;
        h.level = 1;
        h.clockFrequency = rec.frequency();
        h.startClock = rec.startClock();
        file = rec.writer().finish(h, {});
        return seen;
    }

    plt::ManualClock clock;
    plt::ScriptedInput input;
};

TEST_F(RunRecorderTest, APlayedRunGivesTheGameWhatItReadWhenRecorded) {
    std::string file;
    const std::vector<Reading> seen = record(file);
    plt::RunReader run;
    std::string error;
    ASSERT_TRUE(run.parse(file, error)) << error;
    ASSERT_EQ(run.header().passes, seen.size());
    plt::RunPlayer player(run);
    for (size_t i = 0; i < seen.size(); ++i) {
        const Reading r = onePass(player, player, player);
        const Reading& w = seen[i];
        EXPECT_EQ(r.messages.size(), w.messages.size()) << "pass " << i;
        EXPECT_EQ(r.clock1, w.clock1) << "pass " << i;
        EXPECT_EQ(r.clock2, w.clock1) << "one reading a pass";
        EXPECT_EQ(r.keyboardOk, w.keyboardOk) << "pass " << i;
        EXPECT_EQ(std::memcmp(r.keys, w.keys, 256), 0) << "pass " << i;
        EXPECT_EQ(r.mouseOk, w.mouseOk) << "pass " << i;
        EXPECT_EQ(r.mouse.dx, w.mouse.dx) << "pass " << i;
        EXPECT_EQ(r.mouse.presses[0], w.mouse.presses[0]) << "pass " << i;
    }
    EXPECT_EQ(seen[2].mouse.presses[0], 1) << "the click went to the pass after it";
    EXPECT_EQ(seen[3].messages.size(), 1u);
    EXPECT_FALSE(seen[7].keyboardOk);
    EXPECT_FALSE(seen[7].mouseOk);
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.outOfStepAt(), 0u);
    // After the run the clock goes on by the last step and nothing is read.
    const Reading after = onePass(player, player, player);
    EXPECT_EQ(after.clock1 - seen.back().clock1, seen[9].clock1 - seen[8].clock1);
    EXPECT_EQ(after.mouse.dx, 0);
    EXPECT_EQ(player.outOfStepAt(), 0u);
}

TEST_F(RunRecorderTest, AGameThatReadsOtherwiseIsOutOfStepAtThatPass) {
    std::string file;
    record(file);
    plt::RunReader run;
    std::string error;
    ASSERT_TRUE(run.parse(file, error)) << error;
    plt::RunPlayer player(run);
    onePass(player, player, player);
    player.passBegins();
    plt::MouseState m;
    player.readMouse(m); // the recording read the keyboard first
    EXPECT_EQ(player.outOfStepAt(), 2u);
}

TEST_F(RunRecorderTest, NothingIsRecordedBeforeStartAndQuittingNeverIs) {
    plt::RunRecorder rec(clock, input, input);
    onePass(rec, rec, rec);
    EXPECT_EQ(rec.writer().passes(), 0u);
    rec.start();
    input.postQuit(0);
    onePass(rec, rec, rec);
    rec.stop();
    EXPECT_EQ(rec.writer().passes(), 1u);
    plt::RunReader run;
    std::string error;
    plt::RunHeader h;
    h.level = 1;
    h.clockFrequency = 1;
    ASSERT_TRUE(run.parse(rec.writer().finish(h, {}), error)) << error;
    plt::PassRecord p;
    ASSERT_TRUE(run.nextPass(p));
    EXPECT_TRUE(p.messages.empty());
}

} // namespace
