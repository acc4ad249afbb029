/*
 * Loads crafted level files through LoadLevelFile and looks at what they become in the game: fixed
 * geometry in g_level, and tiles, backgrounds and a cursor in g_objectFactory. Most tests build
 * bytes with levelBytes, write them to the scratch folder and then inspect those globals. Others
 * load one level after another, since a load, even a failed one, must first get rid of the level
 * before it. The last group adds input and menus to watch the cursor follow the mouse and turn
 * while paused.
 */
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_Cursor.h"
#include "_GameObjects/obj_Tile.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_Graphics/gfx_Menus.h"
#include "_Input/inp_Input.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "_Physics/phy_Physics.h"
#include "tests/_LevelSpecific/lvl_LevelFixture.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

using LevelTest = WorldFixture;

// The two lines share the corner (130, 65), which shows whether common ends are merged: they are
// not, so four points are expected.
const std::vector<LevelLineRecord> kTwoLines = {{0, 65, 130, 65}, {130, 65, 130, 130}};

// The defaults give a plain tile, so a test only spells out the fields it is about.
LevelTileRecord tileAt(int32_t x, int32_t y, int32_t number = 0, uint8_t mirrored = 0,
                       int32_t rotation = 0) {
    return LevelTileRecord{number, x, y, mirrored, rotation};
}

// Overwrites four existing bytes, low byte first, and never grows the vector, so at + 4 must not
// exceed its size. The header fields sit at 0 for columns, 4 for rows and 8 for the line count.
void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST_F(LevelTest, LinesBecomeFixedLevelGeometryInFileOrder) {
    ASSERT_TRUE(LoadLevelFile(writeFile("l.dat", levelBytes(4, 3, kTwoLines, {}))));
    ASSERT_NE(g_level, nullptr);
    EXPECT_EQ(g_level->getWidth(), 260u);
    EXPECT_EQ(g_level->getHeight(), 195u);
    LevelGeometry& g = g_level->getGeometry();
    // Starts at a value getLines cannot mean, so the check proves that it was written.
    int count = -1;
    Line** table = g.getLines(count);
    ASSERT_EQ(count, 2);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(g.pointCount(), 4u);
    for (int i = 0; i < count; ++i) {
        const LevelLineRecord& r = kTwoLines[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i]->getKind(), Line::kKindLevel);
        EXPECT_EQ(table[i]->getOwner(), Line::kOwnerStatic);
        // Two points per record, the first end first.
        EXPECT_EQ(table[i]->getA(), &g.point(2 * static_cast<size_t>(i)));
        EXPECT_EQ(table[i]->getB(), &g.point(2 * static_cast<size_t>(i) + 1));
        EXPECT_EQ(table[i]->getA()->getPosition(), Vector2D(float(r.x1), float(r.y1)));
        EXPECT_EQ(table[i]->getB()->getPosition(), Vector2D(float(r.x2), float(r.y2)));
        EXPECT_TRUE(table[i]->getA()->isFixed());
        EXPECT_EQ(table[i]->getA()->getVelocity(), Vector2D());
    }
    // A file that ends after its lines has no tiles.
    EXPECT_EQ(g_level->getTileCount(), 0u);
    EXPECT_TRUE(allTiles().empty());
}

TEST_F(LevelTest, GeometryStaysPutUnderGravityAndSteps) {
    ASSERT_TRUE(LoadLevelFile(writeFile("l.dat", levelBytes(4, 3, kTwoLines, {}))));
    LevelGeometry& g = g_level->getGeometry();
    // point() hands out a const reference, and the test needs to push the point to prove that
    // pushing has no effect.
    ControlPoint& p = const_cast<ControlPoint&>(g.point(0));
    p.addForce(5.0f, -3.0f);
    // Given both a pending force and gravity, the step must leave no acceleration on the point;
    // the two advances after it must then leave it where the file put it.
    g.preStep(Vector2D(0.0f, -0.5f));
    EXPECT_EQ(p.getAcceleration(), Vector2D()) << "forces on a level point are cleared";
    EXPECT_EQ(p.getStepFraction(), 0.0f);
    g.advance(0.5f);
    g.advance(1.0f);
    EXPECT_EQ(p.getPosition(), Vector2D(0.0f, 65.0f));
}

TEST_F(LevelTest, NoLinesGivesAnEmptyBodyButTilesStillLoad) {
    ASSERT_TRUE(LoadLevelFile(
        writeFile("l.dat", levelBytes(4, 4, {}, {tileAt(0, 65), tileAt(65, 130, 3)}))));
    int count = -1;
    // Without lines the table is null rather than an empty array, so callers have to go by the
    // count.
    EXPECT_EQ(g_level->getGeometry().getLines(count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(g_level->getTileCount(), 2u);
    EXPECT_EQ(allTiles().size(), 2u);
}

TEST_F(LevelTest, TilesAreCentredMirroredAndNormalisedToQuarterTurns) {
    // (quarter turns in the file, degrees drawn)
    const std::vector<std::pair<int32_t, float>> table = {
        {0, 0.0f},   {1, 90.0f},   {2, 180.0f}, {3, -90.0f},  {-3, 90.0f},  {4, 0.0f},
        {-4, 0.0f},  {6, 180.0f},  {-1, -90.0f}, {-2, -180.0f}, {7, -90.0f}, {-8, 0.0f},
        {-7, 90.0f}, {1001, 90.0f}, {-1001, -90.0f},
    };
    std::vector<LevelTileRecord> tiles;
    // One tile per column, so x identifies it later. Tile numbers run from 0 to 14 here, and every
    // second tile gets the mirror byte 7 to show that values other than 1 count.
    for (size_t i = 0; i < table.size(); ++i)
        tiles.push_back(tileAt(65 * static_cast<int32_t>(i), 130, static_cast<int32_t>(i % 17),
                               static_cast<uint8_t>(i % 2 ? 7 : 0), table[i].first));
    ASSERT_TRUE(LoadLevelFile(writeFile("l.dat", levelBytes(20, 2, {}, tiles))));
    std::map<float, Object*> byX;
    // Float keys work because each centre, 65 * i + 32.5, is exact in a float.
    for (Object* o : allTiles()) byX[o->getX()] = o;
    ASSERT_EQ(byX.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE("rotation " + std::to_string(table[i].first));
        const float cx = 65.0f * static_cast<float>(i) + 32.5f;
        ASSERT_TRUE(byX.count(cx));
        Object* t = byX[cx];
        ASSERT_EQ(t->getType(), Tile::kType);
        // The record's y of 130 is the tile's upper bound on that axis, so the centre is 130 -
        // 32.5, while x counts from the lower bound and gains 32.5.
        EXPECT_FLOAT_EQ(t->getY(), 97.5f);
        EXPECT_EQ(t->getWidth(), 65.0f);
        EXPECT_EQ(t->getRotation(), table[i].second);
        EXPECT_EQ(t->isFlipped(), i % 2 == 1) << "any nonzero byte mirrors";
        EXPECT_EQ(static_cast<Tile*>(t)->getTileNumber(), static_cast<int>(i % 17));
    }
}

TEST_F(LevelTest, ATruncatedLastTileRecordEndsTheList) {
    std::vector<uint8_t> bytes = levelBytes(4, 4, kTwoLines, {tileAt(0, 65), tileAt(65, 65)});
    // These cuts leave 16, 5 and 1 bytes of the second tile. Each round loads over the level of
    // the round before, so the single tile also shows that none pile up.
    for (size_t cut : {1u, 12u, 16u}) {
        SCOPED_TRACE(cut);
        std::vector<uint8_t> b = bytes;
        b.resize(bytes.size() - cut);
        ASSERT_TRUE(LoadLevelFile(writeFile("cut.dat", b)));
        EXPECT_EQ(g_level->getTileCount(), 1u);
        EXPECT_EQ(allTiles().size(), 1u) << "the earlier tiles stay, none is made from the rest";
    }
}

TEST_F(LevelTest, BackgroundsAreFittedToTheLevelAndShown) {
    // 40 x 12 cells make 2600 x 780 pixels, which gives the centre (1300, 390) and the proportions
    // checked below.
    ASSERT_TRUE(LoadLevelFile(writeFile("l.dat", levelBytes(40, 12, kTwoLines, {}))));
    const auto& bgs = g_objectFactory->backgrounds();
    ASSERT_EQ(bgs.size(), 2u);
    const char* textures[] = {Level::kCliffsBackground, Level::kWaterBackground};
    const bool repeatV[] = {false, true};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(textures[i]);
        ASSERT_EQ(bgs[i]->getType(), TxtredQuad::kType);
        auto* q = static_cast<TxtredQuad*>(bgs[i]);
        EXPECT_EQ(q->getTexturePath(), textures[i]);
        EXPECT_TRUE(q->repeatsU());
        EXPECT_EQ(q->repeatsV(), repeatV[i]);
        EXPECT_TRUE(q->isVisible());
        EXPECT_NE(q->drawTexture(), nullptr);
        EXPECT_EQ(q->getX(), 1300.0f);
        EXPECT_EQ(q->getY(), 390.0f);
        EXPECT_EQ(q->getZ(), 1.0f);
        // Behind the play plane, the quad must be larger than the level to cover it.
        EXPECT_GT(q->getHeight(), 780.0f);
        EXPECT_NEAR(q->getWidth() / q->getHeight(), 2600.0f / 780.0f, 1e-3f);
    }
}

TEST_F(LevelTest, EveryTileOfTheTestLevelIsFiledUnderItsCentre) {
    ASSERT_TRUE(LoadLevelFile(GLOAMBY_TEST_LEVEL));
    // The same file is read a second time as plain records, which gives the counts to hold the
    // built level against.
    LevelFile file;
    ASSERT_EQ(file.readFile(GLOAMBY_TEST_LEVEL), LevelFile::Result::Ok);
    EXPECT_EQ(g_level->getGeometry().getCount(), static_cast<int>(file.lines.size()));
    ASSERT_EQ(g_level->getTileCount(), file.tiles.size());
    size_t filed = 0;
    for (int r = 0; r < g_objectFactory->rows(); ++r)
        for (int c = 0; c < g_objectFactory->columns(); ++c)
            for (Object* o : g_objectFactory->cell(c, r)) {
                int col = -1, row = -1;
                g_objectFactory->cellOf(o->getX(), o->getY(), col, row);
                EXPECT_EQ(col, c);
                EXPECT_EQ(row, r);
                // Checked separately because a tile outside the level is also filed, in the
                // nearest cell, and would pass the cell comparison.
                EXPECT_GE(o->getX(), 0.0f);
                EXPECT_LE(o->getX(), float(g_level->getWidth()));
                ++filed;
            }
    EXPECT_EQ(filed, file.tiles.size());
}

TEST_F(LevelTest, ATileOutsideTheGridIsFiledInTheNearestCell) {
    // 10 x 10 cells of 65 is 650 pixels: a grid of 2 x 2 cells of 512.
    const std::vector<LevelTileRecord> tiles = {
        tileAt(-5000, 300), tileAt(9000, 300), tileAt(300, 9000), tileAt(300, -9000),
        tileAt(-70000, -70000), tileAt(2000000000, 2000000000)};
    ASSERT_TRUE(LoadLevelFile(writeFile("out.dat", levelBytes(10, 10, {}, tiles))));
    ASSERT_EQ(g_objectFactory->columns(), 2);
    ASSERT_EQ(g_objectFactory->rows(), 2);
    EXPECT_EQ(allTiles().size(), tiles.size()) << "every tile is filed somewhere";
    struct Case {
        size_t tile;
        int column, row;
    };
    // Tile 0 has its centre at (-4967.5, 267.5): the column is pulled up to 0 and the row is 0
    // anyway. Tile 2 has y 8967.5, far past row 1, and ends there. Tile 5 is beyond the grid on
    // both axes and lands in the last cell.
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 0, 0}, {4, 0, 0}, {5, 1, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tile);
        const auto& cell = g_objectFactory->cell(k.column, k.row);
        // Worked out in float because the match below is exact. Near 2000000000 neighbouring
        // floats are 128 apart, so adding 32.5 leaves the value as it was.
        const float cx = float(tiles[k.tile].x) + 32.5f;
        const float cy = float(tiles[k.tile].y) - 32.5f;
        EXPECT_TRUE(std::any_of(cell.begin(), cell.end(), [&](Object* o) {
            return o->getX() == cx && o->getY() == cy;
        }));
    }
}

TEST_F(LevelTest, ZeroLengthLinesAreLeftOutAndTheRestLoads) {
    // The bad records stand first and last, so the one good line must survive with a bad record on
    // either side.
    const std::vector<LevelLineRecord> lines = {{10, 10, 10, 10}, {0, 65, 130, 65}, {5, 5, 5, 5}};
    ASSERT_TRUE(LoadLevelFile(writeFile("z.dat", levelBytes(4, 4, lines, {tileAt(0, 65)}))));
    int count = 0;
    Line** table = g_level->getGeometry().getLines(count);
    ASSERT_EQ(count, 1);
    EXPECT_FALSE(table[0]->isDegenerate());
    EXPECT_EQ(g_level->getTileCount(), 1u);
}

// Files that must be refused without a crash and without leaving anything.
TEST_F(LevelTest, BadFilesFailAndLeaveNoLevelNorAnythingInTheFactory) {
    const std::vector<uint8_t> good = levelBytes(4, 4, kTwoLines, {tileAt(0, 65)});
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    files.push_back({"empty", {}});
    files.push_back({"short header", {4, 0, 0, 0, 4, 0, 0}});
    auto hugeColumns = good;
    putU32(hugeColumns, 0, 0xFFFFFFFFu);
    files.push_back({"huge columns", hugeColumns});
    auto hugeRows = good;
    putU32(hugeRows, 4, 0x40000000u);
    files.push_back({"huge rows", hugeRows});
    auto hugeLines = good;
    putU32(hugeLines, 8, 0xFFFFFFFFu);
    files.push_back({"huge line count", hugeLines});
    auto moreLines = good;
    putU32(moreLines, 8, 4); // 64 bytes of lines, 49 follow the header
    files.push_back({"line count past the end", moreLines});
    auto cutLine = levelBytes(4, 4, kTwoLines, {});
    // Leaves 27 of the 32 bytes that two lines need, so the second record is incomplete.
    cutLine.resize(cutLine.size() - 5);
    files.push_back({"truncated line record", cutLine});

    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        // Every bad file is loaded over a good level, because a failure must also remove what was
        // there before.
        ASSERT_TRUE(LoadLevelFile(writeFile("good.dat", good)));
        Physics world;
        Physics* savedWorld = g_physics;
        // The global points at a local world for the span of the failing load. Only EXPECT checks,
        // which do not return early, come before it is put back.
        g_physics = &world;
        world.addBody(&g_level->getGeometry());
        // Empties the factory of the good level's objects, so whatever is found after the failed
        // load can only come from that load.
        g_objectFactory->clearTiles();
        g_objectFactory->destroyBackgrounds();
        g_objectFactory->destroyAllLive();
        g_objectFactory->update();

        EXPECT_FALSE(LoadLevelFile(writeFile("bad.dat", bytes)));
        EXPECT_EQ(g_level, nullptr);
        EXPECT_TRUE(world.getBodies().empty()) << "the old level's body left the world";
        g_physics = savedWorld;
        EXPECT_TRUE(allTiles().empty());
        EXPECT_TRUE(g_objectFactory->backgrounds().empty());
        g_objectFactory->update();
        EXPECT_TRUE(g_objectFactory->liveObjects().empty())
            << "no goal chest or cursor of the failed level lives on";
    }
}

TEST_F(LevelTest, MissingFileAndUnknownNumbersLeaveNoLevel) {
    ASSERT_TRUE(LoadLevelFile(writeFile("good.dat", levelBytes(4, 4, kTwoLines, {}))));
    EXPECT_FALSE(LoadLevelFile((dir_ / "nothing-here.dat").string()));
    EXPECT_EQ(g_level, nullptr);
    // 4 is the first number past the four level files, whose indices are 0 to 3. A good level is
    // loaded before each try so that its removal is tested as well.
    for (int number : {4, 5, -1, 1000}) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(LoadLevelFile(writeFile("good.dat", levelBytes(4, 4, kTwoLines, {}))));
        EXPECT_FALSE(LoadLevel(number));
        EXPECT_EQ(g_level, nullptr);
    }
}

TEST_F(LevelTest, LevelNumbersNameTheFourFiles) {
    EXPECT_STREQ(Level::kLevelFiles[0], "_Assets/_data/lvl1_Level1.dat");
    EXPECT_STREQ(Level::kLevelFiles[1], "_Assets/_data/lvl2_Level2.dat");
    EXPECT_STREQ(Level::kLevelFiles[2], "_Assets/_data/lvl3_Level3.dat");
    EXPECT_STREQ(Level::kLevelFiles[3], "_Assets/_data/lvl_tutorial.dat");
}

TEST_F(LevelTest, ASecondLevelReplacesTheFirstWhole) {
    Physics world;
    Physics* savedWorld = g_physics;
    g_physics = &world;
    ASSERT_TRUE(LoadLevelFile(writeFile("a.dat", levelBytes(4, 4, kTwoLines, {tileAt(0, 65)}))));
    Level* first = g_level;
    // The load of the second file has to take this body out of the world, or the world would keep
    // a pointer to the first level's geometry.
    world.addBody(&first->getGeometry());
    // The front end clears the factory between levels.
    g_objectFactory->clearTiles();
    g_objectFactory->destroyBackgrounds();
    const std::vector<LevelLineRecord> three = {{0, 0, 65, 0}, {65, 0, 65, 65}, {65, 65, 0, 65}};
    ASSERT_TRUE(LoadLevelFile(writeFile("b.dat", levelBytes(8, 2, three, {}))));
    EXPECT_TRUE(world.getBodies().empty()) << "the first level's geometry left the world";
    EXPECT_EQ(g_level->getGeometry().getCount(), 3);
    // 8 * 65 is 520. The two backgrounds belong to the second level alone, as the first level's
    // were destroyed above.
    EXPECT_EQ(g_level->getWidth(), 520u);
    EXPECT_EQ(g_objectFactory->backgrounds().size(), 2u);
    EXPECT_TRUE(allTiles().empty()) << "no tile of the first level is in the second's grid";
    g_physics = savedWorld;
}

TEST_F(LevelTest, LoadingWithoutClearingTheFactoryStillBuildsOneGrid) {
    ASSERT_TRUE(LoadLevelFile(writeFile("a.dat", levelBytes(20, 20, {}, {tileAt(0, 65)}))));
    ASSERT_TRUE(LoadLevelFile(writeFile("b.dat", levelBytes(4, 4, {}, {tileAt(65, 130)}))));
    // The first level is 1300 pixels a side and the second 260, which fits one 512-pixel cell. A
    // single cell with a single tile shows that the old grid was replaced rather than added to.
    EXPECT_EQ(g_objectFactory->cellCount(), 1u);
    EXPECT_EQ(allTiles().size(), 1u);
}

} // namespace

namespace {

// Extends the world with an input object and the menus, which the cursor tests drive through
// g_input and g_menus.
class LevelCursorTest : public WorldFixture {
protected:
    void SetUp() override {
        // The base comes first so that graphics and factory exist when the menus are made;
        // TearDown runs in the opposite order and restores g_input before input_ goes away.
        WorldFixture::SetUp();
        savedInput_ = g_input;
        g_input = &input_;
        Menus::create();
    }
    void TearDown() override {
        Menus::destroy();
        g_input = savedInput_;
        WorldFixture::TearDown();
    }
    Input input_;
    Input* savedInput_ = nullptr;
};

TEST_F(LevelCursorTest, ALoadedLevelHasACrosshairThatFollowsTheMouse) {
    ASSERT_TRUE(LoadLevelFile(writeFile("l.dat", levelBytes(4, 4, kTwoLines, {}))));
    ASSERT_NE(g_level->getCursor(), nullptr);
    ASSERT_EQ(g_level->getCursor()->getType(), Cursor::kType);
    auto* cursor = static_cast<Cursor*>(g_level->getCursor());
    EXPECT_EQ(cursor->getKind(), Cursor::kCrosshair);
    EXPECT_TRUE(g_objectFactory->isLive(cursor));
    g_level->setCursorMode(Cursor::kMenu);
    EXPECT_EQ(cursor->getKind(), Cursor::kMenu);

    // State 8 is a level in play. One update must move the cursor to the mouse position and leave
    // its rotation unchanged.
    g_menus->GameState = 8;
    input_.setMousePosition(321.0f, 123.0f);
    const float turned = cursor->getRotation();
    g_level->update();
    EXPECT_EQ(cursor->getX(), 321.0f);
    EXPECT_EQ(cursor->getY(), 123.0f);
    EXPECT_EQ(cursor->getRotation(), turned) << "in play the level does not turn it";
}

TEST_F(LevelCursorTest, WhilePausedTheCursorTurnsTwoDegreesAFrame) {
    ASSERT_TRUE(LoadLevelFile(writeFile("l.dat", levelBytes(4, 4, kTwoLines, {}))));
    Object* cursor = g_level->getCursor();
    ASSERT_NE(cursor, nullptr);
    // State 12 is the paused one. Three updates at -2 degrees each take 10 down to 4.
    g_menus->GameState = 12;
    cursor->setRotation(10.0f);
    for (int i = 0; i < 3; ++i) g_level->update();
    EXPECT_FLOAT_EQ(cursor->getRotation(), 4.0f);
}

TEST_F(LevelCursorTest, EachLoadMakesItsOwnCursor) {
    ASSERT_TRUE(LoadLevelFile(writeFile("a.dat", levelBytes(4, 4, kTwoLines, {}))));
    ASSERT_TRUE(LoadLevelFile(writeFile("b.dat", levelBytes(4, 4, kTwoLines, {}))));
    // The factory was not cleared between the loads, so both cursors are still counted as live.
    const auto counts = g_objectFactory->liveCountsByType();
    ASSERT_TRUE(counts.count(Cursor::kType));
    EXPECT_EQ(counts.at(Cursor::kType), 2) << "the first level's cursor stays until the front end clears";
}

} // namespace
