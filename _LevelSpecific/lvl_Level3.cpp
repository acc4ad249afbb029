// Level 3, the shipwreck: from the start hall up the lift, over the manatees'
// backs across the pit, down the shaft into the sunken ship's hold, up its
// two lifts and out through the broken stern; then three tunnels one below the
// other, each with spikes on its floor to be crossed along the roof, the
// second door's key at the bottom, the chimney's lift back up past its spikes
// and a climb from hold to hold at its top (a ledge, a hanging beam, the roof)
// onto the pillar, a last loop through the deep tunnels and up to the second
// door and the chest.
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_Key.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_LevelSpecific/lvl_Records.h"

#include <string>

namespace {

using namespace LevelSteps;
using namespace LevelRecords;

// Floors (y): start hall 1820, ledge and passage 2405, pit 975, hold 195,
// deck 1560, middle tunnel 1300, bottom tunnel 585, deep tunnel 585, last
// tunnel 1300. A lift stands where a wall
// or a gap is in the way, so that a hero pressing on rides it up and steps off
// at the top.
constexpr VentAt kVents[] = {
    // lifts
    {2330.0f, 1820.0f, kUp, 320.0f, 760.0f, kBobbing},  // start hall up to the ledge
    {3660.0f, 975.0f, kUp, 256.0f, 1500.0f, kStill},    // out of the pit, back to the ledge
    {5420.0f, 195.0f, kUp, 448.0f, 1500.0f, kStill},    // the hold up to the deck, by the wall
    {6600.0f, 1560.0f, kUp, 320.0f, 1000.0f, kStill},   // the deck up to the stern
    {13422.0f, 585.0f, kUp, 320.0f, 1500.0f, kStill},   // the chimney, up to the foot of its last climb
    {17130.0f, 585.0f, kUp, 320.0f, 900.0f, kStill},    // the deep tunnel up to the last one
    {14845.0f, 1300.0f, kUp, 320.0f, 1300.0f, kStill},  // the last tunnel up to the door
    // downdraughts
    {5035.0f, 2990.0f, kDown, 192.0f, 1400.0f, kStill}, // the shaft, down to the hull's gap
    {6900.0f, 3420.0f, kDown, 256.0f, 800.0f, kStill},  // over the stern's sill
    {12675.0f, 2405.0f, kDown, 320.0f, 1000.0f, kStill}, // the drop: no way back up
    // currents
    {7950.0f, 780.0f, kRight, 256.0f, 600.0f, kStill},  // along the bottom tunnel
    {7050.0f, 420.0f, kLeft, 448.0f, 1400.0f, kStill},   // along the hold, to its lift
    {15000.0f, 2930.0f, kLeft, 192.0f, 600.0f, kStill},  // under the high roof
    {15650.0f, 2930.0f, kLeft, 192.0f, 600.0f, kStill},
    {17350.0f, 2900.0f, kLeft, 256.0f, 300.0f, kStill},  // the chest room's eddy
};

constexpr float kPassageFloor = 2405.0f;
constexpr float kMiddleFloor = 1300.0f;
constexpr float kBottomFloor = 585.0f;
constexpr float kHighRoof = 3055.0f;

void placeBlocks() {
    // Near the start: a spike on the hall's roof beside the lift, a post by the
    // back wall.
    placeBlock(1850.0f, 2600.0f, 256.0f, 64.0f);
    placeBlock(330.0f, 2076.0f, 64.0f, 256.0f);
    // Slabs on the high roofs over the ledge and the manatees, where a lift
    // or a careless leap throws the hero.
    constexpr BlockAt kRoof[] = {
        {2700.0f, kHighRoof, 448.0f, 64.0f}, {3600.0f, kHighRoof, 448.0f, 64.0f},
        {4400.0f, kHighRoof, 448.0f, 64.0f},
        // Up the chimney: a spike on its wall that a hero riding its lift
        // up the middle passes clear of, and two hanging from the roof over
        // the top of its left wall, beside the beam.
        {13521.0f, 1756.0f, 64.0f, 256.0f}, {12940.0f, 2795.0f, 64.0f, 256.0f},
        {13100.0f, 2795.0f, 64.0f, 256.0f},
    };
    LevelRecords::placeBlocks(kRoof);
    // The gauntlets: eleven spikes on the passage floor, eleven on the
    // middle tunnel's floor, six long ones on the bottom tunnel's floor, each
    // under a roof low enough to grip and swing along.
    for (int i = 0; i < 11; ++i) placeBlock(7900.0f + 256.0f * i, kPassageFloor + 64.0f, 128.0f, 64.0f);
    for (int i = 0; i < 11; ++i) placeBlock(9000.0f + 256.0f * i, kMiddleFloor + 64.0f, 128.0f, 64.0f);
    for (int i = 0; i < 6; ++i) placeBlock(9200.0f + 640.0f * i, kBottomFloor + 64.0f, 320.0f, 64.0f);
}


void placeCreatures() {
    // The stepping stones: four manatees abreast over the pit, heights
    // alternating (top-left corners).
    placeBody(ObjectType::Manatee, 3648.0f, 2480.0f);
    placeBody(ObjectType::Manatee, 3989.0f, 2500.0f);
    placeBody(ObjectType::Manatee, 4331.0f, 2480.0f);
    placeBody(ObjectType::Manatee, 4672.0f, 2500.0f);
    // Below them the pit's mine and two jellyfish.
    placeBody(ObjectType::Mine, 4050.0f, 1350.0f);
    placeBody(ObjectType::Jellyfish, 3850.0f, 1650.0f);
    placeBody(ObjectType::Jellyfish, 4450.0f, 1500.0f);
    // The hold's shark, and a blowfish high beside the deck's lift.
    placeBody(ObjectType::Shark, 6200.0f, 900.0f);
    placeBody(ObjectType::Blowfish, 6100.0f, 2500.0f);
    // A jellyfish drifting in the middle tunnel past its spikes, and the
    // high stretch's blowfish, clear of the floor.
    placeBody(ObjectType::Jellyfish, 8400.0f, 1560.0f);
    placeBody(ObjectType::Blowfish, 15250.0f, 3020.0f);
}

void placeDoorsAndKeys() {
    // Each door hangs under its lintel and slides up into it.
    auto* sternDoor = static_cast<Door*>(placeBody(ObjectType::Door, 7500.0f, 2601.0f));
    auto* chestDoor = static_cast<Door*>(placeBody(ObjectType::Door, 15530.0f, 2601.0f));
    if (!g_objectFactory) return;
    // The keys: one bobbing in the deck's lift, taken on the way up, and one
    // at the foot of the drop into the bottom tunnel, far below its door.
    Object* deckKey = g_objectFactory->create(ObjectType::Key, 6665.0f, 2150.0f);
    Object* passageKey = g_objectFactory->create(ObjectType::Key, 7650.0f, 685.0f);
    if (deckKey && sternDoor) static_cast<Key*>(deckKey)->addDoor(sternDoor);
    if (passageKey && chestDoor) static_cast<Key*>(passageKey)->addDoor(chestDoor);
}

// The sunken hull: 64-pixel strips stacked in four columns, the left wall
// (broken off at 895, and again from the gap up to the roof) and the stern
// (broken at 2431 where the hero climbs out, and above the way out).
void placeHull() {
    // The quad keeps its own copy of the path.
    auto strip = [](const char* piece, float x, float y) {
        const std::string path = std::string("_Assets/_art/art_fadeShipSand_") + piece + ".png";
        placeDecoration(path.c_str(), x, y, 4);
    };
    strip("0", 5217.0f, 863.0f);
    for (int i = 0; i < 11; ++i) strip("1", 5217.0f, 799.0f - 64.0f * i);
    strip("2", 5281.0f, 1375.0f);
    for (int i = 0; i < 25; ++i) strip("3", 5281.0f, 1439.0f + 64.0f * i);
    strip("02", 7168.0f, 2399.0f);
    for (int i = 0; i < 14; ++i) strip("12", 7168.0f, 2335.0f - 64.0f * i);
    strip("22", 7168.0f, 2783.0f);
    for (int i = 0; i < 10; ++i) strip("32", 7168.0f, 2847.0f + 64.0f * i);
}

constexpr const char* kKelp1 = "_Assets/_art/deco_kelp1.png";
constexpr const char* kKelp2 = "_Assets/_art/deco_kelp2.png";
constexpr const char* kSeagrass = "_Assets/_art/deco_seagrass.png";
constexpr const char* kSeagrass2 = "_Assets/_art/deco_seagrass2.png";
constexpr const char* kCoralBranch = "_Assets/_art/deco_coralBranch.png";
constexpr const char* kCoralBranch2 = "_Assets/_art/deco_coralBranch2.png";
constexpr const char* kCoralFan = "_Assets/_art/deco_coralFan.png";
constexpr const char* kCoralBrain = "_Assets/_art/deco_coralBrain.png";
constexpr const char* kRock1 = "_Assets/_art/deco_rock1.png";
constexpr const char* kRock2 = "_Assets/_art/deco_rock2.png";
constexpr const char* kShell1 = "_Assets/_art/deco_shell1.png";
constexpr const char* kShell2 = "_Assets/_art/deco_shell2.png";
constexpr const char* kAnemone = "_Assets/_art/deco_anemone.png";
constexpr const char* kRope = "_Assets/_art/deco_rope.png";
constexpr const char* kEnd = "_Assets/_art/art_end.png";

// A plant stands on its floor: centre y = floor + height / 2 - a few pixels
// of root; hanging kelp is the same picture turned over under a roof. Layer
// 3 behind the hero, 21 (low things only) in front.
constexpr DecoAt kDecorations[] = {
    {kCoralBranch, 162.0f, 1878.0f, 3, 0.0f, true},
    {kSeagrass2, 9680.0f, 615.0f, 3, 0.0f, false},
    {kKelp2, 422.0f, 1904.0f, 3, 0.0f, true},
    {kRock1, 1072.0f, 1854.0f, 3, 0.0f, true},
    {kCoralBrain, 1332.0f, 1850.0f, 3, 0.0f, false},
    {kKelp1, 1462.0f, 2478.0f, 3, 180.0f, false},
    {kKelp1, 1787.0f, 1942.0f, 3, 0.0f, false},
    {kKelp1, 2047.0f, 1942.0f, 3, 0.0f, false},
    {kCoralFan, 2567.0f, 2455.0f, 3, 0.0f, false},
    {kKelp2, 2632.0f, 2971.0f, 3, 180.0f, false},
    {kRock1, 2762.0f, 2439.0f, 3, 0.0f, false},
    {kCoralFan, 3022.0f, 2455.0f, 3, 0.0f, false},
    {kKelp1, 3347.0f, 2527.0f, 3, 0.0f, false},
    {kCoralBrain, 3867.0f, 1005.0f, 3, 0.0f, false},
    {kKelp2, 4257.0f, 1059.0f, 3, 0.0f, true},
    {kKelp2, 4517.0f, 2971.0f, 3, 180.0f, false},
    {kKelp2, 4712.0f, 1059.0f, 3, 0.0f, false},
    {kCoralBranch2, 5232.0f, 253.0f, 3, 0.0f, false},
    {kCoralBranch2, 7247.0f, 1488.0f, 3, 0.0f, true},
    {kKelp1, 7767.0f, 2527.0f, 3, 0.0f, false},
    {kKelp2, 8300.0f, 1606.0f, 3, 180.0f, false},
    {kCoralBranch2, 8010.0f, 1358.0f, 3, 0.0f, true},
    {kCoralFan, 8310.0f, 1350.0f, 3, 0.0f, false},
    {kAnemone, 8610.0f, 1330.0f, 3, 0.0f, true},
    {kCoralFan, 11800.0f, 1350.0f, 3, 0.0f, false},
    {kKelp1, 12100.0f, 1422.0f, 3, 0.0f, false},
    {kKelp2, 8000.0f, 891.0f, 3, 180.0f, false},
    {kKelp1, 14420.0f, 707.0f, 3, 0.0f, false},
    {kRock1, 12760.0f, 1334.0f, 3, 0.0f, false},
    {kKelp2, 7950.0f, 669.0f, 3, 0.0f, false},
    {kAnemone, 16600.0f, 1330.0f, 3, 0.0f, false},
    {kCoralBranch2, 8550.0f, 643.0f, 3, 0.0f, false},
    {kRock1, 11342.0f, 2439.0f, 3, 0.0f, true},
    {kKelp2, 16850.0f, 1606.0f, 3, 180.0f, false},
    {kAnemone, 11600.0f, 615.0f, 3, 0.0f, false},
    {kKelp1, 12057.0f, 2527.0f, 3, 0.0f, false},
    {kKelp2, 12122.0f, 2711.0f, 3, 180.0f, false},
    {kKelp1, 8900.0f, 707.0f, 3, 0.0f, true},
    {kAnemone, 12960.0f, 615.0f, 3, 0.0f, false},
    {kCoralBranch, 10820.0f, 2463.0f, 3, 0.0f, true},
    {kCoralBrain, 15380.0f, 615.0f, 3, 0.0f, false},
    {kRock1, 16750.0f, 619.0f, 3, 0.0f, true},
    {kKelp1, 15250.0f, 1422.0f, 3, 0.0f, false},
    {kRock1, 13800.0f, 2634.0f, 3, 0.0f, false},
    {kAnemone, 14462.0f, 2435.0f, 3, 0.0f, false},
    {kRock1, 16000.0f, 1334.0f, 3, 0.0f, true},
    {kCoralFan, 15000.0f, 635.0f, 3, 0.0f, true},
    {kCoralFan, 15177.0f, 2455.0f, 3, 0.0f, true},
    {kRock1, 15502.0f, 2439.0f, 3, 0.0f, true},
    {kKelp2, 15697.0f, 2489.0f, 3, 0.0f, false},
    {kKelp1, 16087.0f, 2527.0f, 3, 0.0f, false},
    {kKelp1, 16737.0f, 2527.0f, 3, 0.0f, false},
    {kCoralBrain, 17192.0f, 2435.0f, 3, 0.0f, false},
    {kKelp2, 17192.0f, 2971.0f, 3, 180.0f, false},
    {kShell2, 12240.0f, 595.0f, 21, 0.0f, true},
    {kRock2, 682.0f, 1846.0f, 21, 0.0f, false},
    {kSeagrass2, 1462.0f, 1850.0f, 21, 0.0f, false},
    {kSeagrass, 1982.0f, 1850.0f, 21, 0.0f, false},
    {kShell1, 3347.0f, 2415.0f, 21, 0.0f, false},
    {kRock2, 4712.0f, 1001.0f, 21, 0.0f, true},
    {kSeagrass, 5167.0f, 225.0f, 21, 0.0f, true},
    {kSeagrass2, 11950.0f, 1330.0f, 21, 0.0f, false},
    {kShell2, 15520.0f, 595.0f, 21, 0.0f, false},
    {kKelp2, 15800.0f, 891.0f, 3, 180.0f, true},
    {kSeagrass2, 7800.0f, 615.0f, 21, 0.0f, false},
    {kSeagrass2, 14700.0f, 615.0f, 21, 0.0f, false},
    {kSeagrass, 16150.0f, 615.0f, 21, 0.0f, true},
    {kShell1, 10960.0f, 601.0f, 21, 0.0f, false},
    {kCoralBranch, 16450.0f, 643.0f, 3, 0.0f, false},
    {kSeagrass2, 12800.0f, 615.0f, 21, 0.0f, true},
    {kSeagrass2, 13120.0f, 615.0f, 21, 0.0f, false},
    {kSeagrass2, 14527.0f, 2435.0f, 21, 0.0f, false},
    {kShell1, 16300.0f, 1310.0f, 21, 0.0f, false},
    {kRock2, 15242.0f, 2431.0f, 21, 0.0f, false},
    {kShell2, 15900.0f, 2415.0f, 21, 0.0f, false},
    {kSeagrass2, 17322.0f, 2435.0f, 21, 0.0f, false},
    // the ship's rigging hanging in the hold and holding up the broken beam
    // over the chimney, behind everything but the sea
    {kRope, 5480.0f, 3317.0f, 2, 0.0f, false},
    {kRope, 13215.0f, 2758.0f, 2, 0.0f, true},
    {kRope, 6080.0f, 3317.0f, 2, 0.0f, false},
    {kRope, 13370.0f, 2758.0f, 2, 0.0f, false},
    {kRope, 6860.0f, 3317.0f, 2, 0.0f, false},
    {kRope, 6960.0f, 3317.0f, 2, 0.0f, true},
    // the grotto behind the chest
    {kEnd, 16950.0f, 2700.0f, 0, 0.0f, false},
};

} // namespace

bool BuildLevel3() {
    if (!loadLevel(3)) return false;
    const LevelStart* s = startOf(3);
    placeHero(s->heroX, s->heroY);
    placeChest(s->chestX, s->chestY);
    placeHull();
    startHud();
    setUpPhysics(true);
    placeVents(kVents);
    placeBlocks();
    placeCreatures();
    placeDoorsAndKeys();
    placeDecorations(kDecorations);
    addAmbientBubbles();
    rebuildPhysics();
    return true;
}
