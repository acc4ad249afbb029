#pragma once
#include "platform/plt_InputDevice.h"
#include "platform/plt_Messages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plt {

// One call the game made of the input device during a pass, with what it got.
struct DeviceCall {
    enum class Kind : uint8_t { Acquire, Keyboard, Mouse };
    Kind kind = Kind::Keyboard;
    bool ok = false;
    std::array<uint8_t, 256> keys{}; // Keyboard, when ok
    MouseState mouse;                // Mouse, when ok
};

// Everything the game consumed in one update pass: the window messages it
// handled since the pass before, the clock's reading for the pass (every
// reading of the clock during a pass gives this one), and its calls of the
// input device in the order made.
struct PassRecord {
    int64_t clock = 0;
    std::vector<Message> messages;
    std::vector<DeviceCall> calls;
};

// What a run file says about itself.
struct RunHeader {
    static constexpr uint32_t kFormatVersion = 1;
    uint32_t formatVersion = kFormatVersion;
    std::string gameVersion;
    int level = 0; // 1..3, 4 the tutorial
    uint32_t seed = 0;
    uint64_t levelChecksum = 0; // of the level file's bytes (checksum64)
    int64_t clockFrequency = 0;
    int64_t startClock = 0; // the clock's reading while the level was built
    uint64_t passes = 0;
    int endState = 0;        // the game state the last pass left
    float finishTime = 0.0f; // the level clock at the end, seconds
    std::string name;        // the player's name when the run ended
    uint64_t heroHash = 0;   // of the hero's positions, pass by pass
    std::string startState;  // the game's own state when the level began (opaque)
    // The level was built inside an update pass (from the menus), whose
    // remaining steps ran before the first recorded pass.
    bool startedInPass = false;
    // The hero was put at (heroX, heroY) instead of the level's start (a
    // stretch of a level tried on its own).
    bool heroPlaced = false;
    float heroX = 0.0f;
    float heroY = 0.0f;
};

// The hero's outline, sampled every `every` passes, each sample `points`
// points; a run's ghost is drawn from it.
struct RunTrack {
    uint32_t every = 2;
    uint32_t points = 0;
    std::vector<float> xy; // samples * points * 2, rounded to 1/8 pixel
};

// A 64-bit FNV-1a checksum.
uint64_t checksum64(const void* bytes, size_t n, uint64_t seed = 0xcbf29ce484222325ull);

// Writes a run: the header, then each pass, then the track. The bytes are
// built in memory; finish() gives the file.
class RunWriter final {
  public:
    // Forgets what was written; the first pass's clock is taken from `startClock`.
    void begin(int64_t startClock);
    void addPass(const PassRecord& pass);
    uint64_t passes() const { return passes_; }
    // The encoded passes so far.
    size_t bytes() const { return body_.size(); }
    std::string finish(const RunHeader& header, const RunTrack& track);

  private:
    void flushQuietPasses();
    bool encodeRegular(const PassRecord& pass);
    uint8_t putClock(std::string& payload, int64_t clock);

    std::string body_;
    uint64_t passes_ = 0;
    uint64_t quiet_ = 0; // passes like the last one with nothing new
    int64_t lastClock_ = 0;
    int64_t lastStep_ = 0;
    std::array<uint8_t, 256> lastKeys_{};
    uint8_t lastButtons_ = 0;
};

// Reads a run: parse() checks the whole file and fills the header and the
// track; then nextPass() hands the passes out in order.
class RunReader final {
  public:
    // Run files larger than this are refused unread (an hour of play is a few MB).
    static constexpr uint64_t kMaxFileBytes = 64ull << 20;
    // The level clock stops at 99:59; even with long pauses no honest run is
    // this long.
    static constexpr uint64_t kMaxPasses = 20'000'000;
    static constexpr size_t kMaxStartState = 4096;
    static constexpr size_t kMaxTrackPoints = 256;

    // False with a reason ("truncated at byte 12", "format version 7, this
    // game reads 1") when the bytes are not a whole, sound run file.
    bool parse(std::string bytes, std::string& error);
    const RunHeader& header() const { return header_; }
    const RunTrack& track() const { return track_; }
    // The next pass, false once all have been given (or never parsed).
    bool nextPass(PassRecord& out);
    // Back to the first pass.
    void rewind();

  private:
    bool decodePass(size_t& at, PassRecord& out, std::string* error);
    bool decodeFlagged(class RunCursor& c, uint8_t flags, PassRecord& out);
    bool stepClock();

    std::string bytes_;
    bool parsed_ = false;
    RunHeader header_;
    RunTrack track_;
    size_t bodyStart_ = 0;
    size_t bodyEnd_ = 0;
    // The decoding cursor and the state it carries from pass to pass.
    size_t at_ = 0;
    uint64_t given_ = 0;
    uint64_t quiet_ = 0;
    int64_t lastClock_ = 0;
    int64_t lastStep_ = 0;
    std::array<uint8_t, 256> lastKeys_{};
    uint8_t lastButtons_ = 0;
};

} // namespace plt
