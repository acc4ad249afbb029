#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "tests/_Physics/phy_Scenes.h"

namespace {

void runSteps(benchmark::State& state, std::unique_ptr<scenes::Scene> scene) {
    for (auto _ : state) {
        scene->world.step();
        benchmark::DoNotOptimize(scene->world.getImpactsLastStep());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["active_lines"] = static_cast<double>(scene->world.getActiveLines().size());
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// (a) a 55-point, 40-edge soft body and no level lines
void BM_StepSoftBodyAlone(benchmark::State& state) {
    runSteps(state, scenes::makeBodyOnlyScene());
}
// (b) the same resting on a floor among 200 level lines within 800 pixels
void BM_StepSoftBodyOnFloor(benchmark::State& state) {
    runSteps(state, scenes::makeFloorScene());
}
// (c) as (b) plus 30 six-sided creature outlines nearby
void BM_StepSoftBodyAmongOutlines(benchmark::State& state) {
    runSteps(state, scenes::makeCrowdedScene());
}
// The real hero (5 body points, 5 arms of 11 points and 8 edges) among the level lines.
void BM_StepHeroResting(benchmark::State& state) {
    runSteps(state, scenes::makeHeroScene(false));
}
void BM_StepHeroGripping(benchmark::State& state) {
    auto scene = scenes::makeHeroScene(true);
    if (scene->star->arm(2).state() != Arm::kAttached) {
        state.SkipWithError("arm 2 did not grip the ceiling");
        return;
    }
    runSteps(state, std::move(scene));
}

BENCHMARK(BM_StepSoftBodyAlone);
BENCHMARK(BM_StepSoftBodyOnFloor);
BENCHMARK(BM_StepSoftBodyAmongOutlines);
BENCHMARK(BM_StepHeroResting);
BENCHMARK(BM_StepHeroGripping);

} // namespace
