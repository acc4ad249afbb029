/*
 * Key translation and the scripted input device are checked here without a window. `ScriptedInput`
 * is fed keys, motion, messages and loss, and is then read back through the same calls that a
 * consumer makes: `readKeyboard`, `readMouse`, `acquire` and `peek`.
 */
#include "platform/plt_Keys.h"
#include "platform/plt_ScriptedInput.h"

#include <gtest/gtest.h>

TEST(Keys, ScanCodesMapToTheVirtualKeysTheGameTests) {
    // Scan code 0 and the out-of-range 300 must both give 0, meaning no key.
    struct Case { int scan, vk; } cases[] = {
        {plt::SC_Escape, 27}, {plt::SC_F1, 112}, {plt::SC_N, 'N'},
        {25, 'P'}, // the P key is not F1 even though 'p' is 112
        {plt::SC_Space, 32}, {plt::SC_Enter, 13}, {plt::SC_Backspace, 8}, {0, 0}, {300, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plt::scanCodeToVirtualKey(c.scan), c.vk) << "scan code " << c.scan;
    }
    EXPECT_EQ(plt::virtualKeyToScanCode(112), plt::SC_F1);
}

TEST(ScriptedInput, KeyPressSetsTheStateAndPostsItsMessage) {
    plt::ScriptedInput in;
    in.setKey(plt::SC_Escape, true);
    // One `setKey` feeds two readers: the 256-byte state, indexed by scan code, and the message
    // queue, which carries the virtual key 27 and keeps the scan code inside `lParam`.
    uint8_t keys[256];
    ASSERT_TRUE(in.readKeyboard(keys));
    EXPECT_EQ(keys[plt::SC_Escape], 0x80);
    plt::Message m;
    ASSERT_TRUE(in.peek(m));
    EXPECT_EQ(m.type, plt::MessageType::KeyDown);
    EXPECT_EQ(m.wParam, 27u);
    EXPECT_EQ(plt::scanCodeOf(m.lParam), plt::SC_Escape);
    EXPECT_FALSE(in.peek(m));
}

TEST(ScriptedInput, ALostDeviceReadsNothingUntilItIsBack) {
    plt::ScriptedInput in;
    in.moveMouse(3, -4);
    in.setLost(true);
    plt::MouseState ms;
    EXPECT_FALSE(in.readMouse(ms));
    EXPECT_FALSE(in.acquire());
    // Motion queued before the loss survives the failed reading and arrives in full with the first
    // one that succeeds.
    in.setLost(false);
    ASSERT_TRUE(in.readMouse(ms));
    EXPECT_EQ(ms.dx, 3);
    EXPECT_EQ(ms.dy, -4);
    ASSERT_TRUE(in.readMouse(ms));
    EXPECT_EQ(ms.dx, 0) << "motion is consumed by a reading";
}

TEST(ScriptedInput, QuitComesAfterThePendingMessages) {
    plt::ScriptedInput in;
    in.postQuit(0);
    in.post({plt::MessageType::Char, 'a', 0});
    plt::Message m;
    ASSERT_TRUE(in.peek(m));
    EXPECT_EQ(m.type, plt::MessageType::Char);
    ASSERT_TRUE(in.peek(m));
    EXPECT_EQ(m.type, plt::MessageType::Quit);
    EXPECT_FALSE(in.peek(m));
}
