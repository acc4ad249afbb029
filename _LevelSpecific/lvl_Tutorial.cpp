// The tutorial: six rooms behind six doors. The controller makes the doors,
// the key, the guide and its prop; the builder adds the two currents, the
// hazards over the sixth room and the last ledge, and the plants.
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameEngine/game_Tutorial.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"

namespace {

using namespace LevelSteps;

constexpr int kUp = 0;
constexpr int kDown = 1;
constexpr int kBehind = 3;
constexpr int kInFront = 21;

struct Deco {
    const char* texture;
    float x, y; // centre
    int layer;
    bool mirrored;
};

// Plants stand on the floor (centre = floor + half height - 4, sunk a little);
// nothing stands in front of the marked ceiling, the key, the ledges the hero
// grips or the chasm's edges.
constexpr Deco kDecorations[] = {
    {"_Assets/_art/deco_kelp1.png", 260.0f, 644.0f, kBehind, false},
    {"_Assets/_art/deco_seagrass.png", 420.0f, 552.0f, kBehind, false},
    {"_Assets/_art/deco_coralFan.png", 560.0f, 572.0f, kBehind, false},
    {"_Assets/_art/deco_rock1.png", 1150.0f, 556.0f, kBehind, false},
    {"_Assets/_art/deco_shell1.png", 1280.0f, 532.0f, kInFront, false},
    {"_Assets/_art/deco_kelp2.png", 1700.0f, 606.0f, kBehind, true},
    {"_Assets/_art/deco_seagrass2.png", 2048.0f, 682.0f, kInFront, false},
    {"_Assets/_art/deco_coralBranch.png", 2420.0f, 450.0f, kBehind, false},
    {"_Assets/_art/deco_anemone.png", 2560.0f, 422.0f, kBehind, false},
    {"_Assets/_art/deco_kelp1.png", 2950.0f, 774.0f, kBehind, false},
    {"_Assets/_art/deco_coralBrain.png", 3040.0f, 422.0f, kInFront, false},
    {"_Assets/_art/deco_seagrass.png", 3330.0f, 422.0f, kBehind, true},
    {"_Assets/_art/deco_kelp2.png", 3800.0f, 411.0f, kBehind, false},
    {"_Assets/_art/deco_shell2.png", 3932.0f, 402.0f, kInFront, false},
    {"_Assets/_art/deco_coralBranch2.png", 4420.0f, 320.0f, kBehind, false},
    {"_Assets/_art/deco_rock2.png", 4540.0f, 288.0f, kBehind, false},
    {"_Assets/_art/deco_kelp1.png", 4907.0f, 514.0f, kBehind, true},
    {"_Assets/_art/deco_seagrass2.png", 5037.0f, 487.0f, kInFront, false},
    {"_Assets/_art/deco_coralFan.png", 5400.0f, 507.0f, kBehind, false},
    {"_Assets/_art/deco_kelp2.png", 5650.0f, 541.0f, kBehind, false},
    {"_Assets/_art/deco_anemone.png", 6580.0f, 487.0f, kBehind, false},
    {"_Assets/_art/deco_coralBrain.png", 6730.0f, 552.0f, kBehind, false},
    {"_Assets/_art/deco_kelp1.png", 6987.0f, 774.0f, kBehind, false},
    {"_Assets/_art/deco_seagrass.png", 6857.0f, 617.0f, kInFront, false},
    {"_Assets/_art/deco_coralBranch.png", 7800.0f, 840.0f, kBehind, true},
    {"_Assets/_art/deco_rock1.png", 7700.0f, 816.0f, kBehind, false},
    {"_Assets/_art/deco_kelp2.png", 8160.0f, 736.0f, kBehind, false},
    {"_Assets/_art/deco_coralFan.png", 8680.0f, 897.0f, kBehind, false},
    {"_Assets/_art/deco_seagrass2.png", 9120.0f, 877.0f, kInFront, false},
    {"_Assets/_art/deco_shell1.png", 9160.0f, 857.0f, kInFront, true},
    {"_Assets/_art/deco_coralBranch2.png", 9190.0f, 905.0f, kBehind, false},
};

void placeObjects() {
    // The current that lifts the hero beside the shelf before D5, which he
    // has to grip below himself, and one that presses down over the sixth
    // room's wall.
    placeVent(5590.0f, 455.0f, kUp, 256.0f, 300.0f, true);
    placeVent(7300.0f, 1170.0f, kDown, 256.0f, 200.0f, true);
    // Stinging bars across the sixth room's shaft, and a jellyfish (placed
    // by its top left corner) high over the last ledge: in sight, above the
    // way. Nothing stings in the last chasm: a hero who misses the guide's
    // back and falls in walks up its steps to the chest, where the guide
    // comes for him.
    placeBlock(6600.0f, 1000.0f, 448.0f, 64.0f);
    placeBlock(6695.0f, 1203.0f, 384.0f, 64.0f);
    placeBody(ObjectType::Jellyfish, 7725.0f, 1275.0f);
}

} // namespace

bool BuildTutorial() {
    const LevelStart& s = *startOf(kTutorial);
    if (!loadLevel(kTutorial)) return false;
    placeHero(s.heroX, s.heroY);
    placeChest(s.chestX, s.chestY);
    setUpPhysics(true);
    startHud();
    CreateTutorial();
    placeObjects();
    addAmbientBubbles();
    rebuildPhysics();
    for (const Deco& d : kDecorations)
        placeDecoration(d.texture, d.x, d.y, d.layer, 0.0f, d.mirrored);
    return true;
}
