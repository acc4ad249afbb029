// The tutorial: six rooms behind six doors. The controller makes the doors,
// the key, the guide and its prop; the builder adds the two currents, the
// hazards of the fifth room and the plants.
#include "_GameEngine/game_Tutorial.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_GameEngine/game_ObjectTypes.h"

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

// Plants stand on the floor (centre = floor + half height); nothing stands in
// front of the marked ceiling, the key, the ledge or the chasm's edges.
constexpr Deco kDecorations[] = {
    {"_Assets/_art/deco_kelp1.png", 260.0f, 648.0f, kBehind, false},
    {"_Assets/_art/deco_seagrass.png", 420.0f, 556.0f, kBehind, false},
    {"_Assets/_art/deco_coralFan.png", 560.0f, 576.0f, kBehind, false},
    {"_Assets/_art/deco_rock1.png", 1150.0f, 560.0f, kBehind, false},
    {"_Assets/_art/deco_shell1.png", 1280.0f, 536.0f, kInFront, false},
    {"_Assets/_art/deco_kelp2.png", 1760.0f, 610.0f, kBehind, true},
    {"_Assets/_art/deco_seagrass2.png", 1950.0f, 556.0f, kInFront, false},
    {"_Assets/_art/deco_coralBranch.png", 2420.0f, 714.0f, kBehind, false},
    {"_Assets/_art/deco_anemone.png", 2560.0f, 686.0f, kBehind, false},
    {"_Assets/_art/deco_kelp1.png", 2950.0f, 453.0f, kBehind, false},
    {"_Assets/_art/deco_coralBrain.png", 3080.0f, 361.0f, kInFront, false},
    {"_Assets/_art/deco_seagrass.png", 3560.0f, 361.0f, kBehind, true},
    {"_Assets/_art/deco_kelp2.png", 3800.0f, 415.0f, kBehind, false},
    {"_Assets/_art/deco_shell2.png", 3990.0f, 471.0f, kInFront, false},
    {"_Assets/_art/deco_coralBranch2.png", 4330.0f, 454.0f, kBehind, false},
    {"_Assets/_art/deco_rock2.png", 4480.0f, 422.0f, kBehind, false},
    {"_Assets/_art/deco_kelp1.png", 4860.0f, 518.0f, kBehind, true},
    {"_Assets/_art/deco_seagrass2.png", 5020.0f, 426.0f, kInFront, false},
    {"_Assets/_art/deco_coralFan.png", 5420.0f, 446.0f, kBehind, false},
    {"_Assets/_art/deco_kelp2.png", 5560.0f, 480.0f, kBehind, false},
    {"_Assets/_art/deco_anemone.png", 6250.0f, 686.0f, kBehind, false},
    {"_Assets/_art/deco_coralBrain.png", 6700.0f, 621.0f, kBehind, false},
    {"_Assets/_art/deco_kelp1.png", 7180.0f, 713.0f, kBehind, false},
    {"_Assets/_art/deco_seagrass.png", 7230.0f, 621.0f, kInFront, false},
    {"_Assets/_art/deco_coralBranch.png", 7800.0f, 844.0f, kBehind, true},
    {"_Assets/_art/deco_rock1.png", 7920.0f, 820.0f, kBehind, false},
    {"_Assets/_art/deco_kelp2.png", 8560.0f, 870.0f, kBehind, false},
    {"_Assets/_art/deco_coralFan.png", 8680.0f, 836.0f, kBehind, false},
    {"_Assets/_art/deco_seagrass2.png", 9120.0f, 816.0f, kInFront, false},
    {"_Assets/_art/deco_shell1.png", 9160.0f, 796.0f, kInFront, true},
    {"_Assets/_art/deco_coralBranch2.png", 9190.0f, 844.0f, kBehind, false},
};

void placeObjects() {
    // A current that lifts the hero to the ledge before D5, where he has to
    // grip below himself, and one that presses down from the fifth room's roof.
    placeVent(5800.0f, 390.0f, kUp, 256.0f, 300.0f, true);
    placeVent(6980.0f, 1170.0f, kDown, 256.0f, 200.0f, true);
    // A stinging bar over the fifth room and one lining the last chasm's floor.
    placeBlock(6760.0f, 900.0f, 448.0f, 64.0f);
    placeBlock(8063.0f, 454.0f, 384.0f, 64.0f);
    placeBody(ObjectType::Jellyfish, 7080.0f, 960.0f);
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
