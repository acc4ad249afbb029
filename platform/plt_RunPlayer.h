#pragma once
#include "platform/plt_Clock.h"
#include "platform/plt_InputDevice.h"
#include "platform/plt_Messages.h"
#include "platform/plt_RunFile.h"

#include <cstdint>

namespace plt {

// Plays a run back to the game: the clock, the input device and the message
// queue give, pass by pass, exactly what the game consumed when the run was
// recorded. A call the recording does not have at that point (the game has
// gone another way) puts the player out of step: it remembers the first such
// pass and from then on reads nothing. Once the run is over the clock goes
// on by the last step and the devices read nothing.
class RunPlayer final : public Clock, public InputDevice, public MessageQueue {
  public:
    explicit RunPlayer(RunReader& run);

    // Watching in a window: the real window's closing ends the watch, and so
    // does its Escape (turned into the quit message); its function keys F2 to
    // F12 pass (a screenshot, the frame rate); its other messages are taken
    // and dropped so the window stays alive. Pointer placing and mouse
    // capture go to `device`.
    void setLive(MessageQueue* messages, InputDevice* device) {
        live_ = messages;
        liveDevice_ = device;
    }

    // Clock.
    int64_t counter() override { return reading_; }
    int64_t frequency() const override { return run_.header().clockFrequency; }
    void sleepFor(double) override {}
    void passBegins() override;

    // InputDevice.
    bool acquire() override;
    bool readKeyboard(uint8_t keys[256]) override;
    bool readMouse(MouseState& out) override;
    void setMouseCaptured(bool captured) override;
    void placePointer(int x, int y) override;

    // MessageQueue.
    bool peek(Message& out) override;
    void postQuit(int exitCode) override;

    // Passes begun so far (the first is 1).
    uint64_t passesDone() const { return passes_; }
    bool finished() const { return passes_ >= run_.header().passes; }
    // The pass where the game first asked for something the run does not
    // have; 0 while in step.
    uint64_t outOfStepAt() const { return outOfStep_; }

  private:
    const DeviceCall* take(DeviceCall::Kind kind);
    bool liveMessage(Message& out);

    RunReader& run_;
    MessageQueue* live_ = nullptr;
    InputDevice* liveDevice_ = nullptr;
    int64_t reading_ = 0;
    int64_t step_ = 0;
    uint64_t passes_ = 0;
    uint64_t outOfStep_ = 0;
    PassRecord current_;
    PassRecord next_;
    bool haveNext_ = false;
    size_t nextMessage_ = 0;
    size_t nextCall_ = 0;
    bool quitPosted_ = false;
    int quitCode_ = 0;
};

} // namespace plt
