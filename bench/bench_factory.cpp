/*
 * Times the object factory's update pass, the mass deletion of its live objects, and a particle
 * effect's update and draw, on a recording render device and a manual clock. The two factory
 * benchmarks build a World, which points the shared clock, graphics and menus at its own set-up
 * and fills its factory with Crates. The particle benchmark uses no factory and sets up its
 * graphics itself.
 */
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Random.h"

#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_ParticleEffect.h"
#include "platform/plt_Clock.h"
#include "platform/plt_RecordingRenderDevice.h"
#include "platform/plt_Services.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// Its update is empty, so the timings show the factory's own work and not that of an object's
// behaviour.
class Crate final : public Object {
  public:
    explicit Crate(const Placement& p) : Object(p.x, p.y, p.width, p.height, 0.0f) {}
    int getType() const override { return 0; }
    void update() override {}
};

Object* makeCrate(const Placement& p) {
    return new Crate(p);
}

// A level-sized world: `objects` live objects spread over 8000 x 3000 and a
// tile every 65 pixels, the camera in the middle.
struct World {
    plt::ManualClock clock; // every object's animation timer reads it
    plt::RecordingRenderDevice device;
    // Takes the address of device, so device has to be declared above it.
    Graphics graphics{&device};
    ObjectFactory factory;

    explicit World(int objects) {
        plt::services().clock = &clock;
        graphics.initDevice();
        graphics.createCamera(4000.0f, 1500.0f, -1.0f, 0.0f);
        g_graphics = &graphics;
        Menus::create();
        g_menus->GameState = 8;
        // A copy of the table's first row with only the maker replaced, so create(0, ...) builds
        // Crates in this factory.
        TypeRow r = ObjectFactory::typeTable()[0];
        r.make = &makeCrate;
        factory.setRow(r);
        SeedGameRand(1);
        for (int i = 0; i < objects; ++i)
            factory.create(0, static_cast<float>(GameRand() % 8000),
                           static_cast<float>(GameRand() % 3000));
        factory.setLevelSize(8000, 3000);
        // 47 rows by 124 columns make 5828 tiles, whatever the object count; the last column
        // starts at x = 7995 and reaches past the level's width.
        for (int y = 0; y < 3000; y += 65)
            for (int x = 0; x < 8000; x += 65)
                factory.addTile(
                    new Crate(Placement{static_cast<float>(x) + 32.5f,
                                        static_cast<float>(y) + 32.5f, 65, 65, nullptr, 0}));
    }
    ~World() {
        factory.clearTiles();
        // Marks first, then flushes with an update, while the menus and graphics are still there.
        factory.destroyAllLive();
        factory.update();
        Menus::destroy();
        g_graphics = nullptr;
    }
};

void BM_FactoryUpdate(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.factory.update();
        benchmark::DoNotOptimize(w.graphics.renderList().size());
    }
    state.counters["listed"] = static_cast<double>(w.graphics.renderList().size());
}
BENCHMARK(BM_FactoryUpdate)->Arg(100)->Arg(1000)->Arg(5000);

void BM_DestroyAllLive(benchmark::State& state) {
    for (auto _ : state) {
        // Destroying uses the world up, so each iteration builds a new one with the timer stopped.
        state.PauseTiming();
        auto w = std::make_unique<World>(static_cast<int>(state.range(0)));
        w->factory.update();
        state.ResumeTiming();
        w->factory.destroyAllLive();
        w->factory.update(); // the flush: every live object deleted
        // The tiles and the rest of the world are torn down off the clock as well.
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DestroyAllLive)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ParticleUpdateAndDraw(benchmark::State& state) {
    plt::ManualClock clock;
    plt::services().clock = &clock;
    plt::RecordingRenderDevice device;
    Graphics graphics{&device};
    graphics.initDevice();
    graphics.createCamera(512.0f, 384.0f, -1.0f, 0.0f);
    g_graphics = &graphics;
    ParticleEffect e;
    ParticleConfig c;
    c.kind = 0;
    c.pointSize = 4.0f;
    c.texture = "tests/_Graphics/fixtures/solid.png";
    c.count = static_cast<uint32_t>(state.range(0));
    c.followCamera = true;
    c.vxMin = -0.5f;
    c.vxMax = 0.5f;
    c.vyMin = 0.5f;
    c.vyMax = 1.0f;
    c.capacity = c.batch = c.count;
    e.setup(c);
    graphics.setCameraTransforms();
    for (auto _ : state) {
        e.update();
        e.draw();
        device.reset();
    }
    // Both globals point at locals of this function, which are about to go.
    g_graphics = nullptr;
    plt::services().clock = nullptr;
}
BENCHMARK(BM_ParticleUpdateAndDraw)->Arg(50)->Arg(512);

} // namespace
