#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Object;
class OrbitPnt;
class ParticleEffect;
class Path;

// Where and how an object of one type id is made: the box, the anchor of
// (x, y), the detail and the render layer the caller passed.
struct Placement {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    void* detail = nullptr;
    int layer = 0;
};

// The record a level background (id 16) is made from; the loader builds it.
struct BackgroundRecord {
    uint8_t repeatU = 0;
    uint8_t repeatV = 0;
    float width = 0.0f;
    float height = 0.0f;
    const char* texture = nullptr;
};

// One row of the type table: which class an id makes and where the factory
// keeps it. A row without a maker has no class (yet): create gives null.
struct TypeRow {
    enum class Home { None, Live, Buttons, Effects, Backgrounds };
    enum class Cull { Box, AlwaysDrawn, SquareBox };
    using Maker = Object* (*)(const Placement& p);
    // The companion object made with the main one (id 5: the Key's Bobber),
    // and how the two are joined.
    using Attach = void (*)(Object* main, Object* companion);
    // A menu button's game state (the state in which it is shown).
    using StateOf = int (*)(const Object& button);

    int id = -1;
    Maker make = nullptr;
    Home home = Home::None;
    float width = 0.0f;
    float height = 0.0f;
    int layer = 6;
    bool callerLayer = false; // the layer passed to create instead (id 14)
    Maker makeCompanion = nullptr;
    float companionDx = 0.0f;
    float companionDy = 0.0f;
    float companionWidth = 0.0f;
    float companionHeight = 0.0f;
    Attach attach = nullptr;
    StateOf stateOf = nullptr;
};

// The single owner of every game object: makes objects by type id, keeps
// them in containers by kind, deletes them one frame after they are
// scheduled, and each frame updates them and fills the render list with the
// ones in view.
class ObjectFactory final {
  public:
    static constexpr int kCellSize = 512;
    static constexpr int kTypeCount = ObjectType::Count;
    static constexpr int kViewHalfWidth = 512;
    static constexpr int kViewHalfHeight = 384;

    ObjectFactory();
    ~ObjectFactory();
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;

    // The game's type table, one row per id 0..24.
    static const std::vector<TypeRow>& typeTable();
    // Replaces one id's row in this factory only (tests stand in classes).
    void setRow(const TypeRow& row);
    const TypeRow* row(int id) const;

    Object* create(int id, float x, float y, void* detail = nullptr, int layer = 0);
    void scheduleDestroy(Object* object);
    void destroyAllLive();

    void setLevelSize(int width, int height);
    void addTile(Object* tile);
    void clearTiles();
    void destroyEffects();
    void destroyBackgrounds();
    void destroyButtons();
    // A path of one waypoint (a copy of `first`), kept until destroyPaths.
    Path* createPath(const OrbitPnt& first);
    void destroyPaths();
    size_t pathCount() const { return paths_.size(); }

    void update();
    void drawFrontEffects();
    void drawBackEffects();

    // What the factory holds, for the front end, the runner and tests.
    std::vector<Object*> liveObjects() const;
    std::map<int, int> liveCountsByType() const;
    bool isLive(const Object* object) const;
    const std::vector<ParticleEffect*>& frontEffects() const { return frontEffects_; }
    const std::vector<ParticleEffect*>& backEffects() const { return backEffects_; }
    const std::vector<Object*>& backgrounds() const { return backgrounds_; }
    const std::vector<Object*>& menuButtons() const { return menuButtons_; }
    size_t pendingDestroyCount() const { return killList_.size(); }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int gridWidth() const { return gridWidth_; }
    int gridHeight() const { return gridHeight_; }
    size_t cellCount() const { return grid_.size(); }
    const std::vector<Object*>& cell(int column, int row) const;
    // The cell (column, row) a point falls in, kept inside the grid.
    void cellOf(float x, float y, int& column, int& row) const;

  private:
    // A live object with what the culling needs to know of it.
    struct Live {
        Object* object;
        int layer;
        TypeRow::Cull cull;
    };

    Object* make(const TypeRow& row, const Placement& p);
    Object* createPair(const TypeRow& row, const Placement& p);
    void fitBackground(BackgroundRecord& record) const;
    void file(const TypeRow& row, Object* object, const Placement& p, float flagX, float flagY);
    void flushKillList();
    bool release(Object* object);
    void findVisibleCells(float cx, float cy);
    void addLiveToRenderList(float cx, float cy, bool paused);
    static bool inView(float left, float bottom, float width, float height, float vl, float vb);

    std::vector<Object*> killList_;
    std::vector<Object*> backgrounds_;
    std::vector<std::vector<Object*>*> grid_;
    std::vector<int> visibleCells_;
    std::vector<Live> live_;
    std::vector<Object*> menuButtons_;
    std::vector<ParticleEffect*> frontEffects_;
    std::vector<ParticleEffect*> backEffects_;
    std::vector<std::unique_ptr<Path>> paths_;
    std::vector<TypeRow> table_;
    int cellSize_ = kCellSize;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    int columns_ = 2;
    int rows_ = 2;
    // The level's size in pixels as the loader gave it; 0 before any level.
    int levelWidth_ = 0;
    int levelHeight_ = 0;
};

extern ObjectFactory* g_objectFactory;

// Makes the factory unless one exists.
void CreateObjectFactory();
// Deletes the factory with everything it owns.
void DestroyObjectFactory();
