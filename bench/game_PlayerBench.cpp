// The cost of a frame of the real hero in the test room: the physics step
// alone and with the player's own update, while one arm grips the ceiling
// and the hero reels toward a point above it.
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_PlayerProc.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"
#include "platform/plt_Clock.h"
#include "platform/plt_Services.h"
#include "tests/sandbox/sandbox_Level.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

plt::ManualClock g_clock;

// The hero at rest on the floor, then the upward arm shot until it grips.
void gripTheCeiling() {
    plt::services().clock = &g_clock;
    StartSandbox();
    for (int i = 0; i < 150; ++i) g_physics->step();
    const Vector2D up(0.0f, 120.0f);
    RaisePlayerEvent(2, &up);
    RaisePlayerEvent(7, nullptr);
    for (int i = 0; i < 120 && g_player->body().arm(2).state() != Arm::kAttached; ++i) g_physics->step();
    if (g_player->body().arm(2).state() != Arm::kAttached) throw std::runtime_error("the arm did not grip");
}

void BM_HeroGrippingPhysicsStep(benchmark::State& state) {
    gripTheCeiling();
    const Vector2D above(SandboxLevel::kHeroStartX, SandboxLevel::kCeiling - 20.0f);
    for (auto _ : state) {
        RaisePlayerEvent(10, &above);
        g_physics->step();
    }
    state.counters["attached"] = g_player->body().arm(2).state() == Arm::kAttached ? 1 : 0;
    DestroyPlayer();
}

void BM_HeroGrippingFrame(benchmark::State& state) {
    gripTheCeiling();
    const Vector2D above(SandboxLevel::kHeroStartX, SandboxLevel::kCeiling - 20.0f);
    for (auto _ : state) {
        RaisePlayerEvent(10, &above);
        g_physics->step();
        g_clock.advance(10'000);
        g_player->update();
    }
    DestroyPlayer();
}

} // namespace

BENCHMARK(BM_HeroGrippingPhysicsStep);
BENCHMARK(BM_HeroGrippingFrame);
