/*
 * Tests how the object factory turns type ids into objects, files them, queues them for drawing
 * and deletes them. The fixture swaps some rows of the type table for ones that make probes, which
 * count their updates and log their deletion. A typical test creates objects, sets the camera and
 * the menu's GameState, calls update() and reads the render list that update() filled. The tests
 * share the globals g_graphics and g_menus, so setup and teardown must stay paired. Later tests
 * cover the effect passes, counted in recorded draw calls, and the creation and destruction of the
 * global factory.
 */
#include "_GameEngine/game_ObjectFactory.h"

#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_ParticleEffect.h"
#include "_Physics/phy_Vector2D.h"
#include "platform/plt_RecordingRenderDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A stand-in for a class whose issue has not arrived: placed at (x, y) as its
// centre, it counts its updates and tells when it is deleted.
class Probe final : public Object {
  public:
    Probe(const Placement& p, int type) : Object(p.x, p.y, p.width, p.height, 0.0f), type_(type) {}
    // Logs the bare address, which tests compare but never dereference. A count of 1 for an
    // address shows that the object was not deleted twice.
    ~Probe() override { deleted.push_back(this); }
    int getType() const override { return type_; }
    void update() override { ++updates; }

    int updates = 0;
    Object* partner = nullptr;
    // Shared by all probes so that it outlives the one being deleted; SetUp clears it, or
    // addresses from an earlier test could match new objects.
    static inline std::vector<const Object*> deleted;

  private:
    int type_;
};

// A row's make function receives just a Placement, which carries no type id, so the id is fixed at
// compile time and each id gets its own plain function.
template <int Type> Object* makeProbe(const Placement& p) {
    return new Probe(p, Type);
}

// Leaves make null, and a row without a maker creates nothing, so the caller must set make before
// handing the row to setRow().
TypeRow probeRow(int id, TypeRow::Home home, float w, float h, int layer) {
    TypeRow r;
    r.id = id;
    r.home = home;
    r.width = w;
    r.height = h;
    r.layer = layer;
    r.make = nullptr;
    return r;
}

// Lets a test choose a button's state through its position: a button created at x = 2.0 belongs to
// state 2.
int buttonState(const Object& b) {
    return static_cast<int>(b.getX());
}

class ObjectFactoryTest : public ::testing::Test {
  protected:
    // Puts the camera at the centre of a 1024 x 768 view whose lower left corner is (0, 0); the
    // edge cases below are worked out from that view. GameState starts at 2, where tiles are not
    // drawn, so tests that need them switch to 8 first.
    void SetUp() override {
        Probe::deleted.clear();
        ASSERT_TRUE(g.initDevice());
        g.createCamera(512.0f, 384.0f, -1.0f, 0.0f);
        g_graphics = &g;
        Menus::create();
        g_menus->GameState = 2;
        // Stand-ins for the classes of ids 0, 14, 16 and 11.
        TypeRow r0 = probeRow(0, TypeRow::Home::Live, 200, 200, 6);
        r0.make = &makeProbe<0>;
        f.setRow(r0);
        TypeRow r14 = probeRow(14, TypeRow::Home::Live, 100, 60, 0);
        r14.make = &makeProbe<14>;
        // The layer passed to create() then replaces the row's own layer 0.
        r14.callerLayer = true;
        f.setRow(r14);
        TypeRow r16 = probeRow(16, TypeRow::Home::Backgrounds, 0, 0, -1);
        // Background probes therefore report type 14, not 16; tests recognise them by pointer or
        // by list instead.
        r16.make = &makeProbe<14>;
        f.setRow(r16);
        TypeRow r11 = probeRow(11, TypeRow::Home::Buttons, 0, 0, 60);
        r11.make = &makeProbe<11>;
        r11.stateOf = &buttonState;
        f.setRow(r11);
    }
    // Runs before the members are destroyed, so the menus go while the graphics object and the
    // factory still exist.
    void TearDown() override {
        Menus::destroy();
        g_graphics = nullptr;
    }
    Camera& camera() { return *g.getCamera(); }
    // The layer the object has in the render list, or nothing.
    std::vector<int> layersOf(const Object* o) const {
        // Returns a list rather than one layer, so comparing it with a single-element vector also
        // proves that the object was queued exactly once.
        std::vector<int> out;
        for (const RenderEntry& e : g.renderList())
            if (e.object == o) out.push_back(e.layer);
        return out;
    }
    bool listed(const Object* o) const { return !layersOf(o).empty(); }
    Probe* probe(float x, float y) { return static_cast<Probe*>(f.create(0, x, y)); }
    // A tile of 65 x 65 centred at (x, y), filed in the grid.
    Probe* tile(float x, float y) {
        // Built directly and handed to addTile(), since id 9 has no maker and create() would
        // return null. The factory owns the tile from then on: clearTiles() deletes it.
        Placement p{x, y, 65, 65, nullptr, 0};
        auto* t = new Probe(p, 9);
        f.addTile(t);
        return t;
    }
    bool wasDeleted(const Object* o) const {
        return std::count(Probe::deleted.begin(), Probe::deleted.end(), o) > 0;
    }

    // The order of these members matters: they are destroyed in reverse, so the factory goes
    // first, then the graphics object, and last the device whose address it holds.
    plt::RecordingRenderDevice device;
    Graphics g{&device};
    ObjectFactory f;
};

TEST_F(ObjectFactoryTest, IdsWithoutAClassMakeNothingAndFileNothing) {
    ObjectFactory plain; // the game's own table
    // Mixes ids whose rows have no maker with ids such as -1, which lies below the first row, so a
    // lookup must check its range before it indexes the table.
    std::vector<int> ids = {1, 9, 10, 20, 25, 26, 1000, -1};
    // Every row still waiting for its class must make nothing too.
    for (const TypeRow& r : ObjectFactory::typeTable())
        if (!r.make) ids.push_back(r.id);
    for (int id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(plain.create(id, 100.0f, 100.0f), nullptr);
    }
    EXPECT_TRUE(plain.liveObjects().empty());
    EXPECT_TRUE(plain.backgrounds().empty());
    EXPECT_TRUE(plain.menuButtons().empty());
    EXPECT_TRUE(plain.frontEffects().empty());
    EXPECT_TRUE(plain.backEffects().empty());
}

// Because a row's index equals its id, other tests can fetch rows with typeTable()[5] or
// typeTable()[18].
TEST_F(ObjectFactoryTest, TheTableHasOneRowPerIdInOrder) {
    const auto& t = ObjectFactory::typeTable();
    ASSERT_EQ(t.size(), static_cast<size_t>(ObjectFactory::kTypeCount));
    for (size_t i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].id, static_cast<int>(i));
    for (int never : {1, 9, 10, 20})
        EXPECT_EQ(t[static_cast<size_t>(never)].make, nullptr);
}

TEST_F(ObjectFactoryTest, EffectFlagsChooseTheList) {
    // For id 15 the two position arguments are flags, not coordinates: (1, 0) files the effect in
    // front and (0, 1) behind.
    Object* front = f.create(15, 1.0f, 0.0f);
    Object* back = f.create(15, 0.0f, 1.0f);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(front->getType(), 15);
    ASSERT_EQ(f.frontEffects().size(), 1u);
    ASSERT_EQ(f.backEffects().size(), 1u);
    EXPECT_EQ(f.frontEffects()[0], front);
    EXPECT_EQ(f.backEffects()[0], back);
    // No list draws any other pair, so nothing is made for it.
    EXPECT_EQ(f.create(15, 1.0f, 1.0f), nullptr);
    EXPECT_EQ(f.create(15, 0.0f, 0.0f), nullptr);
    EXPECT_EQ(f.frontEffects().size() + f.backEffects().size(), 2u);
    EXPECT_TRUE(f.liveObjects().empty());
}

TEST_F(ObjectFactoryTest, ABackgroundWithoutASizeCoversTheLevel) {
    // At eye depth -1 the fitted height is 2 * 2 * 975 / 1 = 3900, and the width keeps the level's
    // proportions: 3900 * 3250 / 1950 = 6500. The exact level size counts here, not the size
    // rounded up to cells, which would give a height of 4096.
    f.setLevelSize(3250, 1950);
    BackgroundRecord fit{0, 0, 0.0f, 0.0f, "bg.png"};
    Object* b = f.create(16, 0.0f, 0.0f, &fit);
    ASSERT_NE(b, nullptr);
    // The fitted size is also written back into the caller's record, so a record passed to
    // create() can change.
    EXPECT_FLOAT_EQ(fit.height, 3900.0f);
    EXPECT_FLOAT_EQ(fit.width, 6500.0f);
    EXPECT_FLOAT_EQ(b->getWidth(), 6500.0f);
    EXPECT_FLOAT_EQ(b->getHeight(), 3900.0f);
    ASSERT_EQ(f.backgrounds().size(), 1u);
    EXPECT_FALSE(f.isLive(b));

    struct Case {
        float w, h;
    };
    // One nonzero dimension is enough to keep the record as it is; the fit applies when both are
    // zero.
    for (Case c : {Case{100.0f, 0.0f}, Case{0.0f, 50.0f}, Case{300.0f, 200.0f}}) {
        BackgroundRecord kept{0, 0, c.w, c.h, "bg.png"};
        Object* o = f.create(16, 0.0f, 0.0f, &kept);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(kept.width, c.w);
        EXPECT_EQ(kept.height, c.h);
        EXPECT_EQ(o->getWidth(), c.w);
    }
    // Unlike a block, which falls back to a default size, a background cannot be made without its
    // record.
    EXPECT_EQ(f.create(16, 0.0f, 0.0f, nullptr), nullptr);
}

TEST_F(ObjectFactoryTest, ABackgroundFollowsTheEyeDepth) {
    camera().set(0.0f, 0.0f, -2.0f, 0.0f);
    f.setLevelSize(1000, 500);
    BackgroundRecord r{0, 0, 0.0f, 0.0f, "bg.png"};
    ASSERT_NE(f.create(16, 0.0f, 0.0f, &r), nullptr);
    // 2 (1 - c) (H / 2) / -c with c = -2: 2 * 3 * 250 / 2
    EXPECT_FLOAT_EQ(r.height, 750.0f);
    // The level is twice as wide as it is high, so the width is 2 * 750.
    EXPECT_FLOAT_EQ(r.width, 1500.0f);
}

// A new factory already reports a grid of 2 x 2 cells, but the fit does not use it: with no level
// size set, the result stays zero.
TEST_F(ObjectFactoryTest, BeforeAnyLevelABackgroundKeepsItsZeroSize) {
    BackgroundRecord r{0, 0, 0.0f, 0.0f, "bg.png"};
    ASSERT_NE(f.create(16, 0.0f, 0.0f, &r), nullptr);
    EXPECT_EQ(r.width, 0.0f);
    EXPECT_EQ(r.height, 0.0f);
}

TEST_F(ObjectFactoryTest, LevelSizeRoundsUpToWholeCells) {
    EXPECT_EQ(f.columns(), 2);
    EXPECT_EQ(f.rows(), 2);
    // 1025 is one past two cells of 512 and needs a third column, while 512 fills one row exactly
    // and gets no spare.
    f.setLevelSize(1025, 512);
    EXPECT_EQ(f.columns(), 3);
    EXPECT_EQ(f.rows(), 1);
    EXPECT_EQ(f.gridWidth(), 1536);
    EXPECT_EQ(f.gridHeight(), 512);
    EXPECT_EQ(f.cellCount(), 3u);
    // A second level replaces the grid instead of adding to it.
    f.setLevelSize(512, 1024);
    EXPECT_EQ(f.columns(), 1);
    EXPECT_EQ(f.rows(), 2);
    EXPECT_EQ(f.cellCount(), 2u);
}

TEST_F(ObjectFactoryTest, ATileGoesToTheCellUnderItsCentreOrTheNearestOne) {
    f.setLevelSize(2048, 1024); // 4 columns, 2 rows
    struct Case {
        float x, y;
        int column, row;
    };
    // A centre right on a boundary belongs to the lower cell: x = 512 is column 0 and 513 is
    // column 1. Centres outside the level are clamped, so x = 5000 lands in the last column, 3,
    // and y = 9000 in the last row, 1.
    const Case cases[] = {
        {512.0f, 100.0f, 0, 0},   {513.0f, 100.0f, 1, 0},  {1024.0f, 512.0f, 1, 0},
        {1025.0f, 513.0f, 2, 1},  {1.0f, 1.0f, 0, 0},      {0.0f, 0.0f, 0, 0},
        {-300.0f, 600.0f, 0, 1},  {5000.0f, 100.0f, 3, 0}, {100.0f, 9000.0f, 0, 1},
        {-10.0f, -4000.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Probe* t = tile(c.x, c.y);
        const auto& cell = f.cell(c.column, c.row);
        EXPECT_NE(std::find(cell.begin(), cell.end(), t), cell.end());
    }
}

TEST_F(ObjectFactoryTest, AnObjectTouchingTheViewEdgeIsDrawnAndOnePixelBeyondIsNot) {
    g_menus->GameState = 8;
    // View: x 0..1024, y 0..768; probes are 200 x 200 boxes around their centre.
    struct Case {
        float x, y;
        bool drawn;
    };
    // A probe reaches 100 to each side of its centre. At x = -100 its right edge is at 0 and
    // touches the view; at -101 it ends at -1 and is culled.
    const Case cases[] = {
        {-100.0f, 384.0f, true}, {-101.0f, 384.0f, false}, // left edge
        {1124.0f, 384.0f, true}, {1125.0f, 384.0f, false}, // right edge
        {512.0f, -100.0f, true}, {512.0f, -101.0f, false}, // bottom edge
        {512.0f, 868.0f, true},  {512.0f, 869.0f, false},  // top edge
        {512.0f, 384.0f, true},
    };
    std::vector<Probe*> probes;
    for (const Case& c : cases)
        probes.push_back(probe(c.x, c.y));
    f.update();
    for (size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(std::to_string(cases[i].x) + "," + std::to_string(cases[i].y));
        EXPECT_EQ(listed(probes[i]), cases[i].drawn);
        EXPECT_EQ(probes[i]->updates, 1); // culling never skips an update
    }
}

// The fourth argument of create() depends on the id: a texture path for 14, a BackgroundRecord for
// 16, a Vector2D size for 18. For quads the path also selects the culling rule.
TEST_F(ObjectFactoryTest, QuadsUseTheirOwnLayerAndTheShipAndTanksTheirOwnRules) {
    camera().set(512.0f, 384.0f, -1.0f, 0.0f);
    // Quads are 100 x 60; these lie just below the view (top edge at y = -1).
    char ship[] = "_Assets/_art/ship_sunken.png";
    char tank[] = "_Assets/_art/art_airTank.png";
    char tank2[] = "_Assets/_art/art_airTank2.png";
    char other[] = "_Assets/_art/art_green.png";
    // Far below the view and still expected in the list: the ship is exempt from culling.
    Object* shipQuad = f.create(14, 512.0f, -5000.0f, ship, 7);
    // A tank's box height is its width (100): from y - 30 to y + 70.
    Object* tankQuad = f.create(14, 512.0f, -70.0f, tank, 19);
    Object* tank2Quad = f.create(14, 512.0f, -71.0f, tank2, 19);
    // A plain quad reaches 30 above its centre, so -30 touches the view at 0 and -31 misses it by
    // one.
    Object* plainQuad = f.create(14, 512.0f, -30.0f, other, 45);
    Object* plainOut = f.create(14, 512.0f, -31.0f, other, 45);
    f.update();
    EXPECT_EQ(layersOf(shipQuad), std::vector<int>{7});
    EXPECT_EQ(layersOf(tankQuad), std::vector<int>{19});
    EXPECT_FALSE(listed(tank2Quad));
    EXPECT_EQ(layersOf(plainQuad), std::vector<int>{45});
    EXPECT_FALSE(listed(plainOut));
}

TEST_F(ObjectFactoryTest, WhilePausedObjectsAreDrawnButNotUpdated) {
    Probe* p = probe(512.0f, 384.0f);
    g_menus->GameState = 12;
    f.update();
    EXPECT_EQ(p->updates, 0);
    EXPECT_TRUE(listed(p));
    g_menus->GameState = 8;
    f.update();
    EXPECT_EQ(p->updates, 1);
    EXPECT_TRUE(listed(p));
}

// One tile goes through all the states in turn, so its absence after state 8 also shows that
// update() rebuilds the render list instead of adding to it.
TEST_F(ObjectFactoryTest, TilesAreDrawnOnlyWhileALevelIsPlayedOrPaused) {
    f.setLevelSize(1024, 768);
    Probe* t = tile(300.0f, 300.0f);
    for (int state = 0; state <= 14; ++state) {
        SCOPED_TRACE(state);
        g_menus->GameState = state;
        f.update();
        const bool expected = state == 8 || state == 12;
        EXPECT_EQ(listed(t), expected);
        if (expected) {
            EXPECT_EQ(layersOf(t), std::vector<int>{4});
        }
        EXPECT_EQ(t->updates, 0); // tiles are only drawn
    }
}

TEST_F(ObjectFactoryTest, OnlyTilesOfCellsNearTheCameraAreDrawn) {
    g_menus->GameState = 8;
    f.setLevelSize(512 * 12, 512 * 3);
    Probe* nearTile = tile(2000.0f, 300.0f);
    Probe* farTile = tile(5000.0f, 300.0f);
    // Its row spans y 512 to 1024, which overlaps the view's top at 768, although the tile itself
    // starts at 967.5. Tiles are culled by cell and not by their own box.
    Probe* inCellOffView = tile(2500.0f, 1000.0f); // off view, but its cell overlaps it
    camera().set(2000.0f, 384.0f, -1.0f, 0.0f);
    f.update();
    EXPECT_TRUE(listed(nearTile));
    EXPECT_FALSE(listed(farTile));
    EXPECT_TRUE(listed(inCellOffView));
    camera().set(5000.0f, 384.0f, -1.0f, 0.0f);
    f.update();
    EXPECT_FALSE(listed(nearTile));
    EXPECT_TRUE(listed(farTile));
}

// The backgrounds share layer -1, so the layer cannot tell them apart and their order in the list
// is what counts. The live probe follows them.
TEST_F(ObjectFactoryTest, BackgroundsEnterTheListInReverseCreationOrder) {
    std::vector<Object*> made;
    for (int i = 0; i < 3; ++i) {
        BackgroundRecord r{0, 0, 10.0f, 10.0f, "bg.png"};
        made.push_back(f.create(16, 0.0f, 0.0f, &r));
    }
    Probe* p = probe(512.0f, 384.0f);
    f.update();
    const auto& list = g.renderList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].object, made[2]);
    EXPECT_EQ(list[1].object, made[1]);
    EXPECT_EQ(list[2].object, made[0]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list[static_cast<size_t>(i)].layer, -1);
    EXPECT_EQ(list[3].object, p);
}

// Scheduling only marks the object; the next update() takes it out of the live list and deletes it
// before the new render list is complete. The second request must be dropped, or the object would
// be deleted twice.
TEST_F(ObjectFactoryTest, AnObjectScheduledTwiceStaysUntilTheNextUpdateAndDiesOnce) {
    Probe* p = probe(512.0f, 384.0f);
    Probe* other = probe(512.0f, 384.0f);
    f.update();
    f.scheduleDestroy(p);
    f.scheduleDestroy(p);
    EXPECT_TRUE(f.isLive(p)); // valid for the rest of the frame
    EXPECT_FALSE(wasDeleted(p));
    f.update();
    EXPECT_FALSE(f.isLive(p));
    EXPECT_EQ(std::count(Probe::deleted.begin(), Probe::deleted.end(), p), 1);
    EXPECT_FALSE(listed(p));
    EXPECT_TRUE(f.isLive(other));
    EXPECT_EQ(f.pendingDestroyCount(), 0u);
}

// Object a is scheduled both by itself and by destroyAllLive(), and must still die once. Object c
// is live by the time update() runs, so the factory has to remember which objects existed at the
// call.
TEST_F(ObjectFactoryTest, DestroyAllLiveSparesWhatIsMadeAfterIt) {
    Probe* a = probe(0.0f, 0.0f);
    Probe* b = probe(10.0f, 0.0f);
    f.scheduleDestroy(a);
    f.destroyAllLive();
    Probe* c = probe(20.0f, 0.0f);
    f.update();
    EXPECT_EQ(f.liveObjects(), std::vector<Object*>{c});
    EXPECT_EQ(std::count(Probe::deleted.begin(), Probe::deleted.end(), a), 1);
    EXPECT_TRUE(wasDeleted(b));
}

TEST_F(ObjectFactoryTest, ScheduledEffectsAndButtonsLeaveTheirListsBeforeTheyAreDeleted) {
    Object* effect = f.create(15, 0.0f, 1.0f);
    Object* button = f.create(11, 2.0f, 0.0f);
    // Lives on the stack, so a factory that deleted whatever pointer it was given would corrupt
    // memory here. Its own destructor logs it only after the last check.
    Probe stranger(Placement{0, 0, 1, 1, nullptr, 0}, 3);
    f.scheduleDestroy(effect);
    f.scheduleDestroy(button);
    f.scheduleDestroy(&stranger); // not the factory's: left alone
    f.update();
    // The effect is not a probe and logs no deletion, so its empty list is the evidence for it.
    EXPECT_TRUE(f.backEffects().empty());
    EXPECT_TRUE(f.menuButtons().empty());
    EXPECT_TRUE(wasDeleted(button));
    EXPECT_FALSE(wasDeleted(&stranger));
}

TEST_F(ObjectFactoryTest, MenuButtonsAreDrawnOnlyInTheirOwnState) {
    // The stand-in button's state is its x.
    Object* menu = f.create(11, 2.0f, 0.0f);
    Object* options = f.create(11, 3.0f, 0.0f);
    g_menus->GameState = 2;
    f.update();
    EXPECT_EQ(layersOf(menu), std::vector<int>{60});
    EXPECT_FALSE(listed(options));
    g_menus->GameState = 3;
    f.update();
    EXPECT_FALSE(listed(menu));
    EXPECT_TRUE(listed(options));
}

// Tiles are deleted inside clearTiles() and not at the next update(), so their render entries must
// go in the same call or they would dangle.
TEST_F(ObjectFactoryTest, ClearingTilesTakesThemOffTheRenderListAtOnce) {
    g_menus->GameState = 8;
    f.setLevelSize(1024, 768);
    Probe* t = tile(300.0f, 300.0f);
    Probe* p = probe(512.0f, 384.0f);
    f.update();
    ASSERT_TRUE(listed(t));
    f.clearTiles();
    EXPECT_TRUE(wasDeleted(t));
    EXPECT_FALSE(listed(t)); // a render pass before the next update must not see it
    EXPECT_TRUE(listed(p));
    EXPECT_EQ(f.cellCount(), 0u);
    f.update(); // no cells left to visit
    EXPECT_EQ(layersOf(p), std::vector<int>{6});
}

TEST_F(ObjectFactoryTest, AKeyComesWithItsBobberFiledFirst) {
    // Copies the game's own row and replaces just its functions, so the sizes and the bobber's
    // offset checked below come from the real table.
    TypeRow key = ObjectFactory::typeTable()[5];
    key.make = &makeProbe<5>;
    key.makeCompanion = &makeProbe<20>;
    // Receives both objects once they are made; the casts hold because both makers above return
    // probes.
    key.attach = [](Object* main, Object* companion) {
        static_cast<Probe*>(main)->partner = companion;
    };
    f.setRow(key);
    auto* k = static_cast<Probe*>(f.create(5, 300.0f, 200.0f));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->getType(), 5);
    const std::vector<Object*> live = f.liveObjects();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[1], k);
    Object* bobber = live[0];
    EXPECT_EQ(k->partner, bobber);
    EXPECT_EQ(bobber->getType(), 20);
    // The bobber sits 28 to the left of the key and 19 above it: 300 - 28 = 272 and 200 + 19 =
    // 219.
    EXPECT_FLOAT_EQ(bobber->getX(), 272.0f);
    EXPECT_FLOAT_EQ(bobber->getY(), 219.0f);
    EXPECT_FLOAT_EQ(bobber->getWidth(), 52.0f);
    EXPECT_FLOAT_EQ(bobber->getHeight(), 41.0f);
    EXPECT_FLOAT_EQ(k->getWidth(), 50.0f);
}

TEST_F(ObjectFactoryTest, ABlockTakesItsSizeFromTheSpecOr64) {
    TypeRow block = ObjectFactory::typeTable()[18];
    block.make = &makeProbe<18>;
    f.setRow(block);
    Vector2D size(300.0f, 40.0f);
    Object* sized = f.create(18, 0.0f, 0.0f, &size);
    Object* plain = f.create(18, 0.0f, 0.0f, nullptr);
    EXPECT_EQ(sized->getWidth(), 300.0f);
    EXPECT_EQ(sized->getHeight(), 40.0f);
    EXPECT_EQ(plain->getWidth(), 64.0f);
    EXPECT_EQ(plain->getHeight(), 64.0f);
}

TEST_F(ObjectFactoryTest, LiveCountsAreByType) {
    probe(0.0f, 0.0f);
    probe(0.0f, 0.0f);
    char tex[] = "x.png";
    f.create(14, 0.0f, 0.0f, tex, 3);
    f.create(15, 1.0f, 0.0f); // effects are not live objects
    // The whole map is compared, so a type with no live object must be absent rather than present
    // with a count of zero.
    const std::map<int, int> expected{{0, 2}, {14, 1}};
    EXPECT_EQ(f.liveCountsByType(), expected);
}

// Effects for the effect passes: a drawn effect makes one draw call.
class EffectPassTest : public ObjectFactoryTest {
  protected:
    static bool heroAt(Vector2D& centre) {
        centre = Vector2D(0.0f, 0.0f);
        return true;
    }
    // The locator is static and would leak into later tests, so it is cleared here even when a
    // test has already done so.
    void TearDown() override {
        Object::setHeroLocator(nullptr);
        ObjectFactoryTest::TearDown();
    }
    // The flags must be (1, 0) or (0, 1); other pairs make create() return null, and setup() would
    // then be called through a null pointer. Particles start in a box of 100 x 100 whose lower
    // left corner is (x, y).
    ParticleEffect* stream(float flagX, float flagY, int direction, float x, float y) {
        auto* e = static_cast<ParticleEffect*>(f.create(15, flagX, flagY));
        ParticleConfig c;
        c.kind = 3;
        c.texture = "tests/_Graphics/fixtures/solid.png";
        c.count = 4;
        c.minX = x;
        c.maxX = x + 100.0f;
        c.minY = y;
        c.maxY = y + 100.0f;
        c.subMode = direction;
        c.capacity = c.batch = 4;
        e->setup(c);
        return e;
    }
    size_t drawsDuring(void (ObjectFactory::*pass)()) {
        g.setCameraTransforms();
        // Comes after the camera transforms, so the count covers nothing but the pass itself.
        device.reset();
        (f.*pass)();
        return device.draws().size();
    }
};

TEST_F(EffectPassTest, WithAHeroStreamsOutOfViewAreSkippedByTheFrontPass) {
    Object::setHeroLocator(&heroAt);
    // Blowing up from just below the view: its box reaches 250 further up.
    stream(1.0f, 0.0f, 0, 400.0f, -349.0f);
    // This box ends at y = -251, and 250 more brings it to -1, just short of the view. The stream
    // above ends at -249 and reaches 1, so it is drawn. The two sideways streams repeat the same
    // sums along x.
    stream(1.0f, 0.0f, 0, 400.0f, -351.0f);
    stream(1.0f, 0.0f, 2, -349.0f, 300.0f); // blowing right from the left
    stream(1.0f, 0.0f, 2, -351.0f, 300.0f);
    stream(1.0f, 0.0f, 0, 5000.0f, 300.0f);
    EXPECT_EQ(drawsDuring(&ObjectFactory::drawFrontEffects), 2u);
    Object::setHeroLocator(nullptr); // no hero: every effect is drawn
    EXPECT_EQ(drawsDuring(&ObjectFactory::drawFrontEffects), 5u);
}

TEST_F(EffectPassTest, TheBackPassDrawsEveryBackEffect) {
    Object::setHeroLocator(&heroAt);
    // Far outside the view but still counted, even with a hero set: the back pass does no culling.
    // The front stream below must not add a third draw.
    stream(0.0f, 1.0f, 0, 5000.0f, 5000.0f);
    stream(0.0f, 1.0f, 0, 400.0f, 300.0f);
    stream(1.0f, 0.0f, 0, 400.0f, 300.0f);
    EXPECT_EQ(drawsDuring(&ObjectFactory::drawBackEffects), 2u);
}

// Needs g_graphics set first, because the new factory registers its effect passes as hooks there.
// Destroying it must remove them, or the graphics object, which lives on, would call into a
// deleted factory.
TEST(ObjectFactorySingleton, CreateKeepsTheFirstAndDestroyEmpties) {
    plt::RecordingRenderDevice device;
    Graphics g{&device};
    g_graphics = &g;
    CreateObjectFactory();
    ObjectFactory* first = g_objectFactory;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(g.hasHook(Graphics::Hook::BackEffects));
    EXPECT_TRUE(g.hasHook(Graphics::Hook::FrontEffects));
    CreateObjectFactory();
    EXPECT_EQ(g_objectFactory, first);
    // Gives the factory an effect to hold, so that it is destroyed with a list that is not empty.
    g_objectFactory->create(15, 1.0f, 0.0f);
    DestroyObjectFactory();
    EXPECT_EQ(g_objectFactory, nullptr);
    EXPECT_FALSE(g.hasHook(Graphics::Hook::FrontEffects));
    DestroyObjectFactory(); // nothing to do
    g_graphics = nullptr;
}

} // namespace
