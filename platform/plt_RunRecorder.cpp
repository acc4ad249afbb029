/*
 * Forwards the game's clock, device and message calls to the real ones and gathers what they gave
 * into one PassRecord at a time. passBegins() hands the finished pass to the writer and opens the
 * next, and device calls made until the following one are appended in order. Messages collect in
 * waiting_ first, because they belong to the pass that begins after they are taken.
 */
#include "platform/plt_RunRecorder.h"

namespace plt {

RunRecorder::RunRecorder(Clock& clock, InputDevice& input, MessageQueue& messages)
    : clock_(clock), input_(input), messages_(messages), reading_(clock.counter()) {}

void RunRecorder::passBegins() {
    reading_ = clock_.counter();
    if (!recording_) return;
    // The finished pass has to reach the writer before pass_ is refilled below.
    closePass();
    pass_.clock = reading_;
    pass_.messages.swap(waiting_);
    waiting_.clear();
    pass_.calls.clear();
    passOpen_ = true;
}

void RunRecorder::closePass() {
    if (passOpen_) writer_.addPass(pass_);
    passOpen_ = false;
}

void RunRecorder::start() {
    startClock_ = reading_;
    writer_.begin(reading_);
    // Messages taken before start() are dropped, and device calls go unrecorded until passBegins()
    // opens the first pass.
    waiting_.clear();
    passOpen_ = false;
    recording_ = true;
}

void RunRecorder::stop() {
    if (!recording_) return;
    closePass();
    recording_ = false;
}

bool RunRecorder::acquire() {
    const bool ok = input_.acquire();
    if (passOpen_) {
        DeviceCall& c = pass_.calls.emplace_back();
        c.kind = DeviceCall::Kind::Acquire;
        c.ok = ok;
    }
    return ok;
}

bool RunRecorder::readKeyboard(uint8_t keys[256]) {
    const bool ok = input_.readKeyboard(keys);
    if (passOpen_) {
        DeviceCall& c = pass_.calls.emplace_back();
        c.kind = DeviceCall::Kind::Keyboard;
        c.ok = ok;
        if (ok) std::copy(keys, keys + 256, c.keys.begin());
    }
    return ok;
}

bool RunRecorder::readMouse(MouseState& out) {
    const bool ok = input_.readMouse(out);
    if (passOpen_) {
        DeviceCall& c = pass_.calls.emplace_back();
        c.kind = DeviceCall::Kind::Mouse;
        c.ok = ok;
        if (ok) c.mouse = out;
    }
    return ok;
}

// Quitting is not part of a run: a run that ends in it is not kept.
bool RunRecorder::peek(Message& out) {
    if (!messages_.peek(out)) return false;
    if (recording_ && out.type != MessageType::Quit) waiting_.push_back(out);
    return true;
}

} // namespace plt
