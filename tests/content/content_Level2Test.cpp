/*
 * Starts level 2 from its data file and checks its contents against fixed expectations: the lifts,
 * creatures, decorations, the gate with its keys, and the manatees' routes. SetUp builds the level
 * and takes a census for the counting tests, while all<T>() fetches live objects of one class for
 * tests that need their links and positions. The last test joins the two sources, using the level
 * file's rock and the manatees' paths to decide whether each key can be reached.
 */
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_Key.h"
#include "_GameObjects/obj_Manatee.h"
#include "_GameObjects/obj_Path.h"
#include "_GameObjects/obj_TxtSign.h"
#include "_LevelSpecific/lvl_Level.h"
#include "tests/content/content_Level12Census.h"
#include "tests/content/content_Rock.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

constexpr int kUp = 0;

class Level2Test : public LevelCensusTest {
protected:
    void SetUp() override {
        LevelCensusTest::SetUp();
        ASSERT_TRUE(BuildLevel(2)) << "the level file must load from the repository root";
        c = census::take();
    }
    // Collects by comparing type codes and then casting, so T::kType has to belong to T alone: the
    // static_cast itself checks nothing. The list is built anew on each call, in the factory's
    // order, which is why callers sort it where order matters.
    template <class T> std::vector<T*> all() const {
        std::vector<T*> out;
        for (Object* o : g_objectFactory->liveObjects())
            if (o->getType() == T::kType) out.push_back(static_cast<T*>(o));
        return out;
    }
    census::Census c;
};

TEST_F(Level2Test, ElevenLiftsOneOfThemBobbing) {
    std::map<std::pair<int, int>, int> sizes;
    int bobbing = 0;
    for (const auto& [k, n] : c.vents) {
        const auto& [dir, w, len, still] = k;
        EXPECT_EQ(dir, kUp) << w << " x " << len;
        // Vents that differ only in their still flag share a size, so their counts are added. The
        // expected sizes sum to 6 + 1 + 1 + 1 + 2 = 11.
        sizes[{w, len}] += n;
        if (!still) bobbing += n;
    }
    const std::map<std::pair<int, int>, int> expected = {
        {{256, 320}, 6}, {{280, 360}, 1}, {{360, 280}, 1}, {{360, 600}, 1}, {{420, 280}, 2}};
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(bobbing, 1);
}

TEST_F(Level2Test, CreaturesByTypeAndNoBlocks) {
    const int expected[][2] = {{0, 4}, {4, 9}, {7, 10}, {8, 1}, {6, 3}, {3, 0}, {17, 0},
                               {18, 0}, {2, 5}, {5, 6}, {20, 6}, {13, 1}, {24, 1}};
    for (const auto& [type, n] : expected) EXPECT_EQ(census::count(c.byType, type), n) << "type " << type;
    for (Object* o : g_objectFactory->liveObjects()) {
        const int t = o->getType();
        if (t == 0 || t == 4 || t == 7 || t == 8 || t == 6 || t == 2) {
            const auto& b = world.getBodies();
            EXPECT_NE(std::find(b.begin(), b.end(), o), b.end()) << "type " << t << " collides";
        }
    }
}

TEST_F(Level2Test, TheGateIsFiveDoorsInARowAndEveryKeyFitsEachOfThem) {
    std::vector<Door*> doors = all<Door>();
    ASSERT_EQ(doors.size(), 5u);
    // The factory's order says nothing about position, so the doors are put in order from left to
    // right before neighbours are measured.
    std::sort(doors.begin(), doors.end(), [](Door* a, Door* b) { return a->getX() < b->getX(); });
    for (size_t i = 1; i < doors.size(); ++i) {
        EXPECT_FLOAT_EQ(doors[i]->getX() - doors[i - 1]->getX(), 128.0f);
        EXPECT_FLOAT_EQ(doors[i]->getY(), doors[0]->getY());
    }
    const std::set<Door*> gate(doors.begin(), doors.end());
    std::vector<Key*> keys = all<Key>();
    ASSERT_EQ(keys.size(), 6u);
    for (Key* k : keys) {
        EXPECT_EQ(std::set<Door*>(k->getDoors().begin(), k->getDoors().end()), gate);
        // The set comparison above hides repeats. A key listing one door twice would still match
        // the gate, but its list would have six entries and fail here.
        EXPECT_EQ(k->getDoors().size(), 5u);
    }
}

TEST_F(Level2Test, EachManateeSwimsBetweenItsHomeAndItsTarget) {
    const std::set<std::pair<int, int>> targets = {{5248, 2656}, {3776, 1088}, {6880, 2892}};
    std::set<std::pair<int, int>> seen;
    for (Manatee* m : all<Manatee>()) {
        Path* p = m->getPath();
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->waypoint(0).getX(), m->getX(), 0.5f) << "the first waypoint is home";
        EXPECT_NEAR(p->waypoint(0).getY(), m->getY(), 0.5f);
        EXPECT_FLOAT_EQ(p->waypoint(0).getK(), 1.0f);
        // Two manatees with the same target would leave one entry in the set, so a missing or
        // repeated route shows up as a mismatch.
        seen.insert({static_cast<int>(p->waypoint(1).getX()), static_cast<int>(p->waypoint(1).getY())});
    }
    EXPECT_EQ(seen, targets);
}

TEST_F(Level2Test, DecorationsWithTheSunkenShipAtTheBack) {
    std::map<int, int> layers, turns;
    int mirrored = 0, ships = 0;
    for (TxtredQuad* q : c.decorations) {
        ++layers[q->getLayer()];
        // Rounding to whole degrees lets a float angle such as -25.99 count under -26, where a
        // plain cast would give -25.
        ++turns[static_cast<int>(std::lround(q->getRotation()))];
        mirrored += q->isFlipped();
        if (q->getTexturePath() == "_Assets/_art/ship_sunken.png") {
            ++ships;
            EXPECT_EQ(q->getLayer(), 0);
        }
    }
    EXPECT_EQ(c.decorations.size(), 99u);
    EXPECT_EQ(ships, 1);
    EXPECT_EQ(mirrored, 6);
    // Indexing adds a zero entry for an absent angle. That fails the check here and does not upset
    // the next loop, since these angles are all on its list.
    for (int t : {180, 90, -90, -26}) EXPECT_GT(turns[t], 0) << "some turned by " << t;
    for (const auto& [t, n] : turns)
        EXPECT_TRUE(t == 0 || t == 180 || t == 90 || t == -90 || t == -26) << t << " x" << n;
    for (const auto& [l, n] : layers) EXPECT_TRUE(l == 0 || l == 3 || l == 21) << "layer " << l;
}

class Level2RockTest : public Level2Test {
protected:
    void SetUp() override {
        Level2Test::SetUp();
        ASSERT_TRUE(rock.read("_Assets/_data/lvl2_Level2.dat"));
    }
    content::RockCells rock;
};

// Every key floats in open water, and within an arm's reach under it is rock
// to stand on or the beat of a manatee to ride: a key left behind when rooms
// move ends up sunk in rock or out of everyone's reach.
TEST_F(Level2RockTest, EveryKeyFloatsInWaterOverAFloorOrARide) {
    constexpr float kClear = 30.0f;
    constexpr float kReach = 450.0f;
    for (Key* k : all<Key>()) {
        const float x = k->getX(), y = k->getY();
        SCOPED_TRACE("the key at " + std::to_string(x) + ", " + std::to_string(y));
        for (float dy = 0.0f; dy <= kClear; dy += 10.0f)
            EXPECT_FALSE(rock.solid(x, y - dy)) << "rock " << dy << " under it";
        bool floor = false;
        for (float dy = kClear; dy <= kReach && !floor; dy += 10.0f) floor = rock.solid(x, y - dy);
        bool ride = false;
        for (Manatee* m : all<Manatee>()) {
            const Path* p = m->getPath();
            ASSERT_NE(p, nullptr);
            const float x0 = p->waypoint(0).getX(), y0 = p->waypoint(0).getY();
            const float x1 = p->waypoint(1).getX(), y1 = p->waypoint(1).getY();
            // A manatee counts only if the key's x lies within its beat. Skipping x0 == x1 also
            // keeps the division below from dividing by zero, so a purely vertical beat is no
            // ride.
            if (x < std::min(x0, x1) || x > std::max(x0, x1) || x0 == x1) continue;
            // The manatee's height where it passes under the key.
            const float below = y - (y0 + (y1 - y0) * (x - x0) / (x1 - x0));
            // For a beat from (0, 100) to (400, 300) and a key at (100, 400), the manatee passes
            // at 100 + 200 * 100 / 400 = 150, which is 250 below the key and within reach. Zero or
            // less means it passes level with the key or above it.
            ride = ride || (below > 0.0f && below <= kReach);
        }
        EXPECT_TRUE(floor || ride) << "neither rock nor a manatee within " << kReach << " below";
    }
}

} // namespace
