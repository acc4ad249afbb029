/*
 * Turns a level file into a running level and takes it down again. LoadLevelFile unloads the
 * current level, makes a new one and calls load(), which reads the file and then makes
 * backgrounds, collision lines, tiles and cursor in that order. If a step fails, discard() removes
 * what was built and the level is deleted. The collision lines belong to the level's own geometry,
 * while tiles and other objects are handed to the object factory, which must exist before a level
 * can be built.
 */
#include "_LevelSpecific/lvl_Level.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Tutorial.h"
#include "_GameObjects/obj_Cursor.h"
#include "_GameObjects/obj_Object.h"
#include "_GameObjects/obj_Tile.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_Graphics/gfx_Menus.h"
#include "_Input/inp_Input.h"
#include "_LevelSpecific/lvl_LevelFile.h"
#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "_Physics/phy_Physics.h"


#include <cassert>
#include <cmath>
#include <cstdio>
#include <exception>
#include <new>

Level* g_level = nullptr;

namespace {

// Level points are fixed: mass 1 is the mark of a point no response moves.
constexpr float kPointMass = 1.0f;
constexpr float kPointSecond = 12.0f;
constexpr float kPointDrag = 0.001f;
constexpr int kPausedState = 12;

} // namespace

// ---------------------------------------------------------------- geometry

LevelGeometry::LevelGeometry() = default;

LevelGeometry::~LevelGeometry() { clear(); }

// The table points at the lines and the lines at their points, so they go in that order and no
// pointer outlives what it refers to.
void LevelGeometry::clear() {
    table_.clear();
    lines_.clear();
    points_.clear();
}

// The vector passed in is ignored, so it gives the fixed points no acceleration.
void LevelGeometry::preStep(Vector2D) {
    for (auto& p : points_) {
        p->clearAcceleration();
        p->clearDragVector();
        p->setStepFraction(0.0f);
    }
}

void LevelGeometry::advance(float t) {
    for (auto& p : points_) {
        p->clearAcceleration();
        p->clearDragVector();
        p->advance(t); // zero velocity: it stays where it is
    }
}

void LevelGeometry::onHit(Line*) {}

// The array is the table's own storage: it holds until the next addLine() or clear(). An empty
// level gives null and a count of 0.
Line** LevelGeometry::getLines(int& count) {
    count = static_cast<int>(table_.size());
    return table_.empty() ? nullptr : table_.data();
}

// Each line gets two points of its own, even where lines meet, so 10 lines make 20 points. The
// ends must be finite, which is checked just in builds with assertions on.
Line* LevelGeometry::addLine(float ax, float ay, float bx, float by) {
    assert(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by) &&
           "level line end is not a finite number");
    auto a = std::make_unique<ControlPoint>(ax, ay, kPointMass, kPointSecond, kPointDrag);
    auto b = std::make_unique<ControlPoint>(bx, by, kPointMass, kPointSecond, kPointDrag);
    auto line = std::make_unique<Line>(a.get(), b.get());
    line->setKind(Line::kKindLevel);
    line->setOwner(Line::kOwnerStatic);
    points_.push_back(std::move(a));
    points_.push_back(std::move(b));
    // The bare pointer is taken before the move below leaves `line` empty. It stays good as the
    // vectors grow, because the line itself lives on the heap.
    table_.push_back(line.get());
    lines_.push_back(std::move(line));
    return table_.back();
}

// ---------------------------------------------------------------- level

Level::Level() {
    // The chest is made before any file is read, so discard() has to remove it even when the file
    // turns out bad.
    if (g_objectFactory) goal_ = g_objectFactory->create(ObjectType::GoalChest, 0.0f, 0.0f);
}

Level::~Level() {
    // The world must not step a body that is gone.
    if (g_physics) g_physics->removeBody(&geometry_);
}

bool Level::load(const std::string& path) {
    if (build(path)) return true;
    discard();
    return false;
}

bool Level::build(const std::string& path) {
    // The whole file is read and checked before anything is made, so a bad
    // file leaves nothing behind in the factory.
    LevelFile file;
    std::string why;
    const LevelFile::Result result = file.readFile(path, &why);
    if (result != LevelFile::Result::Ok) {
        // A reason given by the reader is printed as it is; otherwise the result code is described
        // and the path added.
        if (why.empty())
            std::fprintf(stderr, "level %s: %s\n", path.c_str(), LevelFile::describe(result));
        else
            std::fprintf(stderr, "level: %s\n", why.c_str());
        return false;
    }
    if (!g_objectFactory) return false; // nobody to own the tiles
    width_ = file.widthPixels();
    height_ = file.heightPixels();
    // Set before the factory is first changed, so that discard() also clears a half-built world.
    // After a bad file it is still false, and discard() leaves the factory's tiles and backgrounds
    // alone.
    builtWorld_ = true;
    g_objectFactory->clearTiles(); // the grid is built for one level only
    // The size must be set before createBackgrounds(), which leaves it to the factory to fit the
    // pictures to the level.
    g_objectFactory->setLevelSize(static_cast<int>(width_), static_cast<int>(height_));
    createBackgrounds();
    for (const LevelLineRecord& r : file.lines)
        geometry_.addLine(static_cast<float>(r.x1), static_cast<float>(r.y1),
                          static_cast<float>(r.x2), static_cast<float>(r.y2));
    if (!createTiles(file)) return false;
    // The cursor comes after the tiles because discard() does not remove it. A cursor the level
    // already has is kept.
    if (!cursor_) createCursor();
    return true;
}

void Level::createBackgrounds() {
    // Size 0 x 0: the factory fits each to the level as the camera sees it.
    const float cx = static_cast<float>(width_) / 2.0f;
    // Converting before dividing keeps the half of an odd size: 1001 pixels give a centre of
    // 500.5.
    const float cy = static_cast<float>(height_) / 2.0f;
    BackgroundRecord cliffs;
    cliffs.repeatU = 1;
    cliffs.repeatV = 0;
    cliffs.texture = kCliffsBackground;
    BackgroundRecord water;
    water.repeatU = 1;
    water.repeatV = 1;
    water.texture = kWaterBackground;
    for (BackgroundRecord* record : {&cliffs, &water}) {
        Object* made = g_objectFactory->create(ObjectType::Background, cx, cy, record);
        // create() gives back a plain Object, so the type is checked before the cast; null or
        // another type is skipped.
        if (made && made->getType() == TxtredQuad::kType)
            static_cast<TxtredQuad*>(made)->setVisible(true);
    }
}

bool Level::createTiles(const LevelFile& file) {
    for (const LevelTileRecord& r : file.tiles) {
        Tile* tile = nullptr;
        try {
            // A failed allocation of the tile gives null, while an error inside its constructor
            // arrives as an exception; both end in false. Tiles added before that stay in the
            // factory until discard() clears them.
            tile = new (std::nothrow) Tile(static_cast<float>(r.x), static_cast<float>(r.y),
                                           r.tileNumber, Tile::kSize, Tile::kSize, 0.0f);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "level tile: %s\n", e.what());
            tile = nullptr;
        }
        if (!tile) return false;
        if (r.mirrored != 0) tile->toggleFlip();
        const int turns = LevelFile::normaliseQuarterTurns(r.rotation);
        // The file counts in quarter turns and the tile in degrees, so 3 turns become 270.
        if (turns != 0) tile->setRotation(static_cast<float>(turns) * 90.0f);
        // From here the factory owns the tile, so it must not be deleted here.
        g_objectFactory->addTile(tile);
        ++tileCount_;
    }
    return true;
}

void Level::createCursor() {
    cursor_ = g_objectFactory->create(ObjectType::Cursor, 0.0f, 0.0f);
    setCursorMode(kCrosshair);
}

// Copes with a failure at any stage of build(): builtWorld_ tells whether the factory was touched,
// and clearing goal_ keeps a second call from scheduling the chest twice.
void Level::discard() {
    geometry_.clear();
    tileCount_ = 0;
    if (!g_objectFactory) return;
    if (builtWorld_) {
        g_objectFactory->clearTiles();
        g_objectFactory->destroyBackgrounds();
    }
    if (goal_) g_objectFactory->scheduleDestroy(goal_);
    goal_ = nullptr;
    builtWorld_ = false;
}

// Does nothing without a cursor or when the object is of another type, so createCursor() may call
// it even if create() returned null.
void Level::setCursorMode(int kind) {
    if (cursor_ && cursor_->getType() == ObjectType::Cursor) static_cast<Cursor*>(cursor_)->setKind(kind);
}

void Level::update() {
    if (cursor_) {
        if (g_input) {
            cursor_->setX(g_input->cursor().getX());
            cursor_->setY(g_input->cursor().getY());
        }
        // The turn is a fixed step per update, not per second, so its speed follows the update
        // rate.
        if (CurrentGameState() == kPausedState)
            cursor_->setRotation(cursor_->getRotation() - kPausedTurnDegrees);
    }
    tutorialStep();
}

void Level::tutorialStep() {
    if (g_tutorial) g_tutorial->update();
}

// ---------------------------------------------------------------- loading

void UnloadLevel() {
    if (!g_level) return;
    // The tutorial's controller belongs to the level and goes with it.
    DestroyTutorial();
    delete g_level;
    g_level = nullptr;
}

bool LoadLevelFile(const std::string& path) {
    UnloadLevel();
    // g_level is set before load() runs, so a failure can be undone through the same UnloadLevel()
    // as a normal exit.
    g_level = new Level();
    if (!g_level->load(path)) {
        UnloadLevel();
        return false;
    }
    return true;
}

bool LoadLevel(int number) {
    // The range is checked before the number indexes kLevelFiles. A number outside it still
    // unloads the current level, so afterwards g_level is null.
    if (number < 0 || number >= Level::kLevelCount) {
        UnloadLevel();
        return false;
    }
    return LoadLevelFile(Level::kLevelFiles[number]);
}
