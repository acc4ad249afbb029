// What the shipwreck's builder places, counted from the object factory after
// the level starts, against the level's composition.
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_Key.h"
#include "_GameObjects/obj_Object.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_GameObjects/obj_Vent.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_Physics/phy_Physics.h"
#include "tests/frontend/fe_Fixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kUp = 0, kDown = 1, kRight = 2, kLeft = 3;
constexpr const char* kHullPrefix = "_Assets/_art/art_fadeShipSand_";

// A backward search from position 0 can match only at the very start, so this is a prefix test
// that does not scan the rest of the string.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Tank quads belong to their vents; everything else drawn from a file of its
// own is scenery.
bool isDecoration(const TxtredQuad& q) {
    // Scenery is recognised by its texture path alone. A quad with a path outside these three
    // forms is left out of `decorations`, and so out of the totals the tests expect.
    const std::string& p = q.getTexturePath();
    return startsWith(p, "_Assets/_art/deco_") || startsWith(p, kHullPrefix) ||
           p == "_Assets/_art/art_end.png";
}

// Builds level 3 in a physics world owned by the fixture and sorts the factory's live objects once
// into the tallies the tests read. The vectors hold plain pointers into that first build, so a
// test that builds the level again must not use them afterwards.
class Level3Test : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        saved_ = g_physics;
        // This has to come before BuildLevel: the tests look for the level's bodies in `world`, so
        // it must be the current world while they are added.
        g_physics = &world;
        ASSERT_TRUE(BuildLevel(3)) << "the level file must load from the repository root";
        for (Object* o : g_objectFactory->liveObjects()) {
            ++byType[o->getType()];
            if (o->getType() == Vent::kType) vents.push_back(static_cast<Vent*>(o));
            if (o->getType() == ObjectType::Block) ++blocks[{int(o->getWidth()), int(o->getHeight())}];
            // The type is tested first because isDecoration reads the object as a TxtredQuad, and
            // the static_cast does not check that it is one.
            if (o->getType() == 14 && isDecoration(*static_cast<TxtredQuad*>(o)))
                decorations.push_back(static_cast<TxtredQuad*>(o));
        }
    }
    void TearDown() override {
        // The front end is torn down while g_physics still points at `world`. The old pointer goes
        // back afterwards, before the fixture and its world are destroyed, so g_physics is not
        // left dangling.
        FrontEndTest::TearDown();
        g_physics = saved_;
    }
    int count(int type) const {
        // Looking up with find keeps the method const and gives 0 for a type that was not placed,
        // so tests can expect absence.
        auto it = byType.find(type);
        return it == byType.end() ? 0 : it->second;
    }
    // Looks for this very object among the world's bodies by address. It is a template so that the
    // level's geometry can be passed as well as an Object.
    template <class T> bool collides(const T* o) const {
        for (const auto* b : world.getBodies())
            if (b == o) return true;
        return false;
    }

    Physics world;
    Physics* saved_ = nullptr;
    std::map<int, int> byType;
    std::vector<Vent*> vents;
    std::map<std::pair<int, int>, int> blocks;
    std::vector<TxtredQuad*> decorations;
};

TEST_F(Level3Test, FifteenVentsByDirectionWithOneBobbingTank) {
    std::map<int, int> byDirection;
    int bobbing = 0;
    for (Vent* v : vents) {
        ++byDirection[v->getDirection()];
        // The negated flag adds 1 for a tank that is not still and 0 otherwise.
        bobbing += !v->hasStillTank();
        EXPECT_GE(v->getWidth(), 192.0f) << "jet width";
        EXPECT_LE(v->getWidth(), 448.0f) << "jet width";
        EXPECT_GT(v->getHeight(), 0.0f) << "jet length";
        EXPECT_LE(v->getHeight(), 1500.0f) << "jet length";
    }
    EXPECT_EQ(vents.size(), 15u);
    const std::map<int, int> expected = {{kUp, 7}, {kDown, 3}, {kRight, 1}, {kLeft, 4}};
    EXPECT_EQ(byDirection, expected);
    EXPECT_EQ(bobbing, 1);
    // The hold's lift is one of the long ones.
    EXPECT_TRUE(std::any_of(vents.begin(), vents.end(),
                            [](Vent* v) { return v->getHeight() == 1500.0f; }));
}

TEST_F(Level3Test, ThirtySixSpikeBlocksBySize) {
    // 256 x 64 and 64 x 256 near the start, 22 short ones in two rows, six
    // long ones, then 448 x 64 and 64 x 256 before the goal.
    const std::map<std::pair<int, int>, int> expected = {
        {{256, 64}, 1}, {{64, 256}, 4}, {{128, 64}, 22}, {{320, 64}, 6}, {{448, 64}, 3}};
    EXPECT_EQ(blocks, expected);
    int total = 0;
    for (const auto& [size, n] : blocks) total += n;
    // The sizes above give 1 + 4 + 22 + 6 + 3 = 36.
    EXPECT_EQ(total, 36);
}

TEST_F(Level3Test, CreaturesByTypeAndNoEelOrBoss) {
    const int expected[][2] = {{0, 2},  {4, 3},  {7, 1},  {8, 1},  {6, 4}, {3, 0}, {17, 0},
                               {13, 0}, {2, 2},  {5, 2},  {20, 2}, {24, 1}};
    for (const auto& [type, n] : expected) EXPECT_EQ(count(type), n) << "type " << type;
    for (Object* o : g_objectFactory->liveObjects()) {
        const int t = o->getType();
        if (t == 0 || t == 4 || t == 7 || t == 8 || t == 6 || t == ObjectType::Block || t == Door::kType) {
            EXPECT_TRUE(collides(o)) << "type " << t << " must be a body of the world";
        }
        // Keys and quads are the opposite case: they are live objects but must not be among the
        // world's bodies.
        if (t == Key::kType || t == 14) {
            EXPECT_FALSE(collides(o)) << "type " << t;
        }
    }
}

TEST_F(Level3Test, ManateesStandAbreastAsSteppingStones) {
    std::vector<Object*> manatees;
    for (Object* o : g_objectFactory->liveObjects())
        if (o->getType() == 6) manatees.push_back(o);
    ASSERT_EQ(manatees.size(), 4u);
    // The live list promises no order from left to right, and the checks on the ends and on
    // neighbours need one.
    std::sort(manatees.begin(), manatees.end(),
              [](Object* a, Object* b) { return a->getX() < b->getX(); });
    // Left edges from 3648 to 4672, heights alternating.
    EXPECT_FLOAT_EQ(manatees.front()->getX() - manatees.front()->getWidth() / 2, 3648.0f);
    EXPECT_FLOAT_EQ(manatees.back()->getX() - manatees.back()->getWidth() / 2, 4672.0f);
    // Only neighbours are compared, so heights of 1, 2, 1, 2 pass while two equal heights side by
    // side fail.
    for (size_t i = 1; i < manatees.size(); ++i)
        EXPECT_NE(manatees[i]->getY(), manatees[i - 1]->getY()) << "manatee " << i;
}

TEST_F(Level3Test, EachKeyOpensItsOwnDoor) {
    std::vector<Key*> keys;
    std::set<Door*> doors;
    for (Object* o : g_objectFactory->liveObjects()) {
        if (o->getType() == Key::kType) keys.push_back(static_cast<Key*>(o));
        if (o->getType() == Door::kType) doors.insert(static_cast<Door*>(o));
    }
    ASSERT_EQ(keys.size(), 2u);
    ASSERT_EQ(doors.size(), 2u);
    std::set<Door*> opened;
    for (Key* k : keys) {
        // Asserted first because the lines below read the first door of the list.
        ASSERT_EQ(k->getDoors().size(), 1u);
        EXPECT_TRUE(doors.count(k->getDoors()[0]));
        EXPECT_NE(k->getBobber(), nullptr);
        // A set keeps one entry per door, so two keys tied to the same door would leave a size of
        // 1 and fail the last check.
        opened.insert(k->getDoors()[0]);
    }
    EXPECT_EQ(opened.size(), 2u) << "the two keys are tied to different doors";
}

TEST_F(Level3Test, DecorationsByLayerWithTheHullRopesAndGrotto) {
    std::map<int, int> byLayer;
    std::map<std::string, int> hull;
    int ropes = 0, grotto = 0;
    for (TxtredQuad* q : decorations) {
        ++byLayer[q->getLayer()];
        const std::string& p = q->getTexturePath();
        if (startsWith(p, kHullPrefix)) {
            EXPECT_EQ(q->getLayer(), 4) << p;
            // What follows the prefix names the piece, so a path ending in art_fadeShipSand_32.png
            // is counted under "32.png".
            ++hull[p.substr(std::string(kHullPrefix).size())];
        }
        if (p == "_Assets/_art/deco_rope.png") {
            EXPECT_EQ(q->getLayer(), 2);
            ++ropes;
        }
        if (p == "_Assets/_art/art_end.png") {
            EXPECT_EQ(q->getLayer(), 0);
            ++grotto;
        }
        EXPECT_TRUE(q->getLayer() == 0 || q->getLayer() == 2 || q->getLayer() == 3 ||
                    q->getLayer() == 4 || q->getLayer() == 21)
            << p << " on layer " << q->getLayer();
    }
    EXPECT_EQ(decorations.size(), 147u);
    // These counts add up to 64, the same number expected on layer 4 below. As each hull piece
    // must be on that layer, nothing else can share it.
    const std::map<std::string, int> pieces = {{"0.png", 1},   {"1.png", 11},  {"2.png", 1},
                                               {"3.png", 25},  {"02.png", 1},  {"12.png", 14},
                                               {"22.png", 1},  {"32.png", 10}};
    EXPECT_EQ(hull, pieces);
    EXPECT_EQ(ropes, 6);
    EXPECT_EQ(grotto, 1);
    EXPECT_EQ(byLayer[4], 64);
    // What remains after 64 hull pieces, 6 ropes and 1 grotto is 76 decorations, split between
    // layers 3 and 21. Only the sum is fixed, so a piece may move between the two as long as layer
    // 21 is not left empty.
    EXPECT_EQ(byLayer[3] + byLayer[21], 147 - 64 - 6 - 1);
    EXPECT_GT(byLayer[21], 0) << "some scenery stands in front of the hero";
}

TEST_F(Level3Test, HullColumnsStandWhereTheShipLies) {
    // Each column is one unbroken stack of 64-pixel strips at its x.
    std::map<int, std::vector<float>> columns;
    // The x is cut to a whole pixel to serve as the map key, so pieces of one column are grouped
    // even if their fractions differ.
    for (TxtredQuad* q : decorations)
        if (startsWith(q->getTexturePath(), kHullPrefix)) columns[int(q->getX())].push_back(q->getY());
    ASSERT_EQ(columns.size(), 3u);
    // The lowest and highest piece centre of each column. With 64-pixel steps the first holds (863
    // - 159) / 64 + 1 = 12 pieces and the second 26. The third would hold 31, but its gap leaves
    // out 5, so 26 remain and the three columns total 64.
    const std::map<int, std::pair<float, float>> spans = {
        {5217, {159.0f, 863.0f}}, {5281, {1375.0f, 2975.0f}}, {7168, {1503.0f, 3423.0f}}};
    for (auto& [x, ys] : columns) {
        std::sort(ys.begin(), ys.end());
        // Needed before the lookups below, since at() throws for an x that is not in the table.
        ASSERT_TRUE(spans.count(x)) << "column at " << x;
        EXPECT_FLOAT_EQ(ys.front(), spans.at(x).first) << "column at " << x;
        EXPECT_FLOAT_EQ(ys.back(), spans.at(x).second) << "column at " << x;
        for (size_t i = 1; i < ys.size(); ++i) {
            const float step = ys[i] - ys[i - 1];
            // The stern column is broken once, between 2399 and 2783, where the
            // hero climbs out.
            const float expected = (x == 7168 && ys[i - 1] == 2399.0f) ? 384.0f : 64.0f;
            // A gap of 384 is six steps, so five strips are missing there. A piece placed twice
            // gives a step of 0, and a lost one a step of 128, and both fail.
            EXPECT_FLOAT_EQ(step, expected) << "column at " << x << " above " << ys[i - 1];
        }
    }
}

TEST_F(Level3Test, HeroAndChestAtTheirPlacesAndTheWorldHoldsThem) {
    ASSERT_NE(g_player, nullptr);
    EXPECT_NEAR(g_player->centreX(), 1152.0f, 1.0f);
    EXPECT_NEAR(g_player->centreY(), 1856.0f, 1.0f);
    ASSERT_NE(g_level, nullptr);
    ASSERT_NE(g_level->getGoal(), nullptr);
    EXPECT_FLOAT_EQ(g_level->getGoal()->getX(), 16950.0f);
    EXPECT_FLOAT_EQ(g_level->getGoal()->getY(), 2485.0f);
    EXPECT_TRUE(collides(&g_level->getGeometry()));
}

TEST_F(Level3Test, StartingTwiceLeavesTheWorldOneLevelsBodies) {
    // Taken as a number before the second build, which replaces the level. No cleanup is called in
    // between, so bodies left from the first build would make the later count larger.
    const size_t bodies = world.getBodies().size();
    ASSERT_TRUE(BuildLevel(3));
    // The world is cleared before the new level's bodies go in: the old
    // level's geometry, hero and creatures are not stepped twice.
    EXPECT_EQ(world.getBodies().size(), bodies);
    // Read through g_level again, so it is the new level's geometry that must be in the world. An
    // equal count alone would not show which level the bodies belong to.
    EXPECT_TRUE(collides(&g_level->getGeometry()));
    EXPECT_NEAR(g_player->centreX(), 1152.0f, 1.0f);
}

} // namespace
