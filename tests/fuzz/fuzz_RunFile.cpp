// Run files: any bytes are either refused with a reason, or give a header
// within its bounds, exactly as many passes as it says, each within the
// reader's limits, and a track as long as the run.
#include "platform/plt_RunFile.h"
#include "tests/fuzz/fuzz_Check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plt::RunReader r;
    std::string error;
    plt::PassRecord pass;
    if (!r.parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(!r.nextPass(pass));
        return 0;
    }
    const plt::RunHeader& h = r.header();
    FUZZ_CHECK(h.level >= 1 && h.level <= 4);
    FUZZ_CHECK(h.passes <= plt::RunReader::kMaxPasses);
    FUZZ_CHECK(h.clockFrequency > 0);
    FUZZ_CHECK(std::isfinite(h.finishTime) && h.finishTime >= 0.0f);
    FUZZ_CHECK(h.startState.size() <= plt::RunReader::kMaxStartState);
    const plt::RunTrack& t = r.track();
    FUZZ_CHECK(t.points <= plt::RunReader::kMaxTrackPoints);
    FUZZ_CHECK(t.points == 0 ? t.xy.empty() : t.xy.size() % (2 * t.points) == 0);
    uint64_t n = 0;
    while (r.nextPass(pass)) {
        ++n;
        FUZZ_CHECK(pass.calls.size() <= 64);
        FUZZ_CHECK(pass.messages.size() <= 1024);
    }
    FUZZ_CHECK(n == h.passes);
    return 0;
}
