/*
 * Times a level's props in play: whole factory passes over vents, keys, doors and manatees, and
 * one manatee's update by itself. PropsLevel sets up the shared services, graphics, menus and
 * global factory, fills the level, and takes it all down again in its destructor. Both benchmarks
 * advance the manual clock by the same step before each update, so time moves evenly however fast
 * the loop runs.
 */
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Random.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_Key.h"
#include "_GameObjects/obj_Manatee.h"
#include "_GameObjects/obj_Path.h"
#include "_GameObjects/obj_Vent.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "platform/plt_Clock.h"
#include "platform/plt_RecordingRenderDevice.h"
#include "platform/plt_Services.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// A level's worth of props in play: `vents` vents (each with its 512-bubble
// stream and its tank), six keys with their bobbers, six doors and three
// patrolling manatees, spread over 8000 x 3000 with the camera in the middle.
struct PropsLevel {
    plt::ManualClock clock;
    plt::RecordingRenderDevice device;
    Graphics graphics{&device};

    explicit PropsLevel(int vents) {
        plt::services().clock = &clock;
        plt::services().render = &device;
        graphics.initDevice();
        graphics.createCamera(4000.0f, 1500.0f, -1.0f, 0.0f);
        g_graphics = &graphics;
        Menus::create();
        g_menus->GameState = 8;
        CreateObjectFactory();
        SeedGameRand(1);
        // Directions, lengths and the last flag cycle with i, while x is spread evenly: of 10
        // vents, i = 7 gets direction 3, 300, flag 1 and x = 300 + 7400 * 7 / 10 = 5480. With no
        // vents the loop, and its division, never runs.
        for (int i = 0; i < vents; ++i) {
            VentRecord r{i % 4, 200.0f + static_cast<float>(i % 3) * 100.0f, 600.0f,
                         static_cast<uint8_t>(i % 2)};
            g_objectFactory->create(Vent::kType, 300.0f + 7400.0f * static_cast<float>(i) / vents,
                                    200.0f + static_cast<float>(GameRand() % 2600), &r);
        }
        for (int i = 0; i < 6; ++i) {
            // The cast is unchecked and relies on create returning the type asked for. Each key is
            // tied to the door made in the same turn, 300 to its left and 1200 above.
            auto* door = static_cast<Door*>(
                g_objectFactory->create(Door::kType, 1000.0f + 1000.0f * i, 800.0f));
            auto* key = static_cast<Key*>(
                g_objectFactory->create(Key::kType, 1300.0f + 1000.0f * i, 2000.0f));
            key->addDoor(door);
        }
        for (int i = 0; i < 3; ++i) {
            auto* m = static_cast<Manatee*>(
                g_objectFactory->create(Manatee::kType, 1500.0f + 2000.0f * i, 1500.0f));
            Path* p = g_objectFactory->createPath(m->getHome());
            p->addWaypoint(
                OrbitPnt(m->getHome().getX() + 900.0f, m->getHome().getY() + 300.0f, 1.0f));
            m->setPath(p);
        }
    }
    // The factory goes first, while the menus and graphics still exist; the services are cleared
    // last, since they point at members that die after this body.
    ~PropsLevel() {
        DestroyObjectFactory();
        Menus::destroy();
        g_graphics = nullptr;
        plt::services() = plt::Services{};
    }
};

void BM_PropsFrame(benchmark::State& state) {
    PropsLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        level.clock.advance(10'000);
        g_objectFactory->update();
        benchmark::DoNotOptimize(level.graphics.renderList().size());
    }
    state.counters["live"] = static_cast<double>(g_objectFactory->liveObjects().size());
}
// The run with 0 vents gives the cost of the keys, doors and manatees, a base to compare the
// others with.
BENCHMARK(BM_PropsFrame)->Arg(0)->Arg(10)->Arg(30);

// One patrolling manatee alone: its update and the animation's due check.
void BM_ManateeUpdate(benchmark::State& state) {
    // The level's own props exist here too, but the loop calls update on m directly, so neither
    // they nor the factory's pass are timed.
    PropsLevel level(0);
    auto* m = static_cast<Manatee*>(g_objectFactory->create(Manatee::kType, 4000.0f, 1500.0f));
    Path* p = g_objectFactory->createPath(m->getHome());
    p->addWaypoint(OrbitPnt(4900.0f, 1500.0f, 1.0f));
    m->setPath(p);
    for (auto _ : state) {
        level.clock.advance(10'000);
        m->update();
        benchmark::DoNotOptimize(m->getX());
    }
}
BENCHMARK(BM_ManateeUpdate);

} // namespace
