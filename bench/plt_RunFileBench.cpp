// Recorded runs: what recording costs a pass (the recorder between the game
// and its devices, one keyboard and one mouse reading, the pass encoded),
// what playing one back costs a pass, and how many bytes a pass takes with
// a jittery real-time clock and a mouse that moves on most passes.
#include "platform/plt_RunPlayer.h"
#include "platform/plt_RunRecorder.h"
#include "platform/plt_ScriptedInput.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Input as a player gives it: the mouse moves three passes in four, a button
// goes down and up now and then, the clock steps 10 ms give or take 0.2 ms.
void feed(plt::ScriptedInput& input, plt::ManualClock& clock, long pass) {
    clock.advance(10'000 + (pass * 7919) % 400 - 200);
    if (pass % 4 != 0)
        input.moveMouse(static_cast<int>(pass % 9) - 4, static_cast<int>(pass % 5) - 2);
    if (pass % 150 == 0) input.setButton(0, true);
    if (pass % 150 == 20) input.setButton(0, false);
}

void onePass(plt::RunRecorder& r) {
    uint8_t keys[256];
    plt::MouseState m;
    r.passBegins();
    benchmark::DoNotOptimize(r.counter());
    r.readKeyboard(keys);
    r.readMouse(m);
    benchmark::DoNotOptimize(m);
}

void BM_RecordingAPass(benchmark::State& state) {
    plt::ManualClock clock;
    plt::ScriptedInput input;
    plt::RunRecorder recorder(clock, input, input);
    recorder.start();
    long pass = 0;
    for (auto _ : state) {
        feed(input, clock, ++pass);
        onePass(recorder);
        // An hour of play at most in one writer, as in a real run.
        if (pass % 360'000 == 0) recorder.start();
    }
    recorder.stop();
    const double passes = static_cast<double>(recorder.writer().passes());
    state.counters["bytesPerPass"] = static_cast<double>(recorder.writer().bytes()) / passes;
    state.counters["KBPerMinute"] =
        static_cast<double>(recorder.writer().bytes()) / passes * 6000.0 / 1024.0;
}
BENCHMARK(BM_RecordingAPass);

// The same pass with the recorder standing by: what the window pays outside a level.
void BM_PassNotRecording(benchmark::State& state) {
    plt::ManualClock clock;
    plt::ScriptedInput input;
    plt::RunRecorder recorder(clock, input, input);
    long pass = 0;
    for (auto _ : state) {
        feed(input, clock, ++pass);
        onePass(recorder);
    }
}
BENCHMARK(BM_PassNotRecording);

void BM_PlayingAPassBack(benchmark::State& state) {
    plt::ManualClock clock;
    plt::ScriptedInput input;
    plt::RunRecorder recorder(clock, input, input);
    recorder.start();
    constexpr long kPasses = 60'000; // ten minutes
    for (long pass = 1; pass <= kPasses; ++pass) {
        feed(input, clock, pass);
        onePass(recorder);
    }
    recorder.stop();
    plt::RunHeader h;
    h.level = 1;
    h.clockFrequency = clock.frequency();
    h.startClock = recorder.startClock();
    plt::RunReader run;
    std::string error;
    if (!run.parse(recorder.writer().finish(h, {}), error)) state.SkipWithError(error.c_str());
    auto player = std::make_unique<plt::RunPlayer>(run);
    long pass = 0;
    for (auto _ : state) {
        if (++pass > kPasses) {
            state.PauseTiming();
            player = std::make_unique<plt::RunPlayer>(run);
            pass = 1;
            state.ResumeTiming();
        }
        uint8_t keys[256];
        plt::MouseState m;
        player->passBegins();
        player->readKeyboard(keys);
        player->readMouse(m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_PlayingAPassBack);

} // namespace
