// Level 1, the kelp forest: a gentle journey from the high shelf down the
// slope, up the valley's lifts, down the shaft into the tunnel's current, up
// the steps and through the one locked door to the chest room.
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_Key.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_LevelSpecific/lvl_Records.h"
#include "_GameEngine/game_ObjectTypes.h"

namespace {

using namespace LevelSteps;
using namespace LevelRecords;

// Floors (y): shelf 2145, valley 1430, ledge 1755, step 1950, tunnel 780,
// rise step 1105, corridor 1430, chest room 715. A lift stands at the foot of
// a wall so that a hero pressing on towards the wall rides it up and over.
constexpr VentAt kVents[] = {
    // lifts
    {3330.0f, 1440.0f, kUp, 400.0f, 335.0f, kBobbing},  // valley up to the ledge
    {3895.0f, 1765.0f, kUp, 384.0f, 320.0f, kBobbing},  // ledge up to the step
    {7530.0f, 790.0f, kUp, 384.0f, 320.0f, kStill},     // tunnel up to the rise
    {7790.0f, 1115.0f, kUp, 384.0f, 320.0f, kStill},    // rise up to the corridor
    // downdraughts
    {4615.0f, 2340.0f, kDown, 256.0f, 320.0f, kStill},  // top of the shaft
    {4615.0f, 1700.0f, kDown, 256.0f, 320.0f, kStill},  // middle of the shaft
    {9690.0f, 1640.0f, kDown, 256.0f, 320.0f, kBobbing},  // into the chest room
    {10080.0f, 1650.0f, kDown, 512.0f, 520.0f, kStill},   // over the chest
    // currents
    {900.0f, 2245.0f, kRight, 256.0f, 320.0f, kBobbing},   // along the shelf
    {4560.0f, 880.0f, kRight, 256.0f, 650.0f, kStill},     // out of the shaft
    {5420.0f, 880.0f, kRight, 256.0f, 320.0f, kBobbing},   // under the cavern
    {6420.0f, 880.0f, kRight, 256.0f, 650.0f, kStill},     // on through the tunnel
    {7120.0f, 880.0f, kRight, 256.0f, 320.0f, kBobbing},   // to the rise
    {7950.0f, 1530.0f, kRight, 256.0f, 470.0f, kStill},    // corridor, to the key
    {8960.0f, 1530.0f, kRight, 256.0f, 320.0f, kBobbing},  // past the door
    {9250.0f, 1530.0f, kRight, 256.0f, 320.0f, kStill},    // to the drop
};

// Spikes on the ceilings, where a careless jump or grip meets them.
constexpr BlockAt kBlocks[] = {
    {4940.0f, 1235.0f, 640.0f, 64.0f},  // tunnel ceiling
    {7345.0f, 1950.0f, 320.0f, 64.0f},  // over the rise
    {9100.0f, 1820.0f, 384.0f, 64.0f},  // corridor ceiling past the door
};

constexpr const char* kKelp1 = "_Assets/_art/deco_kelp1.png";
constexpr const char* kKelp2 = "_Assets/_art/deco_kelp2.png";
constexpr const char* kGrass = "_Assets/_art/deco_seagrass.png";
constexpr const char* kGrass2 = "_Assets/_art/deco_seagrass2.png";
constexpr const char* kBranch = "_Assets/_art/deco_coralBranch.png";
constexpr const char* kBranch2 = "_Assets/_art/deco_coralBranch2.png";
constexpr const char* kFan = "_Assets/_art/deco_coralFan.png";
constexpr const char* kBrain = "_Assets/_art/deco_coralBrain.png";
constexpr const char* kRock1 = "_Assets/_art/deco_rock1.png";
constexpr const char* kRock2 = "_Assets/_art/deco_rock2.png";
constexpr const char* kShell1 = "_Assets/_art/deco_shell1.png";
constexpr const char* kShell2 = "_Assets/_art/deco_shell2.png";
constexpr const char* kAnemone = "_Assets/_art/deco_anemone.png";

// A plant stands on its floor: centre y = floor + height / 2 - a few pixels of
// root. Hanging kelp is the same picture turned over under a ceiling.
constexpr DecoAt kDecorations[] = {
    // behind the hero
    {kKelp1, 200.0f, 2267.0f, 3, 0.0f, false},
    {kKelp2, 330.0f, 2229.0f, 3, 0.0f, false},
    {kFan, 1150.0f, 2197.0f, 3, 0.0f, false},
    {kKelp1, 2450.0f, 1552.0f, 3, 0.0f, false},
    {kKelp1, 2560.0f, 1540.0f, 3, 0.0f, true},
    {kKelp2, 3050.0f, 1514.0f, 3, 0.0f, false},
    {kBranch, 3160.0f, 1490.0f, 3, 0.0f, false},
    {kAnemone, 3680.0f, 1789.0f, 3, 0.0f, false},
    {kKelp1, 4200.0f, 2072.0f, 3, 0.0f, false},
    {kBranch2, 5000.0f, 840.0f, 3, 0.0f, false},
    {kRock1, 5650.0f, 816.0f, 3, 0.0f, false},
    {kKelp2, 6050.0f, 864.0f, 3, 0.0f, false},
    {kFan, 6800.0f, 834.0f, 3, 0.0f, false},
    {kKelp1, 7700.0f, 1227.0f, 3, 0.0f, false},
    {kGrass, 8020.0f, 1464.0f, 3, 0.0f, false},
    {kBranch, 8450.0f, 1490.0f, 3, 0.0f, false},
    {kKelp1, 9380.0f, 1552.0f, 3, 0.0f, false},
    {kBrain, 9800.0f, 749.0f, 3, 0.0f, false},
    {kKelp1, 10560.0f, 837.0f, 3, 0.0f, false},
    {kFan, 10650.0f, 769.0f, 3, 0.0f, false},
    {kKelp2, 620.0f, 2386.0f, 3, 180.0f, false},
    {kKelp2, 1330.0f, 2386.0f, 3, 180.0f, false},
    {kKelp2, 2880.0f, 2321.0f, 3, 180.0f, false},
    {kKelp2, 3760.0f, 2321.0f, 3, 180.0f, false},
    {kKelp2, 8320.0f, 1736.0f, 3, 180.0f, false},
    {kKelp2, 10300.0f, 1606.0f, 3, 180.0f, false},
    // in front of the hero: low things only, clear of hazards and grips
    {kGrass, 500.0f, 2175.0f, 21, 0.0f, false},
    {kShell1, 760.0f, 2157.0f, 21, 0.0f, false},
    {kGrass2, 1250.0f, 2175.0f, 21, 0.0f, false},
    {kGrass, 2700.0f, 1460.0f, 21, 0.0f, false},
    {kShell2, 2420.0f, 1442.0f, 21, 0.0f, false},
    {kRock2, 3600.0f, 1781.0f, 21, 0.0f, false},
    {kGrass2, 5200.0f, 810.0f, 21, 0.0f, false},
    {kRock2, 6950.0f, 806.0f, 21, 0.0f, false},
    {kGrass, 8550.0f, 1460.0f, 21, 0.0f, false},
    {kShell2, 9200.0f, 1442.0f, 21, 0.0f, false},
    {kGrass, 10430.0f, 745.0f, 21, 0.0f, false},
    {kBrain, 9950.0f, 749.0f, 21, 0.0f, false},
};


void placeCreatures() {
    // The jellyfish bobs high in the valley, well clear of the slope and the
    // floor the hero walks: a hazard for a careless lift ride, not a toll.
    placeBody(ObjectType::Jellyfish, 2900.0f, 2080.0f);
    // The tunnel's cavern: a mine and a blowfish above the current.
    placeBody(ObjectType::Mine, 5650.0f, 1780.0f);
    placeBody(ObjectType::Blowfish, 5950.0f, 1400.0f);
}

void placeDoorAndKey() {
    // The door hangs below the rock that it slides up into.
    auto* door = static_cast<Door*>(placeBody(ObjectType::Door, 8723.0f, 1626.0f));
    // The key floats at arm's height along the corridor, before the door.
    Object* made = g_objectFactory ? g_objectFactory->create(ObjectType::Key, 8125.0f, 1515.0f) : nullptr;
    if (made && door) static_cast<Key*>(made)->addDoor(door);
}

} // namespace

bool BuildLevel1() {
    if (!beginLevel(1)) return false;
    placeVents(kVents);
    placeBlocks(kBlocks);
    placeCreatures();
    placeDoorAndKey();
    placeDecorations(kDecorations);
    addAmbientBubbles();
    rebuildPhysics();
    return true;
}
