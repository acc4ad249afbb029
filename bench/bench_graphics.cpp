// Costs of the renderer and of loading animations.
//   BM_LoadKinds/<n>: the first n entity kinds of the game's own animation
//   script loaded into fresh lists (the work a level build does once).
//   BM_LoadTextures: the game's texture script into the software device.
//   BM_VentStream/<direction>: one update pass of a vent's 512 bubbles, the
//   swarm that takes most of a headless pass in the levels.
//   BM_RenderFrame/<sprites>/<drawing>: one frame of a render list through the
//   software device, with the C++ allocations made per frame as a counter.
#include "_GameObjects/obj_AnimControl.h"
#include "_GameObjects/obj_Object.h"
#include "_GameEngine/game_Ghost.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_ParticleEffect.h"
#include "platform/plt_Clock.h"
#include "platform/plt_RenderDevice.h"
#include "platform/plt_Services.h"
#include "tests/support/support_AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <memory>
#include <vector>

namespace {

// The kinds the game's script declares, buttons and cursors last.
const int kKinds[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 32, 31, 30};

plt::ManualClock benchClock;

void BM_LoadKinds(benchmark::State& state) {
    plt::services().clock = &benchClock;
    const int n = static_cast<int>(state.range(0));
    size_t animations = 0;
    for (auto _ : state) {
        std::vector<AnimationList> lists(static_cast<size_t>(n));
        animations = 0;
        for (int i = 0; i < n; ++i) {
            AnimControl c;
            c.loadAnimations(kKinds[i], lists[static_cast<size_t>(i)]);
            animations += lists[static_cast<size_t>(i)].size();
        }
        FreeAnimationStore();
    }
    state.counters["animations"] = static_cast<double>(animations);
}
BENCHMARK(BM_LoadKinds)->Arg(1)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond);

void BM_LoadTextures(benchmark::State& state) {
    std::string error;
    auto device = plt::createOffscreenRenderDevice(error, plt::Decoding::OnLoad);
    size_t textures = 0;
    for (auto _ : state) {
        Graphics g(device.get());
        g.initDevice();
        g.loadTextures();
        textures = g.textureCount();
    }
    state.counters["textures"] = static_cast<double>(textures);
}
BENCHMARK(BM_LoadTextures)->Unit(benchmark::kMillisecond);

// A vent 300 wide at its end and 600 long, as a level's air tanks blow.
void BM_VentStream(benchmark::State& state) {
    plt::services().clock = &benchClock;
    const int direction = static_cast<int>(state.range(0));
    const bool vertical = direction <= 1;
    const float spread = 5.0f * (150.0f - 50.0f) / 600.0f;
    const float along = direction == 0 || direction == 2 ? 600.0f : -600.0f;
    ParticleConfig c;
    c.kind = 3;
    c.count = 512;
    c.capacity = 512;
    c.subMode = direction;
    c.minX = vertical ? -150.0f : 0.0f;
    c.maxX = vertical ? 150.0f : along;
    c.minY = vertical ? 0.0f : -150.0f;
    c.maxY = vertical ? along : 150.0f;
    const float lo = along > 0.0f ? 2.0f : -5.0f;
    const float hi = along > 0.0f ? 5.0f : -2.0f;
    c.vxMin = vertical ? -spread : lo;
    c.vxMax = vertical ? spread : hi;
    c.vyMin = vertical ? lo : -spread;
    c.vyMax = vertical ? hi : spread;
    SeedGameRand(1);
    ParticleEffect vent;
    vent.setup(c);
    for (int i = 0; i < 500; ++i) // spread out along the jet
        vent.update();
    for (auto _ : state) {
        vent.update();
        benchmark::DoNotOptimize(vent.particles().data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_VentStream)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

class Sprite final : public Object {
public:
    Sprite(float x, float y, AnimationList& list) : Object(x, y, 64, 48, 30.0f) {
        anim.loadAnimations(0, list);
    }
    int getType() const override { return 5; }
};

void BM_RenderFrame(benchmark::State& state) {
    plt::services().clock = &benchClock;
    std::string error;
    auto device = plt::createOffscreenRenderDevice(error);
    Graphics g(device.get());
    g.initDevice();
    g.loadTexture("Shark", "_Assets/_art/shark.png");
    g.createCamera(512, 384, -1, 0);
    AnimationList list = {{"Swim", Animation{"Shark", {FrameRect{0, 0, 0.5f, 0.5f, 0}}, 0}}};
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < state.range(0); ++i) {
        sprites.push_back(std::make_unique<Sprite>(static_cast<float>(i * 37 % 1024),
                                                   static_cast<float>(i * 53 % 768), list));
        g.addToRenderList(sprites.back().get(), 6);
    }
    device->setDrawingEnabled(state.range(1) != 0);
    g.render(); // warm-up: storage grows to its steady size
    const long before = allocationCount();
    long frames = 0;
    for (auto _ : state) {
        g.render();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_RenderFrame)
    ->Args({100, 1})
    ->Args({300, 1})
    ->Args({300, 0})
    ->Unit(benchmark::kMicrosecond);

// The best run's ghost: moving it along its track and drawing its ten
// translucent triangles (about the hero's size, in view), rasterized by the
// software renderer or only transformed and clipped.
void BM_DrawGhost(benchmark::State& state) {
    std::string error;
    auto device = plt::createOffscreenRenderDevice(error);
    Graphics g(device.get());
    g.initDevice();
    g.createCamera(512, 384, -1, 0);
    g_graphics = &g;
    plt::RunTrack track;
    track.every = 2;
    track.points = Ghost::kPoints;
    for (int s = 0; s < 1000; ++s) {
        const float cx = 300.0f + static_cast<float>(s % 400);
        track.xy.push_back(cx);
        track.xy.push_back(384.0f);
        for (int k = 0; k < 10; ++k) {
            const float r = k < 5 ? 30.0f : 70.0f;
            const float a = 1.2566f * static_cast<float>(k % 5) + (k < 5 ? 0.6283f : 0.0f);
            track.xy.push_back(cx + r * std::cos(a));
            track.xy.push_back(384.0f + r * std::sin(a));
        }
    }
    Ghost ghost;
    ghost.load(track);
    device->setDrawingEnabled(state.range(0) != 0);
    uint64_t pass = 0;
    double gap = 0.0;
    for (auto _ : state) {
        ghost.update(++pass % 1900, nullptr, gap);
        ghost.draw();
    }
    g_graphics = nullptr;
}
BENCHMARK(BM_DrawGhost)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
