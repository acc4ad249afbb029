// Input scripts of the runner: any text either gives commands in pass order
// with finite numbers, or is refused with a message naming the file and line
// and the commands left untouched.
#include "sim/sim_Script.h"
#include "tests/fuzz/fuzz_Check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<sim::Command> commands(1); // a marker that a refusal must leave alone
    std::string error;
    if (!sim::parseScript(text, "fuzz.txt", commands, error)) {
        FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0);
        FUZZ_CHECK(commands.size() == 1);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    for (size_t i = 0; i < commands.size(); ++i) {
        const sim::Command& c = commands[i];
        FUZZ_CHECK(c.frame >= 0);
        FUZZ_CHECK(i == 0 || commands[i - 1].frame <= c.frame);
        FUZZ_CHECK(std::isfinite(c.x) && std::isfinite(c.y));
    }
    return 0;
}
