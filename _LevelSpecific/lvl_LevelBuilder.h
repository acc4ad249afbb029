#pragma once
#include <cstdint>

class Object;

// Where a level's hero starts and where its goal chest stands (its centre).
struct LevelStart {
    int level = 0; // 1, 2, 3, or 4 for the tutorial
    float heroX = 0.0f;
    float heroY = 0.0f;
    float chestX = 0.0f;
    float chestY = 0.0f;
};

// The steps every level builder takes, in this order: level number, level
// file, hero, chest, physics world, HUD, objects, ambient bubbles, and a second
// rebuild of the active lines so that what was placed after the first one
// collides too. A builder is a short list of calls to these with its own
// literal positions.
namespace LevelSteps {

constexpr int kTutorial = 4;
constexpr int kHeroAnimClass = 11;
constexpr float kGravityY = -0.016f;
constexpr float kFocusRadius = 800.0f;
constexpr int kRebuildPeriod = 40;
constexpr const char* kBubbleTexture = "_Assets/_art/_particles/bubble.png";

// Level 1..4; null for any other number.
const LevelStart* startOf(int level);

// Sets the level number the goal test reads, then loads the level's file
// (level - 1). On failure nothing of the level is left, the hero included,
// and the reason is written to standard error.
bool loadLevel(int level);
// Replaces the hero by one at (x, y); the camera goes there.
void placeHero(float x, float y);
// A trying-out aid for the runner: while set, every hero is placed at (x, y)
// instead of the level's start, so one stretch of a level can be played
// without playing up to it.
void overrideHeroStart(bool on, float x = 0.0f, float y = 0.0f);
// Whether it is on, and where.
bool heroStartOverridden(float& x, float& y);
// Moves the level's goal chest so that its centre is (x, y).
void placeChest(float x, float y);
// The world holds the level, the hero's body and its five arms, focused on
// the hero's centre. `rebuild` makes the active-line list at once.
void setUpPhysics(bool rebuild);
void startHud();
// The first four steps and the physics set-up and HUD, as every level does.
bool beginLevel(int level);

// Objects. Everything that collides is registered with the world as made.
Object* placeBody(int type, float x, float y, void* detail = nullptr);
// direction: 0 up, 1 down, 2 right, 3 left; (x, y) the nozzle. still picks
// the tank that does not bob.
Object* placeVent(float x, float y, int direction, float width, float length, bool still);
Object* placeBlock(float left, float top, float width, float height);
// A picture on the given layer, centred at (x, y); 3 behind the hero, 21 in
// front of him.
Object* placeDecoration(const char* texture, float x, float y, int layer,
                        float rotation = 0.0f, bool mirrored = false);

// The slow bubbles behind the play plane and the quicker ones in front.
void addAmbientBubbles();
void rebuildPhysics();

} // namespace LevelSteps

// The dispatch the front end's level start calls: builds level 1, 2, 3 or 4.
// False (the front end then goes back to the level choice) when the level
// could not be built. The level, the hero, the world's bodies and the HUD are
// replaced; the factory's live objects are the caller's to clear first (the
// front end does, since its own sprites live there too).
bool BuildLevel(int level);

// The four builders; each returns false when its level file did not load.
bool BuildLevel1();
bool BuildLevel2();
bool BuildLevel3();
bool BuildTutorial();
