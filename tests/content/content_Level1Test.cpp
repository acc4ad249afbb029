/*
 * Starts level 1 from its data file and pins down what the builder placed: the counts, sizes,
 * layers and positions that make up the level. SetUp builds the level in the fixture's own physics
 * world and takes one census, and the tests compare that snapshot, or the factory's live objects,
 * with fixed expectations. The rock tests go further and probe the level file around the plants
 * and the key. A deliberate change to the layout therefore has to be matched by the numbers here.
 */
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_Key.h"
#include "_LevelSpecific/lvl_Level.h"
#include "tests/content/content_Level12Census.h"
#include "tests/content/content_Rock.h"

#include <algorithm>
#include <cmath>

namespace {

using census::VentKey;

constexpr int kUp = 0, kDown = 1, kRight = 2;

class Level1Test : public LevelCensusTest {
protected:
    void SetUp() override {
        LevelCensusTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test reads the census of
        // a level that did not build. The base SetUp has to run first, as it points g_physics at
        // the fixture's world.
        ASSERT_TRUE(BuildLevel(1)) << "the level file must load from the repository root";
        c = census::take();
    }
    census::Census c;
};

TEST_F(Level1Test, VentsBySizeDirectionAndTank) {
    // Four lifts, four downdraughts, eight currents; seven tanks bob.
    int bobbing = 0, up = 0, down = 0, right = 0, left = 0;
    std::map<std::tuple<int, int, int>, int> sizes;
    for (const auto& [k, n] : c.vents) {
        const auto& [dir, w, len, still] = k;
        if (!still) bobbing += n;
        (dir == kUp ? up : dir == kDown ? down : dir == kRight ? right : left) += n;
        // The still flag is dropped from the key here, so vents of one size that differ only in
        // their tank are added together; plain assignment would keep just the last group.
        sizes[{dir, w, len}] += n;
    }
    EXPECT_EQ(census::count(c.byType, ObjectType::Vent), 16);
    EXPECT_EQ(up, 4);
    EXPECT_EQ(down, 4);
    EXPECT_EQ(right, 8);
    // The tally above counts any direction other than 0, 1 and 2 as left, so zero here also rules
    // out an unexpected direction value.
    EXPECT_EQ(left, 0);
    EXPECT_EQ(bobbing, 7);
    const std::map<std::tuple<int, int, int>, int> expected = {
        {{kUp, 384, 320}, 3},   {{kUp, 400, 335}, 1},    {{kDown, 256, 320}, 3},
        {{kDown, 512, 520}, 1}, {{kRight, 256, 320}, 5}, {{kRight, 256, 470}, 1},
        {{kRight, 256, 650}, 2},
    };
    EXPECT_EQ(sizes, expected);
}

TEST_F(Level1Test, BlocksCreaturesAndNothingElse) {
    const std::map<std::pair<int, int>, int> blocks = {{{640, 64}, 1}, {{320, 64}, 1}, {{384, 64}, 1}};
    EXPECT_EQ(c.blocks, blocks);
    const int expected[][2] = {{0, 1}, {4, 1}, {7, 1}, {8, 0}, {6, 0}, {3, 0}, {17, 0}, {13, 0},
                               {2, 1}, {5, 1}, {20, 1}, {24, 1}};
    // A type with no live object has no entry in the map, and count() gives 0 for it, which the
    // rows ending in 0 rely on.
    for (const auto& [type, n] : expected) EXPECT_EQ(census::count(c.byType, type), n) << "type " << type;
}

TEST_F(Level1Test, TheKeyOpensTheOneDoorAndTheDoorIsAWall) {
    Key* key = nullptr;
    Door* door = nullptr;
    for (Object* o : g_objectFactory->liveObjects()) {
        if (o->getType() == Key::kType) key = static_cast<Key*>(o);
        if (o->getType() == Door::kType) door = static_cast<Door*>(o);
    }
    ASSERT_NE(key, nullptr);
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(key->getDoors().size(), 1u);
    EXPECT_EQ(key->getDoors()[0], door);
    EXPECT_NE(key->getBobber(), nullptr);
    const auto& bodies = world.getBodies();
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), door), bodies.end()) << "the door collides";
    EXPECT_EQ(std::find(bodies.begin(), bodies.end(), key), bodies.end()) << "the key does not";
}

TEST_F(Level1Test, DecorationsByLayerTurnAndMirror) {
    int back = 0, front = 0, turned = 0, mirrored = 0;
    for (TxtredQuad* q : c.decorations) {
        back += q->getLayer() == 3;
        front += q->getLayer() == 21;
        turned += std::fabs(q->getRotation() - 180.0f) < 0.01f;
        mirrored += q->isFlipped();
        EXPECT_TRUE(q->getLayer() == 3 || q->getLayer() == 21) << q->getTexturePath();
    }
    EXPECT_EQ(c.decorations.size(), 38u);
    // 26 behind and 12 in front add up to the 38 decorations.
    EXPECT_EQ(back, 26);
    EXPECT_EQ(front, 12);
    EXPECT_EQ(turned, 6);
    EXPECT_EQ(mirrored, 1);
}

class Level1RockTest : public Level1Test {
protected:
    void SetUp() override {
        Level1Test::SetUp();
        ASSERT_TRUE(rock.read("_Assets/_data/lvl1_Level1.dat"));
    }
    bool solid(float x, float y) const { return rock.solid(x, y); }
    content::RockCells rock;
};

// A plant's foot rests on the rock under it across its width, and a hanging
// kelp's root on the roof over it: when rooms move, a decoration left behind
// ends up sunk in rock or floating in open water.
TEST_F(Level1RockTest, PlantsStandOnFloorsAndKelpHangsFromRoofs) {
    constexpr float kSlack = 12.0f;
    for (TxtredQuad* q : c.decorations) {
        const bool hanging = std::fabs(q->getRotation() - 180.0f) < 0.01f;
        // Heights grow upwards. An upright plant at y 500 with height 200 has its edge at 400, so
        // rock is expected at 388 and water at 412. Hanging, its edge is 600, with rock at 612 and
        // water at 588.
        const float edge = q->getY() + (hanging ? 0.5f : -0.5f) * q->getHeight();
        const float intoRock = hanging ? kSlack : -kSlack;
        SCOPED_TRACE(q->getTexturePath() + " at " + std::to_string(q->getX()) + ", " +
                     std::to_string(q->getY()));
        EXPECT_FALSE(solid(q->getX(), q->getY())) << "its middle is in rock";
        // The three probes span 60% of the width, so a plant that overhangs a ledge fails even
        // when its middle is well placed.
        for (float side : {-0.3f, 0.0f, 0.3f}) {
            const float x = q->getX() + side * q->getWidth();
            EXPECT_TRUE(solid(x, edge + intoRock)) << "no rock just beyond its " << (hanging ? "root" : "foot");
            EXPECT_FALSE(solid(x, edge - intoRock)) << "its " << (hanging ? "root" : "foot") << " is sunk in rock";
        }
    }
}

// The key floats in open water a little over a floor, where a hero standing
// under it picks it up with an arm.
TEST_F(Level1RockTest, TheKeyFloatsInWaterJustOverAFloor) {
    Key* key = nullptr;
    for (Object* o : g_objectFactory->liveObjects())
        if (o->getType() == Key::kType) key = static_cast<Key*>(o);
    ASSERT_NE(key, nullptr);
    const float x = key->getX(), y = key->getY();
    for (float dy = 0.0f; dy <= 60.0f; dy += 10.0f) EXPECT_FALSE(solid(x, y - dy)) << "rock at " << dy << " under it";
    bool floor = false;
    // The depth of 60 was already required to be water, so the floor is expected from 70 to 200
    // inclusive.
    for (float dy = 60.0f; dy <= 200.0f && !floor; dy += 10.0f) floor = solid(x, y - dy);
    EXPECT_TRUE(floor) << "no floor within 200 px under the key at " << x << ", " << y;
}

TEST_F(Level1Test, HeroAndChestStandWhereTheLevelSaysAndBuildingAgainStartsOver) {
    ASSERT_NE(g_player, nullptr);
    EXPECT_NEAR(g_player->centreX(), 640.0f, 1.0f);
    EXPECT_NEAR(g_player->centreY(), 2240.0f, 1.0f);
    ASSERT_NE(g_level, nullptr);
    EXPECT_FLOAT_EQ(g_level->getGoal()->getX(), 10240.0f);
    EXPECT_FLOAT_EQ(g_level->getGoal()->getY(), 825.0f);
    frames(5);
    g_objectFactory->destroyAllLive();
    frames(1);
    ASSERT_TRUE(BuildLevel(1));
    census::Census again = census::take();
    EXPECT_EQ(again.vents, c.vents);
    EXPECT_EQ(again.blocks, c.blocks);
    // The census holds pointers to the first build's quads, so only the number of decorations can
    // be compared.
    EXPECT_EQ(again.decorations.size(), c.decorations.size());
    again.byType.erase(ObjectType::Quad); // the HUD's own quads are not the level's
    c.byType.erase(ObjectType::Quad);
    EXPECT_EQ(again.byType, c.byType);
}

} // namespace
