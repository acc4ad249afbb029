#include "platform/plt_RunPlayer.h"

#include <cstring>

namespace plt {

namespace {
constexpr uint32_t kEscape = 27;
// F1 to F12: the window's own keys (the frame rate, a screenshot) still work.
constexpr uint32_t kF1 = 112;
constexpr uint32_t kF12 = 123;
} // namespace

RunPlayer::RunPlayer(RunReader& run) : run_(run), reading_(run.header().startClock) {
    run_.rewind();
    haveNext_ = run_.nextPass(next_);
}

void RunPlayer::passBegins() {
    ++passes_;
    if (!haveNext_) {
        // Over: time goes on as it went at the end, and nothing is pressed.
        reading_ += step_;
        current_ = PassRecord{};
        nextCall_ = 0;
        return;
    }
    // Messages of this pass the game did not take come too late: out of step.
    if (nextMessage_ < next_.messages.size() && outOfStep_ == 0) outOfStep_ = passes_;
    step_ = next_.clock - reading_;
    reading_ = next_.clock;
    current_.messages.clear();
    std::swap(current_, next_);
    nextMessage_ = 0;
    nextCall_ = 0;
    haveNext_ = run_.nextPass(next_);
}

const DeviceCall* RunPlayer::take(DeviceCall::Kind kind) {
    if (outOfStep_ != 0 || passes_ == 0) return nullptr;
    if (nextCall_ < current_.calls.size() && current_.calls[nextCall_].kind == kind)
        return &current_.calls[nextCall_++];
    // The run is over: the game reads on, and nothing happens.
    if (finished() && current_.calls.empty()) return nullptr;
    outOfStep_ = passes_;
    return nullptr;
}

bool RunPlayer::acquire() {
    const DeviceCall* c = take(DeviceCall::Kind::Acquire);
    return c ? c->ok : true;
}

bool RunPlayer::readKeyboard(uint8_t keys[256]) {
    const DeviceCall* c = take(DeviceCall::Kind::Keyboard);
    if (c && c->ok) {
        std::memcpy(keys, c->keys.data(), 256);
        return true;
    }
    std::memset(keys, 0, 256);
    return !c;
}

bool RunPlayer::readMouse(MouseState& out) {
    const DeviceCall* c = take(DeviceCall::Kind::Mouse);
    out = c && c->ok ? c->mouse : MouseState{};
    return c ? c->ok : true;
}

void RunPlayer::setMouseCaptured(bool captured) {
    if (liveDevice_) liveDevice_->setMouseCaptured(captured);
}

void RunPlayer::placePointer(int x, int y) {
    if (liveDevice_) liveDevice_->placePointer(x, y);
}

// The real window: closing and the function keys but F1 pass through, Escape
// becomes quitting, the rest is dropped (the run has its own keys and mouse).
bool RunPlayer::liveMessage(Message& out) {
    if (!live_) return false;
    Message m;
    while (live_->peek(m)) {
        switch (m.type) {
        case MessageType::Quit:
        case MessageType::Close:
        case MessageType::Destroy:
            out = m;
            return true;
        case MessageType::KeyDown:
            if (m.wParam == kEscape) {
                out = {MessageType::Quit, 0, 0};
                return true;
            }
            if (m.wParam >= kF1 && m.wParam <= kF12 && m.wParam != kF1) {
                out = m;
                return true;
            }
            break;
        default:
            break;
        }
    }
    return false;
}

bool RunPlayer::peek(Message& out) {
    if (liveMessage(out)) return true;
    if (haveNext_ && nextMessage_ < next_.messages.size()) {
        out = next_.messages[nextMessage_++];
        return true;
    }
    if (quitPosted_) {
        quitPosted_ = false;
        out = {MessageType::Quit, static_cast<uint32_t>(quitCode_), 0};
        return true;
    }
    return false;
}

void RunPlayer::postQuit(int exitCode) {
    if (live_) {
        live_->postQuit(exitCode);
        return;
    }
    quitPosted_ = true;
    quitCode_ = exitCode;
}

} // namespace plt
