/*
 * Queues messages and holds the key and mouse state set by code until it is read. A successful
 * reading hands the state over and clears what happens only once, so taps, clicks and movement are
 * seen a single time while held keys and buttons stay.
 */
#include "platform/plt_ScriptedInput.h"

#include "platform/plt_Keys.h"

#include <cstring>

namespace plt {

bool ScriptedInput::peek(Message& out) {
    if (!messages_.empty()) {
        out = messages_.front();
        messages_.pop_front();
        return true;
    }
    // Quit waits until the queue is empty.
    if (quitPosted_) {
        quitPosted_ = false;
        out = {MessageType::Quit, static_cast<uint32_t>(quitCode_), 0};
        return true;
    }
    return false;
}

void ScriptedInput::postQuit(int exitCode) {
    quitPosted_ = true;
    quitCode_ = exitCode;
}

void ScriptedInput::setKey(int scanCode, bool down) {
    if (scanCode <= 0 || scanCode > 255) return;
    keys_[scanCode] = down ? 0x80 : 0;
    if (const int vk = scanCodeToVirtualKey(scanCode)) {
        post({down ? MessageType::KeyDown : MessageType::KeyUp, static_cast<uint32_t>(vk),
              keyLParam(scanCode)});
    }
}

bool ScriptedInput::readKeyboard(uint8_t keys[256]) {
    if (lost_) return false;
    std::memcpy(keys, keys_, sizeof keys_);
    // A key held and tapped reads 0x81 now and 0x80 next time; a tap alone reads 0x01, then 0.
    for (uint8_t& k : keys_)
        k &= 0x80;
    return true;
}

bool ScriptedInput::readMouse(MouseState& out) {
    if (lost_) return false;
    out = mouse_;
    mouse_.dx = mouse_.dy = mouse_.wheel = 0;
    for (uint8_t& p : mouse_.presses)
        p = 0;
    mouse_.pointerMoved = false;
    return true;
}

} // namespace plt
