// Level 1, the kelp forest: a gentle journey from the high shelf down the
// slope, up the valley's lifts, back along the canopy, down the shaft into the
// tunnel's current, over its pit, up the chimney's lift for the key at the far
// end of the gallery and through the one locked door to the chest room.
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_Key.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_LevelSpecific/lvl_Records.h"

namespace {

using namespace LevelSteps;
using namespace LevelRecords;

// Floors (y): the shelf 2145 (the first ledge 2275, the wall's top 2470, the
// valley 1950, the pit's sides 2210), the step 2470, the canopy 2795
// (its ledge 2925, its wall's top 2990), the tunnel 780 (its pit 715, the pit's
// far side 845), the gallery above it 1105 (the ledge with the key
// 1300).
// A lift stands at the foot of a wall, so a hero pressing on towards the wall
// rides it up and over.
constexpr VentAt kVents[] = {
    // lifts
    {5200.0f, 1960.0f, kUp, 400.0f, 335.0f, kBobbing},   // out of the valley
    {10330.0f, 2155.0f, kUp, 384.0f, 320.0f, kStill},    // end of the shelf, up the shaft
    {10330.0f, 2480.0f, kUp, 384.0f, 320.0f, kBobbing},  // on up, to the landing or the canopy
    {7830.0f, 855.0f, kUp, 384.0f, 320.0f, kStill},      // the tunnel, to the gallery
    // downdraughts
    {195.0f, 3320.0f, kDown, 512.0f, 520.0f, kStill},    // into the shaft
    {195.0f, 2300.0f, kDown, 256.0f, 320.0f, kBobbing},  // down the shaft
    {195.0f, 1600.0f, kDown, 256.0f, 320.0f, kStill},    // down the shaft
    {8970.0f, 1330.0f, kDown, 256.0f, 320.0f, kStill},   // out of the gallery
    // currents
    {1000.0f, 2200.0f, kRight, 256.0f, 320.0f, kBobbing},  // along the shelf
    {420.0f, 860.0f, kRight, 256.0f, 650.0f, kStill},      // out of the shaft
    {1170.0f, 860.0f, kRight, 256.0f, 320.0f, kBobbing},   // to the mine's hall
    {4400.0f, 860.0f, kRight, 256.0f, 320.0f, kStill},     // under the spikes
    {4500.0f, 860.0f, kRight, 256.0f, 650.0f, kStill},     // under the low roof
    {5900.0f, 860.0f, kRight, 256.0f, 470.0f, kBobbing},
    {8200.0f, 860.0f, kRight, 256.0f, 320.0f, kBobbing},   // under the gallery
    {9200.0f, 860.0f, kRight, 256.0f, 320.0f, kStill},     // to the door
};

// Spikes on the tunnel's low roof, where a careless jump meets them, and
// clear of the pit's far side, where the swing over it comes down, and of the
// hole the downdraught drops the hero through on his way to the door.
constexpr BlockAt kBlocks[] = {
    {5000.0f, 1040.0f, 640.0f, 64.0f},
    {9330.0f, 1040.0f, 320.0f, 64.0f},
    {4420.0f, 1040.0f, 384.0f, 64.0f},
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
    // behind the hero: the shelf
    {kKelp1, 520.0f, 2268.0f, 3, 0.0f, false},
    {kFan, 1120.0f, 2197.0f, 3, 0.0f, false},
    {kKelp1, 1900.0f, 2398.0f, 3, 0.0f, false},
    {kBranch, 3000.0f, 2529.0f, 3, 0.0f, false},
    {kKelp1, 4250.0f, 2073.0f, 3, 0.0f, true},
    {kAnemone, 5600.0f, 2242.0f, 3, 0.0f, false},
    {kBranch2, 8200.0f, 2205.0f, 3, 0.0f, false},
    // the canopy
    {kKelp1, 9600.0f, 2918.0f, 3, 0.0f, false},
    {kKelp2, 6800.0f, 2880.0f, 3, 0.0f, false},
    {kAnemone, 3800.0f, 3022.0f, 3, 0.0f, false},
    {kKelp1, 2000.0f, 2918.0f, 3, 0.0f, false},
    // the shaft: at its foot and in the niche in its wall
    {kKelp1, 130.0f, 903.0f, 3, 0.0f, false},
    {kKelp2, 390.0f, 1580.0f, 3, 0.0f, false},
    // the tunnel: before the mound, the pit's two sides, the low stretch
    {kKelp1, 1050.0f, 903.0f, 3, 0.0f, false},
    {kFan, 2700.0f, 832.0f, 3, 0.0f, false},
    {kKelp1, 3650.0f, 968.0f, 3, 0.0f, false},
    {kKelp2, 6200.0f, 865.0f, 3, 0.0f, false},
    // the gallery above it and the ledge with the key
    {kKelp1, 5200.0f, 1228.0f, 3, 0.0f, false},
    {kBrain, 3100.0f, 1331.0f, 3, 0.0f, false},
    // the chest room
    {kKelp1, 10500.0f, 903.0f, 3, 0.0f, false},
    // kelp hanging from the roofs
    {kKelp2, 1300.0f, 2580.0f, 3, 180.0f, false},
    {kKelp2, 8600.0f, 2580.0f, 3, 180.0f, false},
    {kKelp2, 4900.0f, 3295.0f, 3, 180.0f, false},
    {kKelp2, 2500.0f, 3295.0f, 3, 180.0f, false},
    {kKelp2, 700.0f, 1280.0f, 3, 180.0f, false},
    {kKelp2, 7000.0f, 1280.0f, 3, 180.0f, false},
    // in front of the hero: low things only, clear of hazards and grips
    {kGrass, 900.0f, 2176.0f, 21, 0.0f, false},
    {kGrass2, 3100.0f, 2501.0f, 21, 0.0f, false},
    {kGrass, 4200.0f, 1981.0f, 21, 0.0f, false},
    {kRock2, 8800.0f, 2173.0f, 21, 0.0f, false},
    {kGrass, 9400.0f, 2826.0f, 21, 0.0f, false},
    {kGrass2, 6000.0f, 2826.0f, 21, 0.0f, false},
    {kShell1, 2800.0f, 2807.0f, 21, 0.0f, false},
    {kGrass, 600.0f, 811.0f, 21, 0.0f, false},
    {kShell1, 3040.0f, 728.0f, 21, 0.0f, false},
    {kRock2, 6900.0f, 808.0f, 21, 0.0f, false},
    {kShell2, 3300.0f, 1313.0f, 21, 0.0f, false},
    {kGrass, 10450.0f, 811.0f, 21, 0.0f, false},
};


void placeCreatures() {
    placeBody(ObjectType::Jellyfish, 5450.0f, 3110.0f);  // bobbing low over the canopy's floor: pass as it rises
    placeBody(ObjectType::Blowfish, 8050.0f, 3190.0f);   // over the canopy's floor: it puffs up as the hero passes under
    placeBody(ObjectType::Mine, 1935.0f, 1575.0f);       // over the mound in the tunnel
}

void placeDoorAndKey() {
    // The door fills the slot before the chest room, floor to roof.
    auto* door = static_cast<Door*>(placeBody(ObjectType::Door, 9620.0f, 976.0f));
    // The key floats at the far end of the ledge atop the gallery's wall,
    // over the tunnel's pit.
    Object* made = g_objectFactory ? g_objectFactory->create(ObjectType::Key, 2800.0f, 1385.0f) : nullptr;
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
