#pragma once
#include "platform/plt_Clock.h"
#include "platform/plt_InputDevice.h"
#include "platform/plt_Messages.h"
#include "platform/plt_RunFile.h"

namespace plt {

// Stands between the game and the window's clock, input device and message
// queue, and, while recording, writes down what the game consumes pass by
// pass: the messages it handled, the clock's reading and each device call
// with its result. What is recorded is what the game read, not what the
// system sent, so a press queued between two passes is written into the
// pass that took it.
//
// The clock is read once a pass (at passBegins) and gives that reading until
// the next pass, recording or not: every timer of a pass agrees, and a run
// needs one number a pass to be played back.
class RunRecorder final : public Clock, public InputDevice, public MessageQueue {
  public:
    RunRecorder(Clock& clock, InputDevice& input, MessageQueue& messages);

    // Clock.
    int64_t counter() override { return reading_; }
    int64_t frequency() const override { return clock_.frequency(); }
    void sleepFor(double seconds) override { clock_.sleepFor(seconds); }
    void passBegins() override;

    // InputDevice.
    bool acquire() override;
    bool readKeyboard(uint8_t keys[256]) override;
    bool readMouse(MouseState& out) override;
    void setMouseCaptured(bool captured) override { input_.setMouseCaptured(captured); }
    void placePointer(int x, int y) override { input_.placePointer(x, y); }

    // MessageQueue.
    bool peek(Message& out) override;
    void postQuit(int exitCode) override { messages_.postQuit(exitCode); }

    // Recording starts with the next pass; the clock's reading now is where
    // the run starts from. stop() ends it with the pass in progress.
    void start();
    void stop();
    bool recording() const { return recording_; }
    int64_t startClock() const { return startClock_; }
    RunWriter& writer() { return writer_; }

  private:
    void closePass();

    Clock& clock_;
    InputDevice& input_;
    MessageQueue& messages_;
    int64_t reading_ = 0;
    int64_t startClock_ = 0;
    bool recording_ = false;
    bool passOpen_ = false;
    PassRecord pass_;
    std::vector<Message> waiting_; // handled before the next pass
    RunWriter writer_;
};

} // namespace plt
