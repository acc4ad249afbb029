/*
 * Builds a small playable level around the hero for each test and takes it apart again afterwards.
 * Setup swaps the global services and physics world for the fixture's own, then creates the hero,
 * a floor and an observer that logs events raised to the hero. Tests place creatures, move the
 * hero and advance time by frames, then read the log through the counting helpers. Teardown puts
 * the saved globals back, so one test's world does not leak into the next.
 */
#include "tests/creatures/cr_HazardWorld.h"
#include "_GameEngine/game_Random.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_PlayerProc.h"
#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Input/inp_Input.h"
#include "_Physics/phy_StarFish.h"
#include "_Sound/snd_SFX.h"
#include "platform/plt_Audio.h"

#include <cstdlib>

namespace {

constexpr int kPlayingState = 8;
constexpr int kHeroSkin = 11;
constexpr int kHurt = 0;
constexpr int64_t kFrameTicks = 10'000; // 10 ms on the microsecond clock

} // namespace

// The line takes the addresses of the points and the table that of the line, so the members must
// stay declared in the order points, line, table.
HazardFloor::HazardFloor(float left, float right, float y)
    : points_{ControlPoint(right, y, 1.0f), ControlPoint(left, y, 1.0f)},
      line_(&points_[0], &points_[1]), table_{&line_} {
    // Right to left: the line's front, perpendicular(b - a), faces up.
    line_.setOwner(Line::kOwnerStatic);
    line_.setKind(Line::kKindLevel);
}

Line** HazardFloor::getLines(int& count) {
    count = 1;
    return table_;
}

void HazardWorld::SetUp() {
    saved_ = plt::services();
    plt::services().clock = &clock;
    clock.advanceSeconds(100.0); // timers read from counter 0 until started
    plt::services().render = &device;
    plt::services().input = nullptr;
    ASSERT_TRUE(CreateGraphics());
    audio_ = plt::createSilentAudioDevice();
    sfx_ = std::make_unique<SFX>(*audio_);
    g_sfx = sfx_.get();
    Menus::create();
    g_menus->setState(kPlayingState);
    CreateInput();
    CreateObjectFactory();
    savedWorld_ = g_physics;
    g_physics = &world;
    world.setGravity(Vector2D(0.0f, 0.0f));
    CreatePlayer(kHeroX, kHeroY, kHeroSkin);
    ASSERT_NE(g_player, nullptr);
    InstallPlayerHooks();
    StarFish& body = g_player->body();
    floor_ = std::make_unique<HazardFloor>(-5000.0f, 5000.0f, kFloorY);
    world.addBody(floor_.get());
    world.addBody(&body);
    for (int i = 0; i < StarFish::kArms; ++i)
        world.addBody(&body.arm(i));
    world.setFocus(nullptr, 0.0f, 0);
    world.rebuildActiveLines(true);
    SetPlayerEventObserver(&HazardWorld::record, this);
    SeedGameRand(7);
}

// The observer goes first, so nothing raised during teardown reaches the log. The factory's
// objects are destroyed while g_physics still points at this world, and the floor outlives
// clearBodies.
void HazardWorld::TearDown() {
    SetPlayerEventObserver(nullptr, nullptr);
    DestroyObjectFactory();
    world.clearBodies();
    g_physics = savedWorld_;
    DestroyPlayer();
    DestroyInput();
    Menus::destroy();
    g_sfx = nullptr;
    sfx_.reset();
    DestroyGraphics();
    Object::setHeroLocator(nullptr);
    plt::services() = saved_;
}

// The observer is a plain function pointer, so the fixture comes back through self. An event
// without a position is logged with a default vector.
void HazardWorld::record(int type, const Vector2D* v, void* self) {
    static_cast<HazardWorld*>(self)->raised.push_back({type, v ? *v : Vector2D()});
}

Object* HazardWorld::place(int type, float x, float y, void* detail) {
    Object* o = g_objectFactory->create(type, x, y, detail);
    if (o) world.addBody(o);
    return o;
}

// Shifts each point by the same offset, which keeps the body's shape: from centre (400, 300) to
// (1330, 300) each moves 930 in x. Zeroed velocities drop any earlier motion.
void HazardWorld::putHero(float x, float y) {
    StarFish& body = g_player->body();
    const float dx = x - body.centreX();
    const float dy = y - body.centreY();
    for (int k = 0; k < StarFish::kArms; ++k) {
        const Vector2D p = body.bodyPoint(k).getPosition();
        body.bodyPoint(k).setPosition(p.getX() + dx, p.getY() + dy);
        body.bodyPoint(k).setVelocity(0.0f, 0.0f);
    }
    body.advance(1.0f);
}

Vector2D HazardWorld::hero() const {
    return g_player->centre();
}

void HazardWorld::hurtHero() {
    const Vector2D from = hero();
    RaisePlayerEvent(kHurt, &from);
    // Relies on record having appended this event before RaisePlayerEvent returned.
    raised.pop_back(); // not the creature's doing
}

void HazardWorld::frame() {
    clock.advance(kFrameTicks);
    world.step();
    g_player->update();
    g_objectFactory->update();
}

// The hero is not stepped here, so distances set with putHero are not disturbed by physics.
void HazardWorld::objectFrame() {
    clock.advance(kFrameTicks);
    g_objectFactory->update();
}

int HazardWorld::hurts() const {
    int n = 0;
    for (const Raised& r : raised)
        n += r.type == kHurt ? 1 : 0;
    return n;
}

int HazardWorld::soundsPlaying(const char* path) const {
    int n = 0;
    for (const auto& s : g_sfx->playing())
        n += s->path() == path ? 1 : 0;
    return n;
}
