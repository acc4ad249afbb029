// Level 2, the gate: five doors in a row bar the way to the chest, and each
// of the six keys opens any one of them. One hangs in the west chimney, where
// its lift carries a hero through it; one on the pillar beside the start
// shelf's lift; one at the bottom of the pit under the trench, left by the
// lifts in the shaft beside it; one over the trench, where the ferrying
// manatee carries a hero through it; one over the hall's shelf in the shark's
// beat; and a spare over the hall's lift. Mines and blowfish line the way.
// The climbs are lifts, so a hero who misses a step is carried up again, and
// the ferry is back at band B's edge every 14 seconds for whoever waits there.
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_Key.h"
#include "_GameObjects/obj_Manatee.h"
#include "_GameObjects/obj_OrbitPnt.h"
#include "_GameObjects/obj_Path.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_LevelSpecific/lvl_Records.h"

namespace {

using namespace LevelSteps;

constexpr int kUp = 0;

struct VentAt {
    float x, y, width, length;
    bool still;
};

// Floors (y): start shelf 2145 and its ledge 2470, band B 1170 with the
// trench's raised east floor at 715 and its pit at 325 (the shaft beside it
// rises to stairs from 975 up to the east rim), the high hall 2340 and its
// shelf 2730, the gate corridor 520. A 256 x 320 lift raises a hero some 600
// above its foot and holds him near the top of its current.
constexpr VentAt kVents[] = {
    {1700.0f, 2155.0f, 256.0f, 320.0f, false}, // onto the start shelf's ledge
    {195.0f, 2155.0f, 256.0f, 320.0f, true},   // up the west chimney, through its key
    {4192.0f, 335.0f, 256.0f, 320.0f, true},   // the shaft beside the trench, from the pit's
    {4192.0f, 740.0f, 256.0f, 320.0f, true},   // floor up to the stairs onto the east rim
    {4760.0f, 1180.0f, 360.0f, 600.0f, true},  // the shaft: three lifts
    {4760.0f, 1790.0f, 420.0f, 280.0f, true},
    {4760.0f, 2080.0f, 420.0f, 280.0f, true},
    {5080.0f, 530.0f, 360.0f, 280.0f, true},   // back up from the gate corridor,
    {5080.0f, 820.0f, 256.0f, 320.0f, true},   // clear of the way down the right wall
    {6440.0f, 2350.0f, 280.0f, 360.0f, true},  // onto the hall's shelf
    {4990.0f, 2350.0f, 256.0f, 320.0f, true},  // up to the spare key, west of the hall's ride
};

struct At {
    float x, y; // top-left corner
};

// A jellyfish bobs some 30 px about its home and stings within about 75 px
// above and below its centre; a blowfish swells to 300 across when the hero
// comes within 300. None hangs where a lift throws the hero or over a floor
// he walks: the one over the pillar keeps under the start shelf's roof, the
// one that hung in the trench, where the ferry's riders and the pit's
// visitors pass, hangs high in the hall's west corner, above where its lifts
// let the hero off, and the one that hung over the east rim hangs over band
// B's middle, clear of the pit's lifts and of the way down from the hall. The
// hall's west blowfish swells over the east end of the manatee's ride, not
// over the lift to the spare key.
constexpr At kJellyfish[] = {
    {1000.0f, 2700.0f}, {2300.0f, 2955.0f}, {4525.0f, 3125.0f}, {3825.0f, 1725.0f},
    {3150.0f, 1750.0f},  {3450.0f, 1880.0f}, {4150.0f, 1850.0f}, {5200.0f, 3150.0f},
    {6300.0f, 3120.0f},
};
// A mine's box is 350 wide; its hurting hexagon is only the middle. The one
// by band B's west end hangs clear of the drop from the start shelf's gap.
constexpr At kMines[] = {
    {425.0f, 3025.0f},  {1325.0f, 3025.0f}, {3175.0f, 1950.0f}, {3525.0f, 1940.0f},
    {4000.0f, 1960.0f}, {5375.0f, 3185.0f}, {5975.0f, 3175.0f}, {7075.0f, 3200.0f},
    {6525.0f, 975.0f},  {7025.0f, 975.0f},
};
constexpr At kBlowfish[] = {
    {1150.0f, 2940.0f}, {3600.0f, 1900.0f}, {5950.0f, 3150.0f}, {6600.0f, 3150.0f},
};

// Each manatee swims from its home (its centre) to a target and back.
struct Ride {
    float homeX, homeY, targetX, targetY;
};
constexpr Ride kRides[] = {
    {5900.0f, 2656.0f, 5248.0f, 2656.0f}, // across the hall, under the high key
    {3420.0f, 1088.0f, 3776.0f, 1088.0f}, // the trench ferry
    {7200.0f, 2892.0f, 6880.0f, 2892.0f}, // over the shelf, to the top key
};

struct KeyAt {
    float x, y; // centre
};
constexpr KeyAt kKeys[] = {
    {2050.0f, 2530.0f}, // on the pillar, reached from its lift
    {200.0f, 2580.0f},  // high in the west chimney, where its lift carries the hero
    {3600.0f, 1280.0f}, // over the trench, where the ferry carries a hero through it
    {4990.0f, 2700.0f}, // the spare, over the hall's lift
    {6900.0f, 3100.0f}, // over the shelf, in the shark's beat
    {3560.0f, 390.0f},  // at the bottom of the pit under the trench, where the hero drops in
};
// Keys held by different arms fan out.
constexpr float kCarriedRotations[] = {-31.0f, -19.0f, -7.0f, 7.0f, 19.0f, 31.0f};
constexpr float kGateLeft = 5440.0f;
constexpr float kGateTop = 716.0f; // under the rock the doors slide up into
constexpr float kGateStep = 128.0f;
constexpr int kGateDoors = 5;

using LevelRecords::DecoAt;

// Plants stand on floors (centre y = floor + height / 2 - a few pixels), hang
// turned over from ceilings and grow sideways off walls (turned 90 or -90).
constexpr DecoAt kDecorations[] = {
    {"_Assets/_art/ship_sunken.png", 5900.0f, 2586.0f, 0, 0.0f, false},
    {"_Assets/_art/deco_coralBranch.png", 165.0f, 2205.0f, 3, 0.0f, true},
    {"_Assets/_art/deco_kelp1.png", 3050.0f, 1294.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp1.png", 4388.0f, 1164.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_coralBrain.png", 360.0f, 2177.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp1.png", 472.0f, 2269.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp1.png", 605.0f, 2269.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp1.png", 693.0f, 2269.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_rock1.png", 773.0f, 2181.0f, 3, 0.0f, true},
    {"_Assets/_art/deco_kelp2.png", 874.0f, 2231.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp2.png", 964.0f, 2231.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_rock1.png", 1074.0f, 2181.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_seagrass.png", 1152.0f, 2177.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_coralBranch2.png", 1234.0f, 2205.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_seagrass.png", 1349.0f, 2177.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp1.png", 1484.0f, 2269.0f, 3, 0.0f, true},
    {"_Assets/_art/deco_kelp1.png", 1420.0f, 2269.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_coralBranch.png", 2318.0f, 2205.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_rock1.png", 2411.0f, 2181.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp1.png", 2495.0f, 2269.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_coralFan.png", 1896.0f, 2522.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp2.png", 2651.0f, 1256.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_seagrass.png", 2763.0f, 1202.0f, 3, 0.0f, true},
    {"_Assets/_art/deco_coralBranch2.png", 2878.0f, 1230.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp2.png", 3167.0f, 1256.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_seagrass.png", 4083.0f, 1202.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_coralBrain.png", 3330.0f, 357.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_seagrass.png", 3700.0f, 747.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_anemone.png", 3470.0f, 357.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_coralBranch.png", 4935.0f, 2400.0f, 3, 0.0f, true},
    {"_Assets/_art/deco_coralBranch2.png", 5054.0f, 2400.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_anemone.png", 5780.0f, 2372.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_seagrass.png", 5873.0f, 2372.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp2.png", 5952.0f, 2426.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_anemone.png", 7069.0f, 2762.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp1.png", 7170.0f, 2854.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp2.png", 7287.0f, 2816.0f, 3, 0.0f, true},
    {"_Assets/_art/deco_seagrass.png", 6575.0f, 2762.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_coralBrain.png", 6958.0f, 2762.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_anemone.png", 6632.0f, 552.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_coralFan.png", 6919.0f, 572.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp2.png", 7024.0f, 606.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_coralFan.png", 7102.0f, 572.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_seagrass.png", 7218.0f, 552.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_anemone.png", 7336.0f, 552.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_rock1.png", 4880.0f, 1206.0f, 3, 0.0f, false},
    {"_Assets/_art/deco_kelp2.png", 204.0f, 2904.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_kelp1.png", 652.0f, 2866.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_coralFan.png", 1025.0f, 2938.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_kelp1.png", 1384.0f, 2866.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_kelp2.png", 2517.0f, 2904.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_kelp1.png", 3420.0f, 1826.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_kelp2.png", 3567.0f, 1864.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_kelp1.png", 4580.0f, 3061.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_kelp1.png", 4945.0f, 3061.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_coralFan.png", 5816.0f, 3133.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_coralFan.png", 6673.0f, 3133.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_kelp2.png", 7100.0f, 3099.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_kelp2.png", 6219.0f, 824.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_kelp2.png", 6608.0f, 824.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_coralFan.png", 7062.0f, 858.0f, 3, 180.0f, false},
    {"_Assets/_art/deco_shell1.png", 183.0f, 2158.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_seagrass2.png", 444.0f, 2178.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_rock2.png", 811.0f, 2174.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_rock2.png", 1165.0f, 2174.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_shell1.png", 1569.0f, 2158.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_rock2.png", 2469.0f, 2174.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_shell2.png", 2760.0f, 1183.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_shell2.png", 3122.0f, 1183.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_seagrass.png", 3800.0f, 748.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_seagrass2.png", 5046.0f, 2373.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_rock2.png", 7130.0f, 2759.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_seagrass.png", 6678.0f, 2763.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_seagrass.png", 6574.0f, 553.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_shell2.png", 7304.0f, 533.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_anemone.png", 3282.0f, 700.0f, 3, 90.0f, false},
    {"_Assets/_art/deco_coralBranch.png", 3310.0f, 1100.0f, 3, 90.0f, false},
    {"_Assets/_art/deco_anemone.png", 3998.0f, 790.0f, 3, -90.0f, false},
    {"_Assets/_art/deco_coralFan.png", 3978.0f, 945.0f, 3, -90.0f, false},
    {"_Assets/_art/deco_anemone.png", 5428.0f, 1300.0f, 3, -90.0f, false},
    {"_Assets/_art/deco_anemone.png", 5428.0f, 1591.0f, 3, -90.0f, false},
    {"_Assets/_art/deco_coralFan.png", 5408.0f, 1830.0f, 3, -90.0f, false},
    {"_Assets/_art/deco_coralFan.png", 4472.0f, 2108.0f, 3, 90.0f, false},
    {"_Assets/_art/deco_anemone.png", 4452.0f, 2433.0f, 3, 90.0f, false},
    {"_Assets/_art/deco_anemone.png", 4452.0f, 2757.0f, 3, 90.0f, false},
    {"_Assets/_art/deco_coralBranch.png", 2660.0f, 1300.0f, 3, 90.0f, false},
    {"_Assets/_art/deco_coralBranch.png", 2660.0f, 1550.0f, 3, 90.0f, false},
    {"_Assets/_art/deco_coralFan.png", 2652.0f, 1782.0f, 3, 90.0f, false},
    {"_Assets/_art/deco_anemone.png", 7443.0f, 2930.0f, 3, -90.0f, false},
    {"_Assets/_art/deco_coralBranch.png", 7415.0f, 3060.0f, 3, -90.0f, false},
    {"_Assets/_art/deco_coralFan.png", 5343.0f, 800.0f, 3, -90.0f, false},
    {"_Assets/_art/deco_rock1.png", 2450.0f, 2178.0f, 3, -26.0f, false},
    {"_Assets/_art/deco_rock1.png", 5020.0f, 2368.0f, 3, -26.0f, false},
    {"_Assets/_art/deco_rock1.png", 7300.0f, 546.0f, 3, -26.0f, false},
    {"_Assets/_art/deco_seagrass2.png", 600.0f, 2178.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_shell1.png", 1300.0f, 2158.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_shell2.png", 2900.0f, 1183.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_rock2.png", 4480.0f, 1199.0f, 21, 0.0f, false},
    {"_Assets/_art/deco_seagrass.png", 5700.0f, 2373.0f, 21, 0.0f, false},
};

void placeVents() {
    for (const VentAt& v : kVents) placeVent(v.x, v.y, kUp, v.width, v.length, v.still);
}

void placeHazards() {
    for (const At& a : kJellyfish) placeBody(ObjectType::Jellyfish, a.x, a.y);
    for (const At& a : kMines) placeBody(ObjectType::Mine, a.x, a.y);
    for (const At& a : kBlowfish) placeBody(ObjectType::Blowfish, a.x, a.y);
    // The shark patrols the top of the high hall over the shelf, some 250
    // either side of its home and lunging at a hero within 250 of it (up to
    // 600 from home): clear of the lift under the spare key, whose current
    // tops out 650 west of its beat.
    placeBody(ObjectType::Shark, 6375.0f, 3150.0f);
}

void placeManatees() {
    if (!g_objectFactory) return;
    constexpr float kHalfW = 125.0f, kHalfH = 100.0f; // the factory's 250 x 200 box
    for (const Ride& r : kRides) {
        Path* path = g_objectFactory->createPath(OrbitPnt(r.homeX, r.homeY, 1.0f));
        path->addWaypoint(r.targetX, r.targetY);
        Object* m = placeBody(ObjectType::Manatee, r.homeX - kHalfW, r.homeY + kHalfH);
        if (m) static_cast<Manatee*>(m)->setPath(path);
    }
}

void placeGateAndKeys() {
    Door* gate[kGateDoors] = {};
    for (int i = 0; i < kGateDoors; ++i)
        gate[i] = static_cast<Door*>(
            placeBody(ObjectType::Door, kGateLeft + kGateStep * static_cast<float>(i), kGateTop));
    if (!g_objectFactory) return;
    for (int i = 0; i < 6; ++i) {
        Object* made = g_objectFactory->create(ObjectType::Key, kKeys[i].x - 25.0f, kKeys[i].y + 25.0f);
        if (!made) continue;
        Key* key = static_cast<Key*>(made);
        key->setCarriedRotation(kCarriedRotations[i]);
        for (Door* door : gate)
            if (door) key->addDoor(door);
    }
}

} // namespace

bool BuildLevel2() {
    if (!beginLevel(2)) return false;
    placeVents();
    placeHazards();
    placeManatees();
    placeGateAndKeys();
    if (g_objectFactory)
        g_objectFactory->create(ObjectType::Sign, 1100.0f, 2300.0f,
                                const_cast<char*>("art_lvl2wordBubble.png"));
    addAmbientBubbles();
    rebuildPhysics();
    LevelRecords::placeDecorations(kDecorations);
    return true;
}
