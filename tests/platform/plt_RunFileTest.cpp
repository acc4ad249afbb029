/*
 * A recorded run goes through a full round trip here: `RunWriter` takes `begin`, then the passes
 * in order, then `finish` with a header and a track, and `RunReader` parses the bytes and hands
 * the passes back one by one. Small builders make the device calls and passes, and `sampleFile`
 * joins them into one file that most tests share. The later tests damage such files and expect
 * `parse` to refuse them with a reason.
 */
#include "platform/plt_RunFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using plt::DeviceCall;
using plt::MouseState;
using plt::PassRecord;

// `keys` pairs a key's index with its state byte. A failed reading ignores them, as it has no
// state to record.
DeviceCall keyboard(std::initializer_list<std::pair<int, uint8_t>> keys, bool ok = true) {
    DeviceCall c;
    c.kind = DeviceCall::Kind::Keyboard;
    c.ok = ok;
    if (ok)
        for (auto [k, v] : keys)
            c.keys[static_cast<size_t>(k)] = v;
    return c;
}

DeviceCall mouse(const MouseState& m, bool ok = true) {
    DeviceCall c;
    c.kind = DeviceCall::Kind::Mouse;
    c.ok = ok;
    if (ok) c.mouse = m;
    return c;
}

DeviceCall acquire(bool ok) {
    DeviceCall c;
    c.kind = DeviceCall::Kind::Acquire;
    c.ok = ok;
    return c;
}

// The order of `calls` is part of the record, since a replay has to answer the same calls in the
// same order.
PassRecord pass(int64_t clock, std::vector<DeviceCall> calls,
                std::vector<plt::Message> messages = {}) {
    PassRecord p;
    p.clock = clock;
    p.calls = std::move(calls);
    p.messages = std::move(messages);
    return p;
}

MouseState still() {
    return {};
}

// A stretch of play with every kind of pass: still ones in a row (a run of
// quiet passes), a jittery clock, keys held and tapped, movement, the wheel,
// a button held across passes and pressed twice in one, the released
// pointer, window messages, a lost device and an odd button byte.
std::vector<PassRecord> samplePasses() {
    std::vector<PassRecord> v;
    int64_t t = 1'000'000;
    // Advances the clock and returns the new value, so the first pass is at 1'010'000, one step
    // after the start clock.
    auto next = [&](int64_t step) { return t += step; };
    for (int i = 0; i < 30; ++i)
        v.push_back(pass(next(10'000), {keyboard({}), mouse(still())}));
    // The state goes from 0x81 to 0x80 with the key still down, so a format that kept only the top
    // bit would fail the comparison.
    v.push_back(pass(next(10'137), {keyboard({{57, 0x81}}), mouse(still())}));
    v.push_back(pass(next(9'981), {keyboard({{57, 0x80}}), mouse(still())}));
    MouseState moved;
    moved.dx = 40;
    moved.dy = -25;
    moved.wheel = -240;
    v.push_back(pass(next(9'981), {keyboard({{57, 0x80}}), mouse(moved)}));
    MouseState held;
    held.buttons[0] = 0x80;
    held.presses[0] = 2;
    v.push_back(pass(next(10'000), {keyboard({}), mouse(held)},
                     {{plt::MessageType::KeyDown, 27, plt::keyLParam(1)}}));
    // The presses belong to the pass in which they happened, while the button stays down for five
    // more passes.
    held.presses[0] = 0;
    for (int i = 0; i < 5; ++i)
        v.push_back(pass(next(10'000), {keyboard({}), mouse(held)}));
    MouseState pointer;
    pointer.pointerMoved = true;
    pointer.x = 1100;
    pointer.y = -3;
    v.push_back(pass(next(10'000), {keyboard({}), mouse(pointer)},
                     {{plt::MessageType::Char, 'A', 0}, {plt::MessageType::Activate, 0, 0}}));
    // Five calls in one pass, four of them failures: the outcomes must come back in this order,
    // although the failed readings carry no state.
    v.push_back(pass(next(10'000), {keyboard({}, false), acquire(false), keyboard({}, false),
                                    mouse(still(), false), acquire(true)}));
    MouseState odd;
    odd.buttons[3] = 0x81;
    // At the sample's clock frequency of 1'000'000 this step is twelve seconds, far from the usual
    // 10'000 ticks.
    v.push_back(pass(next(12'000'000), {keyboard({{2, 0x80}}), mouse(odd)}));
    for (int i = 0; i < 3; ++i)
        v.push_back(pass(next(10'000), {keyboard({}), mouse(still())}));
    return v;
}

// The values are chosen to strain the encoding: the seed is above 2'147'483'647 and so does not
// fit a signed 32-bit number, and `heroHash` has its top bit set. `startState` is given its
// length, 8, because it begins with a zero byte. `passes` is left unset, as the writer counts
// them.
plt::RunHeader sampleHeader() {
    plt::RunHeader h;
    h.gameVersion = "1.2.3";
    h.level = 2;
    h.seed = 4'000'000'000u;
    h.levelChecksum = 0x0123456789abcdefull;
    h.clockFrequency = 1'000'000;
    h.startClock = 1'000'000;
    h.endState = 14;
    h.finishTime = 123.456f;
    h.name = "Abc";
    h.heroHash = 0xfedcba9876543210ull;
    h.startState = std::string("\0\1\2state", 8);
    h.startedInPass = true;
    h.heroPlaced = true;
    h.heroX = 9700.5f;
    h.heroY = -870.25f;
    return h;
}

std::string sampleFile(std::vector<PassRecord>* passes = nullptr) {
    const std::vector<PassRecord> v = samplePasses();
    if (passes) *passes = v;
    plt::RunWriter w;
    // The same value as `startClock` in `sampleHeader()`; the two have to agree for the clocks to
    // come back right.
    w.begin(1'000'000);
    for (const PassRecord& p : v)
        w.addPass(p);
    plt::RunTrack track;
    track.every = 2;
    track.points = 2;
    // One sample for every second pass, plus the one at the start: 45 passes give 45 / 2 + 1 = 23
    // samples. Each holds two points of x and y, so `xy` gets 92 floats.
    for (size_t s = 0; s <= v.size() / 2; ++s)
        for (float f : {10.0f + s, 20.125f, -3.5f * s, 1e5f})
            track.xy.push_back(f);
    return w.finish(sampleHeader(), track);
}

// Compared field by field, because a `memcmp` over the whole struct would also compare padding
// bytes, whose values are not defined.
bool sameMouse(const MouseState& a, const MouseState& b) {
    return a.dx == b.dx && a.dy == b.dy && a.wheel == b.wheel &&
           std::memcmp(a.buttons, b.buttons, 8) == 0 && std::memcmp(a.presses, b.presses, 8) == 0 &&
           a.pointerMoved == b.pointerMoved && a.x == b.x && a.y == b.y;
}

TEST(RunFileTest, EveryPassComesBackAsItWasConsumed) {
    std::vector<PassRecord> want;
    plt::RunReader r;
    std::string error;
    ASSERT_TRUE(r.parse(sampleFile(&want), error)) << error;
    EXPECT_EQ(r.header().passes, want.size());
    // One record is reused for all passes, so messages or calls left over from an earlier pass
    // would show up in the counts below.
    PassRecord got;
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_TRUE(r.nextPass(got)) << "pass " << i;
        EXPECT_EQ(got.clock, want[i].clock) << "pass " << i;
        ASSERT_EQ(got.messages.size(), want[i].messages.size()) << "pass " << i;
        for (size_t m = 0; m < got.messages.size(); ++m) {
            EXPECT_EQ(got.messages[m].type, want[i].messages[m].type);
            EXPECT_EQ(got.messages[m].wParam, want[i].messages[m].wParam);
            EXPECT_EQ(got.messages[m].lParam, want[i].messages[m].lParam);
        }
        ASSERT_EQ(got.calls.size(), want[i].calls.size()) << "pass " << i;
        for (size_t c = 0; c < got.calls.size(); ++c) {
            const DeviceCall& a = got.calls[c];
            const DeviceCall& b = want[i].calls[c];
            EXPECT_EQ(a.kind, b.kind) << "pass " << i << " call " << c;
            EXPECT_EQ(a.ok, b.ok) << "pass " << i << " call " << c;
            // Only the outcome of a failed call is compared, since its state means nothing.
            if (!b.ok) continue;
            if (b.kind == DeviceCall::Kind::Keyboard) {
                EXPECT_EQ(a.keys, b.keys) << "pass " << i;
            } else if (b.kind == DeviceCall::Kind::Mouse) {
                EXPECT_TRUE(sameMouse(a.mouse, b.mouse)) << "pass " << i;
            }
        }
    }
    EXPECT_FALSE(r.nextPass(got));
    // Rewinding must also reset the running clock, or the first pass would come back with a later
    // time.
    r.rewind();
    ASSERT_TRUE(r.nextPass(got));
    EXPECT_EQ(got.clock, want[0].clock);
}

TEST(RunFileTest, TheHeaderAndTheTrackComeBack) {
    plt::RunReader r;
    std::string error;
    ASSERT_TRUE(r.parse(sampleFile(), error)) << error;
    const plt::RunHeader& h = r.header();
    const plt::RunHeader w = sampleHeader();
    EXPECT_EQ(h.gameVersion, w.gameVersion);
    EXPECT_EQ(h.level, w.level);
    EXPECT_EQ(h.seed, w.seed);
    EXPECT_EQ(h.levelChecksum, w.levelChecksum);
    EXPECT_EQ(h.clockFrequency, w.clockFrequency);
    EXPECT_EQ(h.startClock, w.startClock);
    EXPECT_EQ(h.endState, w.endState);
    EXPECT_EQ(h.finishTime, w.finishTime);
    EXPECT_EQ(h.name, w.name);
    EXPECT_EQ(h.heroHash, w.heroHash);
    EXPECT_EQ(h.startState, w.startState);
    EXPECT_TRUE(h.startedInPass);
    EXPECT_TRUE(h.heroPlaced);
    EXPECT_EQ(h.heroX, w.heroX);
    EXPECT_EQ(h.heroY, w.heroY);
    ASSERT_EQ(r.track().points, 2u);
    // Four floats a sample, so index 4 is the first x of the second sample: 10 + 1 = 11.
    ASSERT_EQ(r.track().xy.size(), 4u * (samplePasses().size() / 2 + 1));
    EXPECT_EQ(r.track().xy[4], 11.0f);
    EXPECT_EQ(r.track().xy[5], 20.125f); // eighths of a pixel are exact
    EXPECT_EQ(r.track().xy[7], 1e5f);
}

TEST(RunFileTest, StillPassesCostAlmostNothing) {
    plt::RunWriter w;
    w.begin(0);
    // Equal clock steps and untouched devices let the passes merge into a run. Even one byte a
    // pass would come to 10'000 bytes, against a limit of 16.
    for (int i = 1; i <= 10'000; ++i)
        w.addPass(pass(i * 10'000, {keyboard({}), mouse(still())}));
    EXPECT_LT(w.bytes(), 16u);
}

// Takes the string by value, so the caller's good file stays intact for the next case.
std::string withByte(std::string s, size_t at, char c) {
    s[at] = c;
    return s;
}

TEST(RunFileTest, DamagedFilesAreRefusedWithAReason) {
    const std::string good = sampleFile();
    const size_t versionAt = 10; // after "GLOAMBYRUN"
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string manyPasses = good;
    {
        // A header that claims more passes than any run has.
        plt::RunWriter w;
        w.begin(0);
        plt::RunHeader h = sampleHeader();
        std::string small = w.finish(h, {});
        // The pass count 0 is one byte; put a 5-byte count of 2^32 there.
        const size_t countAt = small.find(std::string("\x00\x0e", 2), versionAt);
        // The count is searched together with the byte after it, 0x0e, which equals the sample's
        // `endState` of 14. Changing that value in `sampleHeader()` would break this search and
        // the one for the count of 3 further down.
        ASSERT_NE(countAt, std::string::npos);
        // Seven bits a byte, lowest first: four bytes of 0x80 add nothing but say that more
        // follows, and 0x10 shifted by 28 bits is 2^32.
        manyPasses = small.substr(0, countAt) + std::string("\x80\x80\x80\x80\x10", 5) +
                     small.substr(countAt + 1);
    }
    std::string backwards;
    {
        plt::RunWriter w;
        w.begin(1000);
        w.addPass(pass(2000, {keyboard({}), mouse(still())}));
        // The writer takes the step from 2000 back to 1500 without complaint; it is the reader
        // that has to refuse it.
        w.addPass(pass(1500, {keyboard({}), mouse(still())}));
        backwards = w.finish(sampleHeader(), {});
    }
    const std::vector<Case> cases = {
        {"empty", "", "not a run file"},
        {"text", "1 cursor 990 2240\n", "not a run file"},
        {"another format version", withByte(good, versionAt, 7),
         "format version 7, this game reads 1"},
        {"a truncated file", good.substr(0, good.size() / 2), "cut off"},
        {"bytes after the end", good + "x", "bytes after the end"},
        {"a header claiming 2^32 passes", manyPasses, "more than any run can have"},
        {"the last byte gone", good.substr(0, good.size() - 1), "ends early"},
        {"a clock that runs backwards", backwards, "the clock runs backwards"},
    };
    for (const Case& c : cases) {
        plt::RunReader r;
        std::string error;
        EXPECT_FALSE(r.parse(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // After a refused parse the reader must hand out no passes, not even those that came
        // before the damage.
        PassRecord p;
        EXPECT_FALSE(r.nextPass(p)) << c.what;
    }
}

TEST(RunFileTest, EveryCutOfAFileIsRefused) {
    const std::string good = sampleFile();
    // Runs from the empty file to one byte short of the whole, so a cut inside any field or
    // exactly between two of them is covered.
    for (size_t n = 0; n < good.size(); ++n) {
        plt::RunReader r;
        std::string error;
        EXPECT_FALSE(r.parse(good.substr(0, n), error)) << "cut at " << n;
        EXPECT_FALSE(error.empty());
    }
}

TEST(RunFileTest, AHeaderCountingOtherPassesThanTheFileHoldsIsRefused) {
    for (uint64_t claimed : {0ull, 5ull}) {
        plt::RunWriter w;
        w.begin(0);
        // The key alternates between 0x80 and 0, so no two neighbouring passes are alike.
        for (int i = 1; i <= 3; ++i)
            w.addPass(pass(i * 10'000, {keyboard({{30, static_cast<uint8_t>(0x80 * (i % 2))}}),
                                        mouse(still())}));
        // The writer counts the passes itself; a reader must not trust a count
        // that was changed afterwards. Rewrite the count byte (3) in place.
        std::string bytes = w.finish(sampleHeader(), {});
        // Both claimed counts, 0 and 5, fit in the one byte that held 3, so nothing else in the
        // file moves. One lies below the true number and one above, and the message must repeat
        // the claim.
        const size_t at = bytes.find(std::string("\x03\x0e", 2));
        ASSERT_NE(at, std::string::npos);
        bytes[at] = static_cast<char>(claimed);
        plt::RunReader r;
        std::string error;
        EXPECT_FALSE(r.parse(bytes, error));
        EXPECT_NE(error.find("the header says " + std::to_string(claimed) + " passes"),
                  std::string::npos)
            << error;
    }
}

} // namespace
