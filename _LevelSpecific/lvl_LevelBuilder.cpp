/*
 * Builds a playable level out of small steps that work on the shared globals for the level, hero,
 * physics world, HUD and object factory. The order matters: the level must be loaded before its
 * chest can move, and both level and hero must exist before the physics world is filled from them.
 * Objects placed later through placeBody join that world, so a builder rebuilds the active lines
 * again at the end.
 */
#include "_LevelSpecific/lvl_LevelBuilder.h"

#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameEngine/game_Player.h"
#include "_GameObjects/obj_Object.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_GameObjects/obj_Vent.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_ParticleEffect.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"

#include <cassert>
#include <cmath>
#include <cstdio>

namespace LevelSteps {

namespace {


constexpr LevelStart kStarts[] = {
    {1, 640.0f, 2240.0f, 10240.0f, 825.0f},
    {2, 768.0f, 2208.0f, 6336.0f, 640.0f},
    {3, 1152.0f, 1856.0f, 16950.0f, 2485.0f},
    {4, 830.0f, 580.0f, 8912.0f, 895.0f},
};

// Accepts null, so placeBody can pass on whatever the factory returned.
void addBody(Object* o) {
    if (o && g_physics) g_physics->addBody(o);
}

// Both layers hold 25 bubbles. The front ones are larger, have no sideways speed and move at 1 to
// 2 vertically; the back ones drift sideways by up to 0.5 and move at 0.5 to 1.
ParticleConfig ambientBubbles(bool front) {
    ParticleConfig c;
    c.kind = 0;
    c.pointSize = front ? 4.0f : 3.0f;
    c.texture = kBubbleTexture;
    c.count = 25;
    c.followCamera = true;
    // The area is taken from the camera when followCamera is set.
    c.vxMin = front ? 0.0f : -0.5f;
    c.vxMax = front ? 0.0f : 0.5f;
    c.vyMin = front ? 1.0f : 0.5f;
    c.vyMax = front ? 2.0f : 1.0f;
    c.radius = 0.0f;
    c.capacity = 25;
    c.batch = 25;
    c.subMode = 0;
    return c;
}

// What a failed start leaves must be safe to step and draw: no hero, no HUD,
// and no body in the world that belonged to the level that is gone.
void abandon(int level) {
    // The world goes first because setUpPhysics registered the hero's body and arms by address,
    // and DestroyPlayer ends the hero that owns them.
    if (g_physics) g_physics->clearBodies();
    DestroyPlayer();
    HUD::destroy();
    std::fprintf(stderr, "gloamby: level %d could not be loaded; back to the level choice\n",
                 level);
}

} // namespace

// The result points into the static table, so it stays valid and must not be freed.
const LevelStart* startOf(int level) {
    for (const LevelStart& s : kStarts)
        if (s.level == level) return &s;
    return nullptr;
}

bool loadLevel(int level) {
    g_currentLevel = level;
    if (LoadLevel(level - 1)) return true;
    abandon(level);
    return false;
}

namespace {
struct HeroStartOverride {
    bool on = false;
    float x = 0.0f;
    float y = 0.0f;
};
// Stays in force across levels until overrideHeroStart is called again.
HeroStartOverride g_heroStart;
} // namespace

void overrideHeroStart(bool on, float x, float y) {
    assert((!on || (std::isfinite(x) && std::isfinite(y))) && "overrideHeroStart: position");
    g_heroStart = {on, x, y};
}

// Writes x and y even when the override is off, so test the return value before using them.
bool heroStartOverridden(float& x, float& y) {
    x = g_heroStart.x;
    y = g_heroStart.y;
    return g_heroStart.on;
}

// The override is applied here, not in beginLevel, so builders that call this step directly obey
// it too.
void placeHero(float x, float y) {
    if (g_heroStart.on) {
        x = g_heroStart.x;
        y = g_heroStart.y;
    }
    CreatePlayer(x, y, kHeroAnimClass);
}

void placeChest(float x, float y) {
    Object* chest = g_level ? g_level->getGoal() : nullptr;
    if (!chest) return;
    chest->setX(x);
    chest->setY(y);
}

// Needs both hero and level; without them it returns before clearing, leaving the world as it was.
void setUpPhysics(bool rebuild) {
    if (!g_physics || !g_player || !g_level) return;
    StarFish& body = g_player->body();
    g_physics->clearBodies();
    g_physics->addBody(&g_level->getGeometry());
    g_physics->setGravity(Vector2D(0.0f, kGravityY));
    g_physics->setFocus(body.centrePoint(), kFocusRadius, kRebuildPeriod);
    g_physics->addBody(&body);
    for (int i = 0; i < StarFish::kArms; ++i) g_physics->addBody(&body.arm(i));
    if (rebuild) rebuildPhysics();
}

void startHud() {
    HUD::create();
    if (g_hud) g_hud->start();
}

bool beginLevel(int level) {
    const LevelStart* s = startOf(level);
    assert(s && "beginLevel: levels are 1..4");
    // An unknown number stops here before loadLevel runs, so nothing of the current level is
    // touched.
    if (!s || !loadLevel(level)) return false;
    placeHero(s->heroX, s->heroY);
    placeChest(s->chestX, s->chestY);
    setUpPhysics(true);
    startHud();
    return true;
}

// The factory gets detail as a bare pointer. placeVent and placeBlock pass the address of a local,
// which is valid only until they return.
Object* placeBody(int type, float x, float y, void* detail) {
    if (!g_objectFactory) return nullptr;
    Object* o = g_objectFactory->create(type, x, y, detail);
    addBody(o);
    return o;
}

Object* placeVent(float x, float y, int direction, float width, float length, bool still) {
    assert(direction >= 0 && direction <= 3 && "placeVent: direction is 0..3");
    VentRecord record;
    record.direction = direction;
    record.width = width;
    record.length = length;
    record.tankKind = still ? 1 : 0;
    return placeBody(ObjectType::Vent, x, y, &record);
}

Object* placeBlock(float left, float top, float width, float height) {
    Vector2D size(width, height);
    return placeBody(ObjectType::Block, left, top, &size);
}

// Unlike placeBody, this does not register the object with the physics world, so pictures never
// collide.
Object* placeDecoration(const char* texture, float x, float y, int layer, float rotation,
                        bool mirrored) {
    assert(std::isfinite(x) && std::isfinite(y) && "placeDecoration: position");
    if (!g_objectFactory) return nullptr;
    Object* o = g_objectFactory->create(ObjectType::Quad, x, y, const_cast<char*>(texture), layer);
    if (!o) return nullptr;
    if (rotation != 0.0f) o->setRotation(rotation);
    // This is a toggle, so it must run just once on a new object.
    if (mirrored) o->toggleFlip();
    return o;
}

void addAmbientBubbles() {
    if (!g_objectFactory) return;
    for (bool front : {false, true}) {
        // Flags (1, 0) file the effect in front of the play plane, (0, 1) behind.
        Object* o = g_objectFactory->create(ObjectType::Effect, front ? 1.0f : 0.0f,
                                            front ? 0.0f : 1.0f);
        // The cast relies on ObjectType::Effect producing a ParticleEffect.
        if (o) static_cast<ParticleEffect*>(o)->setup(ambientBubbles(front));
    }
}

void rebuildPhysics() {
    if (g_physics) g_physics->rebuildActiveLines(true);
}

} // namespace LevelSteps

// An unknown number returns false before any builder runs, so the level in play stays.
bool BuildLevel(int level) {
    switch (level) {
    case 1: return BuildLevel1();
    case 2: return BuildLevel2();
    case 3: return BuildLevel3();
    case LevelSteps::kTutorial: return BuildTutorial();
    default:
        std::fprintf(stderr, "gloamby: there is no level %d\n", level);
        return false;
    }
}
