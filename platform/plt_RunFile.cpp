/*
 * Packs a run, pass by pass, into a compact byte string and unpacks it again. The writer is
 * started with begin, given the passes in order through addPass, and closed by finish, which puts
 * the header before the passes and the track after them. The reader's parse checks the whole file
 * before nextPass hands out anything. Both sides store differences from the pass before, so each
 * carries the last clock, step, keys and held buttons; these must start equal and change in the
 * same way on both sides, or every later pass decodes wrongly.
 */
#include "platform/plt_RunFile.h"

#include <cmath>
#include <cstring>

namespace plt {

// The file: the magic, the header's fields, the length of the passes and the
// passes, then the hero's track. Numbers are LEB128 varints (signed ones
// zigzagged), the checksums and the finishing time 8 and 4 bytes little-endian.
//
// A pass starts with a flags byte. 0 is a run of quiet passes (a varint count
// follows): the clock moved by the same step as before and the game read an
// unchanged keyboard and a still mouse. Otherwise:
//   0x01 the clock's step changed (zigzag difference from the last step)
//   0x02 window messages came before the pass (count, then each)
//   0x04 the device calls were out of the ordinary (count, then each in full)
// and, for the ordinary pass (one keyboard reading, one mouse reading, both
// successful):
//   0x08 keys changed (count, then scan code and byte)   0x10 the mouse moved
//   0x20 the wheel turned   0x40 buttons held or pressed   0x80 the pointer moved
// Input changes seldom and the clock steps about alike, so an ordinary pass
// takes a few bytes and a still one almost none.

namespace {

constexpr char kMagic[] = "GLOAMBYRUN";
// sizeof counts the closing zero of the literal, so one is taken off: 11 - 1 = 10 bytes go into
// the file.
constexpr size_t kMagicBytes = sizeof kMagic - 1;
constexpr size_t kMaxString = 64;
// The reader checks counts against these limits before it loops, so a damaged count cannot make it
// build a huge list.
constexpr size_t kMaxMessages = 1024;
constexpr size_t kMaxCalls = 64;
constexpr uint32_t kMaxTrackEvery = 100;
// The clock only moves forward, by at most 2^50 ticks a pass (13 days of
// nanoseconds), and never past 2^62: the sums below cannot overflow.
constexpr int64_t kMaxStep = int64_t(1) << 50;
constexpr int64_t kMaxClock = int64_t(1) << 62;
// Track coordinates are kept in eighths of a pixel.
constexpr float kTrackUnit = 8.0f;

// The eight flags fill the byte, so another flag would need a new layout. kMouseBits is 0xF0, the
// part of the byte that putMouse can set.
enum : uint8_t {
    kClock = 0x01,
    kMessages = 0x02,
    kIrregular = 0x04,
    kKeys = 0x08,
    kMotion = 0x10,
    kWheel = 0x20,
    kButtons = 0x40,
    kPointer = 0x80,
    kMouseBits = kMotion | kWheel | kButtons | kPointer,
};

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02. Zero
// still takes one byte.
void putVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. The left shift is done unsigned because shifting out the sign bit of a
// signed number could overflow.
uint64_t zigzag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}

// Undoes zigzag: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
int64_t unzigzag(uint64_t v) {
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

void putSigned(std::string& out, int64_t v) {
    putVarint(out, zigzag(v));
}

// Lowest byte first, whatever the machine's own byte order: 0x0102 in 4 bytes is 02 01 00 00.
void putFixed(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A longer text is cut to `most` bytes, since the reader refuses a length above the same limit.
// The length written is that of the cut text.
void putString(std::string& out, const std::string& s, size_t most) {
    const size_t n = s.size() < most ? s.size() : most;
    putVarint(out, n);
    out.append(s, 0, n);
}

// Copies the bits rather than converting the value, so a float comes back exactly as it was;
// memcpy is the way to do this without breaking the aliasing rules.
uint32_t floatBits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    return u;
}

float bitsFloat(uint32_t u) {
    float f = 0.0f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Bit i stands for button i, and only the 0x80 bit of its byte counts. With buttons 0 and 2 held
// the mask is 0x05.
uint8_t heldMask(const MouseState& m) {
    uint8_t mask = 0;
    for (int i = 0; i < 8; ++i)
        if (m.buttons[i] & 0x80) mask |= static_cast<uint8_t>(1u << i);
    return mask;
}

// Any nonzero press byte sets its bit; the byte itself is written separately by putMouse, so its
// value is not lost.
uint8_t pressMask(const MouseState& m) {
    uint8_t mask = 0;
    for (int i = 0; i < 8; ++i)
        if (m.presses[i]) mask |= static_cast<uint8_t>(1u << i);
    return mask;
}

// A mouse reading the ordinary encoding can hold: buttons either held
// (exactly 0x80) or not, and no stale pointer place.
bool ordinaryMouse(const MouseState& m) {
    // The short form keeps one bit a button and readMouse rebuilds it as 0x80 or 0, so any other
    // byte would come back changed.
    for (uint8_t b : m.buttons)
        if (b != 0 && b != 0x80) return false;
    // Without the pointer flag x and y are not written and read back as 0, so a nonzero place with
    // pointerMoved unset needs the full form.
    return m.pointerMoved || (m.x == 0 && m.y == 0);
}

void putKeyChanges(std::string& out, const std::array<uint8_t, 256>& keys,
                   std::array<uint8_t, 256>& last) {
    // The count goes first, so the table is walked twice. It can reach 256, one more than a byte
    // holds, which a varint takes without trouble.
    uint64_t n = 0;
    for (size_t i = 0; i < 256; ++i)
        n += keys[i] != last[i];
    putVarint(out, n);
    for (size_t i = 0; i < 256; ++i) {
        if (keys[i] == last[i]) continue;
        out.push_back(static_cast<char>(i));
        out.push_back(static_cast<char>(keys[i]));
    }
    // From here on `last` is what the reader will hold after applying these changes; the next
    // difference is taken against it.
    last = keys;
}

// The mouse's flag bits, and their payload appended to `out`.
uint8_t putMouse(std::string& out, const MouseState& m, uint8_t& lastButtons) {
    // The parts are appended in the order motion, wheel, buttons, pointer, and readMouse must take
    // them in that same order, as nothing but the flags marks where each begins.
    uint8_t flags = 0;
    if (m.dx || m.dy) {
        flags |= kMotion;
        putSigned(out, m.dx);
        putSigned(out, m.dy);
    }
    if (m.wheel) {
        flags |= kWheel;
        putSigned(out, m.wheel);
    }
    const uint8_t held = heldMask(m);
    const uint8_t pressed = pressMask(m);
    // A button that merely stays held costs nothing. A press is written even when the held mask is
    // unchanged, as for a button pressed and let go between two readings. Button 0 newly held with
    // a press byte of 0x80 gives 01 01 80.
    if (held != lastButtons || pressed) {
        flags |= kButtons;
        out.push_back(static_cast<char>(held));
        out.push_back(static_cast<char>(pressed));
        for (int i = 0; i < 8; ++i)
            if (pressed & (1u << i)) out.push_back(static_cast<char>(m.presses[i]));
    }
    lastButtons = held;
    if (m.pointerMoved) {
        flags |= kPointer;
        putSigned(out, m.x);
        putSigned(out, m.y);
    }
    return flags;
}

// A mouse reading in full, for the out-of-the-ordinary passes.
void putWholeMouse(std::string& out, const MouseState& m, uint8_t& lastButtons) {
    putSigned(out, m.dx);
    putSigned(out, m.dy);
    putSigned(out, m.wheel);
    // The raw bytes are kept because this form must also carry button values that ordinaryMouse
    // turns down.
    out.append(reinterpret_cast<const char*>(m.buttons), 8);
    out.append(reinterpret_cast<const char*>(m.presses), 8);
    out.push_back(m.pointerMoved ? 1 : 0);
    putSigned(out, m.x);
    putSigned(out, m.y);
    // The next ordinary pass is compared with this mask, so it has to follow full readings too;
    // readWholeMouse sets it by the same rule.
    lastButtons = heldMask(m);
}

} // namespace

// Reading, with the position and the first failure's reason.
class RunCursor {
  public:
    // The cursor keeps a reference to the bytes, not a copy, so the string must outlive it and
    // stay unchanged. `at` must not exceed `end`: the checks below subtract them as unsigned
    // numbers.
    RunCursor(const std::string& b, size_t at, size_t end) : b_(b), at_(at), end_(end) {}
    size_t at() const { return at_; }
    bool failed() const { return failed_; }
    const std::string& why() const { return why_; }

    // Only the first reason is kept, since later failures usually follow from it. It returns false
    // so that a caller can report and leave in one statement. The position does not move, and
    // callers must test failed() before trusting what they read.
    bool fail(const std::string& why) {
        if (!failed_) why_ = why + " at byte " + std::to_string(at_);
        failed_ = true;
        return false;
    }
    uint8_t byte() {
        if (at_ >= end_) {
            fail("the file ends early");
            return 0;
        }
        return static_cast<uint8_t>(b_[at_++]);
    }
    // Returns 0 on failure, so a 0 means something only while failed() is false. Ten bytes are the
    // most a 64-bit number takes.
    uint64_t varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t c = byte();
            if (failed_) return 0;
            // Nine bytes have given 63 bits, so the tenth may only add the last one: a value above
            // 1 would overflow or go on too long.
            if (shift == 63 && c > 1) break;
            v |= static_cast<uint64_t>(c & 0x7F) << shift;
            if (!(c & 0x80)) return v;
        }
        fail("a number is too long");
        return 0;
    }
    int64_t signedVarint() { return unzigzag(varint()); }
    // A signed number that must fit in 32 bits.
    int32_t int32() {
        const int64_t v = signedVarint();
        if (v < INT32_MIN || v > INT32_MAX) {
            fail("a number is out of range");
            return 0;
        }
        return static_cast<int32_t>(v);
    }
    uint64_t fixed(int bytes) {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint64_t>(byte()) << (8 * i);
        return v;
    }
    std::string string(size_t most) {
        const uint64_t n = varint();
        // Comparing with the bytes left, rather than adding n to the position, keeps a huge length
        // from wrapping around. A failed length reads as 0 and gives an empty text.
        if (n > most || n > end_ - at_) {
            if (!failed_) fail(n > most ? "a text is too long" : "the file ends early");
            return {};
        }
        std::string s = b_.substr(at_, n);
        at_ += n;
        return s;
    }
    void take(void* out, size_t n) {
        if (n > end_ - at_) {
            fail("the file ends early");
            // The output is cleared so that the caller's buffer holds defined values even when the
            // read fails.
            std::memset(out, 0, n);
            return;
        }
        std::memcpy(out, b_.data() + at_, n);
        at_ += n;
    }

  private:
    const std::string& b_;
    size_t at_;
    size_t end_;
    bool failed_ = false;
    std::string why_;
};

namespace {

// Changes are applied on top of the table passed in, which must hold the keys of the reading
// before. A scan code given twice ends with its last value.
void readKeyChanges(RunCursor& c, std::array<uint8_t, 256>& keys) {
    const uint64_t n = c.varint();
    if (n > 256) {
        c.fail("too many key changes");
        return;
    }
    for (uint64_t i = 0; i < n && !c.failed(); ++i) {
        const uint8_t scan = c.byte();
        keys[scan] = c.byte();
    }
}

void readMouse(RunCursor& c, uint8_t flags, MouseState& m, uint8_t& lastButtons) {
    m = MouseState{};
    if (flags & kMotion) {
        m.dx = c.int32();
        m.dy = c.int32();
    }
    if (flags & kWheel) m.wheel = c.int32();
    // Without the buttons flag the held buttons carry over from the reading before, while the
    // presses stay at zero.
    uint8_t held = lastButtons;
    if (flags & kButtons) {
        held = c.byte();
        const uint8_t pressed = c.byte();
        for (int i = 0; i < 8; ++i)
            if (pressed & (1u << i)) m.presses[i] = c.byte();
    }
    for (int i = 0; i < 8; ++i)
        m.buttons[i] = (held & (1u << i)) ? 0x80 : 0;
    lastButtons = held;
    if (flags & kPointer) {
        m.pointerMoved = true;
        m.x = c.int32();
        m.y = c.int32();
    }
}

// Reads the fields in the order putWholeMouse wrote them. Here the button bytes are taken as they
// stand, not rebuilt from a mask.
void readWholeMouse(RunCursor& c, MouseState& m, uint8_t& lastButtons) {
    m.dx = c.int32();
    m.dy = c.int32();
    m.wheel = c.int32();
    c.take(m.buttons, 8);
    c.take(m.presses, 8);
    m.pointerMoved = c.byte() != 0;
    m.x = c.int32();
    m.y = c.int32();
    lastButtons = heldMask(m);
}

void readMessages(RunCursor& c, std::vector<Message>& out) {
    const uint64_t n = c.varint();
    if (n > kMaxMessages) {
        c.fail("too many messages in one pass");
        return;
    }
    for (uint64_t i = 0; i < n && !c.failed(); ++i) {
        Message m;
        const uint8_t type = c.byte();
        // The number is checked before the cast, so no value outside the known message types
        // reaches the player of the run. Zero is refused as well.
        if (type > static_cast<uint8_t>(MessageType::Char) || type == 0) {
            c.fail("an unknown message");
            return;
        }
        m.type = static_cast<MessageType>(type);
        const uint64_t w = c.varint();
        if (w > UINT32_MAX) c.fail("a message is out of range");
        m.wParam = static_cast<uint32_t>(w);
        m.lParam = c.int32();
        out.push_back(m);
    }
}

} // namespace

// An FNV-1a hash that goes on from `h`: hashing one block and passing the result in with the next
// gives the same sum as hashing both joined together.
uint64_t checksum64(const void* bytes, size_t n, uint64_t h) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// These are the values RunReader::rewind starts from. `startClock` must be the one later given to
// finish in the header, because the first step is measured from it.
void RunWriter::begin(int64_t startClock) {
    body_.clear();
    passes_ = quiet_ = 0;
    lastClock_ = startClock;
    lastStep_ = 0;
    lastKeys_.fill(0);
    lastButtons_ = 0;
}

// Must run before the bytes of any later pass are added, or the quiet passes would come after it
// in the file. Nothing is written for a count of zero, which the reader refuses.
void RunWriter::flushQuietPasses() {
    if (quiet_ == 0) return;
    body_.push_back(0);
    putVarint(body_, quiet_);
    quiet_ = 0;
}

// The clock is kept as the change in its step from the pass before: a steady
// 10 ms clock costs nothing, a late pass two small numbers.
uint8_t RunWriter::putClock(std::string& payload, int64_t clock) {
    const int64_t step = clock - lastClock_;
    uint8_t flags = 0;
    // With the clock at 0, then 10, 20, 35 and 45, the steps are 10, 10, 15 and 10, and the
    // differences written are 10, none, 5 and -5.
    if (step != lastStep_) {
        flags |= kClock;
        putSigned(payload, step - lastStep_);
    }
    lastClock_ = clock;
    lastStep_ = step;
    return flags;
}

// The ordinary pass: one keyboard reading and one mouse reading, both
// successful, with a mouse the short encoding can hold.
bool RunWriter::encodeRegular(const PassRecord& p) {
    // The tests that can turn a pass down all come before putClock. That call moves the clock
    // state, and addPass encodes a refused pass again from the same state; a second call would see
    // a step of 0.
    if (p.calls.size() != 2 || !p.messages.empty()) return false;
    const DeviceCall& k = p.calls[0];
    const DeviceCall& m = p.calls[1];
    if (k.kind != DeviceCall::Kind::Keyboard || !k.ok || m.kind != DeviceCall::Kind::Mouse ||
        !m.ok || !ordinaryMouse(m.mouse))
        return false;
    // The flags stand before the payload in the file but are known only once it is built, so it is
    // gathered apart.
    std::string payload;
    uint8_t flags = putClock(payload, p.clock);
    if (k.keys != lastKeys_) {
        flags |= kKeys;
        putKeyChanges(payload, k.keys, lastKeys_);
    }
    flags |= putMouse(payload, m.mouse, lastButtons_);
    // No flag means an empty payload: the pass is only counted, and its bytes wait for
    // flushQuietPasses.
    if (flags == 0) {
        ++quiet_;
        return true;
    }
    flushQuietPasses();
    body_.push_back(static_cast<char>(flags));
    body_ += payload;
    return true;
}

void RunWriter::addPass(const PassRecord& p) {
    ++passes_;
    if (encodeRegular(p)) return;
    flushQuietPasses();
    std::string payload;
    // The flags cannot end up 0 here, which would read as a quiet run: a pass gets this far
    // because it has messages or because its calls are irregular, and either sets a bit.
    uint8_t flags = putClock(payload, p.clock);
    if (!p.messages.empty()) {
        flags |= kMessages;
        putVarint(payload, p.messages.size());
        for (const Message& m : p.messages) {
            payload.push_back(static_cast<char>(m.type));
            putVarint(payload, m.wParam);
            putSigned(payload, m.lParam);
        }
    }
    // An ordinary pair of readings that came with messages still uses the short input form; only
    // the messages kept it out of encodeRegular.
    const bool ordinary = p.calls.size() == 2 && p.calls[0].kind == DeviceCall::Kind::Keyboard &&
                          p.calls[0].ok && p.calls[1].kind == DeviceCall::Kind::Mouse &&
                          p.calls[1].ok && ordinaryMouse(p.calls[1].mouse);
    if (ordinary) {
        if (p.calls[0].keys != lastKeys_) {
            flags |= kKeys;
            putKeyChanges(payload, p.calls[0].keys, lastKeys_);
        }
        flags |= putMouse(payload, p.calls[1].mouse, lastButtons_);
    } else {
        flags |= kIrregular;
        putVarint(payload, p.calls.size());
        for (const DeviceCall& c : p.calls) {
            // The kind sits in the low seven bits and success in the top one. A failed call and an
            // Acquire end with this byte, as they have no reading to store.
            payload.push_back(static_cast<char>(static_cast<uint8_t>(c.kind) | (c.ok ? 0x80 : 0)));
            if (!c.ok || c.kind == DeviceCall::Kind::Acquire) continue;
            if (c.kind == DeviceCall::Kind::Keyboard)
                putKeyChanges(payload, c.keys, lastKeys_);
            else
                putWholeMouse(payload, c.mouse, lastButtons_);
        }
    }
    body_.push_back(static_cast<char>(flags));
    body_ += payload;
}

std::string RunWriter::finish(const RunHeader& h, const RunTrack& track) {
    // Quiet passes still being counted belong to the body and must be in it before its length is
    // written.
    flushQuietPasses();
    std::string out(kMagic, kMagicBytes);
    putVarint(out, h.formatVersion);
    putString(out, h.gameVersion, kMaxString);
    putVarint(out, static_cast<uint64_t>(h.level));
    putVarint(out, h.seed);
    putFixed(out, h.levelChecksum, 8);
    putVarint(out, static_cast<uint64_t>(h.clockFrequency));
    putSigned(out, h.startClock);
    putVarint(out, passes_);
    putVarint(out, static_cast<uint64_t>(h.endState));
    putFixed(out, floatBits(h.finishTime), 4);
    putString(out, h.name, kMaxString);
    putFixed(out, h.heroHash, 8);
    // Cut at the reader's own limit, so that the length written is one that readHeader accepts.
    putString(out, h.startState, RunReader::kMaxStartState);
    putVarint(out, (h.startedInPass ? 1u : 0u) | (h.heroPlaced ? 2u : 0u));
    if (h.heroPlaced) {
        putFixed(out, floatBits(h.heroX), 4);
        putFixed(out, floatBits(h.heroY), 4);
    }
    putVarint(out, body_.size());
    out += body_;
    // A sample is an x and a y for each point. The division drops an incomplete last sample and is
    // skipped when there are no points.
    const size_t samples = track.points ? track.xy.size() / (2 * track.points) : 0;
    putVarint(out, track.every);
    putVarint(out, track.points);
    putVarint(out, samples);
    std::vector<int64_t> last(2 * track.points, 0);
    for (size_t s = 0; s < samples; ++s) {
        for (size_t i = 0; i < 2 * track.points; ++i) {
            // Each coordinate is stored as the change from the same coordinate one sample earlier.
            // One point at (10, 20) and then (10.5, 20) is 80, 160 and 84, 160 in eighths, written
            // as 80, 160, 4, 0. The difference is taken between rounded values, so rounding errors
            // do not add up.
            const int64_t v = std::llround(track.xy[s * 2 * track.points + i] * kTrackUnit);
            putSigned(out, v - last[i]);
            last[i] = v;
        }
    }
    return out;
}

namespace {

// The header's fields, in file order; false with the reason in `c`.
bool readHeader(RunCursor& c, RunHeader& h) {
    // The version is read and judged first, because the layout of everything after it depends on
    // it.
    h.formatVersion = static_cast<uint32_t>(c.varint());
    if (c.failed()) return false;
    if (h.formatVersion != RunHeader::kFormatVersion)
        return c.fail("format version " + std::to_string(h.formatVersion) + ", this game reads " +
                      std::to_string(RunHeader::kFormatVersion));
    h.gameVersion = c.string(kMaxString);
    const uint64_t level = c.varint();
    // A failed read gives 0, which is no valid level. The test for failure keeps that from being
    // treated as a bad level; the failure itself is caught at the end, and the same holds for the
    // similar checks below.
    if (!c.failed() && (level < 1 || level > 4)) return c.fail("level " + std::to_string(level));
    h.level = static_cast<int>(level);
    const uint64_t seed = c.varint();
    if (seed > UINT32_MAX) return c.fail("the seed is out of range");
    h.seed = static_cast<uint32_t>(seed);
    h.levelChecksum = c.fixed(8);
    const uint64_t frequency = c.varint();
    if (!c.failed() && (frequency == 0 || frequency > (1ull << 40)))
        return c.fail("clock rate " + std::to_string(frequency));
    h.clockFrequency = static_cast<int64_t>(frequency);
    h.startClock = c.signedVarint();
    if (!c.failed() && (h.startClock < 0 || h.startClock > kMaxClock))
        return c.fail("the clock's start is out of range");
    h.passes = c.varint();
    if (!c.failed() && h.passes > RunReader::kMaxPasses)
        return c.fail(std::to_string(h.passes) + " passes, more than any run can have");
    const uint64_t state = c.varint();
    if (state > 14) return c.fail("game state " + std::to_string(state));
    h.endState = static_cast<int>(state);
    h.finishTime = bitsFloat(static_cast<uint32_t>(c.fixed(4)));
    // The four bytes can form an infinity or a NaN. A NaN passes the comparison with zero, hence
    // the separate test.
    if (!std::isfinite(h.finishTime) || h.finishTime < 0.0f) return c.fail("a finishing time");
    h.name = c.string(kMaxString);
    h.heroHash = c.fixed(8);
    h.startState = c.string(RunReader::kMaxStartState);
    const uint64_t flags = c.varint();
    // Two bits are defined, so 3 is the largest value; the hero's place follows in the file only
    // when the second is set.
    if (flags > 3) return c.fail("unknown header flags");
    h.startedInPass = (flags & 1) != 0;
    h.heroPlaced = (flags & 2) != 0;
    if (h.heroPlaced) {
        h.heroX = bitsFloat(static_cast<uint32_t>(c.fixed(4)));
        h.heroY = bitsFloat(static_cast<uint32_t>(c.fixed(4)));
        if (!std::isfinite(h.heroX) || !std::isfinite(h.heroY) || std::fabs(h.heroX) > 1e6f ||
            std::fabs(h.heroY) > 1e6f)
            return c.fail("the hero's start is out of range");
    }
    return !c.failed();
}

bool readTrack(RunCursor& c, uint64_t passes, RunTrack& t) {
    const uint64_t every = c.varint();
    const uint64_t points = c.varint();
    const uint64_t samples = c.varint();
    if (c.failed()) return false;
    // This must come before the division by `every` below, which would otherwise meet a zero.
    if (every < 1 || every > kMaxTrackEvery)
        return c.fail("a track every " + std::to_string(every));
    if (points > RunReader::kMaxTrackPoints) return c.fail("a track of too many points");
    // One sample every so many passes, plus one: 100 passes with a track every 10 allow at most
    // 11. `passes` has to be the count already checked against the body.
    if (samples > passes / every + 1 || (points == 0 && samples != 0))
        return c.fail("a track longer than the run");
    t.every = static_cast<uint32_t>(every);
    t.points = static_cast<uint32_t>(points);
    t.xy.clear();
    std::vector<int64_t> last(2 * points, 0);
    for (uint64_t s = 0; s < samples && !c.failed(); ++s) {
        for (size_t i = 0; i < 2 * points && !c.failed(); ++i) {
            // The sum is kept within 32 bits after each step and each change fits in 32 bits, so
            // the 64-bit addition cannot overflow.
            last[i] += c.int32();
            if (last[i] < INT32_MIN || last[i] > INT32_MAX) return c.fail("a track point far away");
            t.xy.push_back(static_cast<float>(last[i]) / kTrackUnit);
        }
    }
    return !c.failed();
}

} // namespace

bool RunReader::parse(std::string bytes, std::string& error) {
    // Stays false until every check has passed, so nextPass gives nothing after a failed parse.
    parsed_ = false;
    bytes_ = std::move(bytes);
    header_ = RunHeader{};
    track_ = RunTrack{};
    bodyStart_ = bodyEnd_ = 0;
    if (bytes_.size() > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return false;
    }
    // A file shorter than the magic compares as different, so it needs no length check of its own.
    if (bytes_.compare(0, kMagicBytes, kMagic) != 0) {
        error = "not a run file";
        return false;
    }
    RunCursor c(bytes_, kMagicBytes, bytes_.size());
    if (!readHeader(c, header_)) {
        error = c.why();
        return false;
    }
    const uint64_t length = c.varint();
    if (c.failed() || length > bytes_.size() - c.at()) {
        error = c.failed() ? c.why() : "the passes are cut off (truncated file)";
        return false;
    }
    bodyStart_ = c.at();
    bodyEnd_ = bodyStart_ + length;
    // Every pass is decoded once now, so a damaged one is refused before
    // anything is played.
    rewind();
    PassRecord pass;
    uint64_t count = 0;
    // The bytes may be used up while a quiet run still has passes to give, so both have to be
    // finished.
    while (at_ < bodyEnd_ || quiet_ > 0) {
        std::string why;
        if (!decodePass(at_, pass, &why)) {
            error = why;
            return false;
        }
        // Stops one past the promised number. With 5 passes in the header and a quiet run of a
        // million, the loop ends at 6 instead of unrolling the rest.
        if (++count > header_.passes) break;
    }
    if (count != header_.passes) {
        error = "the header says " + std::to_string(header_.passes) + " passes, the file holds " +
                (count > header_.passes ? "more" : std::to_string(count));
        return false;
    }
    RunCursor tail(bytes_, bodyEnd_, bytes_.size());
    if (!readTrack(tail, header_.passes, track_)) {
        error = tail.why();
        return false;
    }
    if (tail.at() != bytes_.size()) {
        error = "bytes after the end of the run";
        return false;
    }
    // The check above moved the position and the carried state to the end, so playback has to
    // start over.
    rewind();
    parsed_ = true;
    return true;
}

bool RunReader::stepClock() {
    // Written as a subtraction so that the test itself cannot overflow. A step of 0 is allowed; on
    // failure the clock stays where it was.
    if (lastStep_ < 0 || lastStep_ > kMaxStep || lastClock_ > kMaxClock - lastStep_) return false;
    lastClock_ += lastStep_;
    return true;
}

// The carried state goes back along with the position: the first pass is a difference from these
// values, and they must match RunWriter::begin.
void RunReader::rewind() {
    at_ = bodyStart_;
    given_ = quiet_ = 0;
    lastClock_ = header_.startClock;
    lastStep_ = 0;
    lastKeys_.fill(0);
    lastButtons_ = 0;
}

bool RunReader::nextPass(PassRecord& out) {
    // Counts passes rather than bytes, since one quiet run stands for many passes.
    if (!parsed_ || given_ >= header_.passes) return false;
    if (!decodePass(at_, out, nullptr)) return false;
    ++given_;
    return true;
}

// A quiet pass: the clock moves by the last step; an unchanged keyboard and a
// still mouse with the same buttons held.
bool RunReader::decodePass(size_t& at, PassRecord& out, std::string* error) {
    // The record may be reused from pass to pass, so what it held before is emptied first.
    out.messages.clear();
    out.calls.clear();
    if (quiet_ == 0) {
        // The cursor ends where the passes end, so a damaged pass cannot read on into the track.
        RunCursor c(bytes_, at, bodyEnd_);
        const uint8_t flags = c.byte();
        if (flags != 0) {
            const bool ok = decodeFlagged(c, flags, out);
            if (!ok && error) *error = c.why();
            at = c.at();
            return ok;
        }
        quiet_ = c.varint();
        if (quiet_ == 0 && !c.failed()) c.fail("an empty run of quiet passes");
        if (c.failed()) {
            if (error) *error = c.why();
            return false;
        }
        at = c.at();
    }
    // One pass of the run is given per call and no bytes are read until it is used up: 00 03
    // serves three calls.
    --quiet_;
    if (!stepClock()) {
        if (error) *error = "the clock runs backwards or leaps";
        return false;
    }
    out.clock = lastClock_;
    // `k` must be filled in before the second emplace_back, which may move the list's elements and
    // leave the reference dangling.
    DeviceCall& k = out.calls.emplace_back();
    k.kind = DeviceCall::Kind::Keyboard;
    k.ok = true;
    k.keys = lastKeys_;
    DeviceCall& m = out.calls.emplace_back();
    m.kind = DeviceCall::Kind::Mouse;
    m.ok = true;
    for (int i = 0; i < 8; ++i)
        m.mouse.buttons[i] = (lastButtons_ & (1u << i)) ? 0x80 : 0;
    return true;
}

bool RunReader::decodeFlagged(RunCursor& c, uint8_t flags, PassRecord& out) {
    if (flags & kClock) {
        const int64_t change = c.signedVarint();
        // The last step is between 0 and kMaxStep here, as stepClock has refused any other. With
        // the change bounded as well, the addition below cannot overflow, and stepClock judges the
        // result.
        if (change < -2 * kMaxStep || change > 2 * kMaxStep) return c.fail("the clock leaps");
        lastStep_ += change;
    }
    if (!stepClock()) return c.fail("the clock runs backwards or leaps");
    out.clock = lastClock_;
    if (flags & kMessages) readMessages(c, out.messages);
    if (flags & kIrregular) {
        // The writer sets either the irregular flag or the ordinary input flags. With both, there
        // would be two accounts of the same readings.
        if (flags & (kKeys | kMouseBits)) return c.fail("a pass both ordinary and not");
        const uint64_t n = c.varint();
        if (n > kMaxCalls) return c.fail("too many device calls in one pass");
        for (uint64_t i = 0; i < n && !c.failed(); ++i) {
            const uint8_t tag = c.byte();
            if ((tag & 0x7F) > static_cast<uint8_t>(DeviceCall::Kind::Mouse))
                return c.fail("an unknown device call");
            DeviceCall& call = out.calls.emplace_back();
            call.kind = static_cast<DeviceCall::Kind>(tag & 0x7F);
            call.ok = (tag & 0x80) != 0;
            if (!call.ok || call.kind == DeviceCall::Kind::Acquire) continue;
            if (call.kind == DeviceCall::Kind::Keyboard) {
                // The changes go into the carried table first and the call gets a copy, so a
                // second keyboard reading in the same pass builds on the first, just as it was
                // written.
                readKeyChanges(c, lastKeys_);
                call.keys = lastKeys_;
            } else {
                readWholeMouse(c, call.mouse, lastButtons_);
            }
        }
        return !c.failed();
    }
    DeviceCall& k = out.calls.emplace_back();
    k.kind = DeviceCall::Kind::Keyboard;
    k.ok = true;
    // Without the flag the keyboard is unchanged, and the carried table is the whole reading.
    if (flags & kKeys) readKeyChanges(c, lastKeys_);
    k.keys = lastKeys_;
    DeviceCall& m = out.calls.emplace_back();
    m.kind = DeviceCall::Kind::Mouse;
    m.ok = true;
    readMouse(c, flags, m.mouse, lastButtons_);
    return !c.failed();
}

} // namespace plt
