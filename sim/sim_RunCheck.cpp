#include "sim/sim_RunCheck.h"

#include "_GameEngine/game_RunKeeper.h"
#include "platform/plt_RunFile.h"
#include "platform/plt_RunPlayer.h"
#include "sim/sim_Json.h"

#include <cstdio>
#include <cstring>

namespace sim {

namespace {

// A replay that ends for no reason of its own stops this many passes after
// the run's last.
constexpr uint64_t kPassesPastTheEnd = 200;

bool bitsEqual(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string hex(uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

} // namespace

RunCheck::RunCheck(const std::string& path, plt::RunReader& run, plt::RunPlayer& player,
                   FrameObserver& inner)
    : path_(path), run_(run), player_(player), inner_(inner) {}

bool RunCheck::onFrameBoundary(long framesDone, int& exitCode) {
    if (framesDone == 0) {
        g_runKeeper->setReplay(run_.header());
        if (!g_runKeeper->beginReplay(error_)) {
            exitCode = 2;
            return false;
        }
    } else if (g_runKeeper->levelOver() || player_.outOfStepAt() != 0 ||
               player_.passesDone() >= run_.header().passes + kPassesPastTheEnd) {
        inner_.onFrameBoundary(framesDone, exitCode);
        exitCode = reproduced() ? 0 : 1;
        return false;
    }
    return inner_.onFrameBoundary(framesDone, exitCode);
}

// The same passes, the same hero pass by pass, the same finishing time to
// the bit, and a finished level. Whether it is the name entry (11) or the
// too-slow screen (14) depends on the best times of wherever it is played.
bool RunCheck::reproduced() const {
    const plt::RunHeader& h = run_.header();
    const RunKeeper& k = *g_runKeeper;
    const bool finished = k.endState() == 11 || k.endState() == 14;
    const bool wasFinished = h.endState == 11 || h.endState == 14;
    return k.levelOver() && player_.outOfStepAt() == 0 && k.passesInLevel() == h.passes &&
           k.heroHash() == h.heroHash && bitsEqual(k.finishTime(), h.finishTime) &&
           (k.endState() == h.endState || (finished && wasFinished));
}

std::string RunCheck::report() const {
    const plt::RunHeader& h = run_.header();
    const RunKeeper& k = *g_runKeeper;
    Json j;
    j.beginObject().string("run", path_).integer("level", h.level);
    j.string("name", h.name).boolean("reproduced", reproduced());
    j.integer("passes", static_cast<long long>(k.passesInLevel()));
    j.integer("recordedPasses", static_cast<long long>(h.passes));
    j.integer("endState", k.endState()).integer("recordedEndState", h.endState);
    j.number("time", k.finishTime()).number("recordedTime", h.finishTime);
    j.string("heroHash", hex(k.heroHash())).string("recordedHeroHash", hex(h.heroHash));
    j.integer("outOfStepAtPass", static_cast<long long>(player_.outOfStepAt()));
    j.endObject();
    return j.str();
}

} // namespace sim
