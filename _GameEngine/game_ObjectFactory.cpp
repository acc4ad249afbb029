#include "_GameEngine/game_ObjectFactory.h"

#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Block.h"
#include "_GameObjects/obj_Blowfish.h"
#include "_GameObjects/obj_Bobber.h"
#include "_GameObjects/obj_ChaseBoss.h"
#include "_GameObjects/obj_Cursor.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_Eel.h"
#include "_GameObjects/obj_GoalChest.h"
#include "_GameObjects/obj_GuideBubble.h"
#include "_GameObjects/obj_HealthMeter.h"
#include "_GameObjects/obj_Jellyfish.h"
#include "_GameObjects/obj_Key.h"
#include "_GameObjects/obj_Manatee.h"
#include "_GameObjects/obj_MenuButton.h"
#include "_GameObjects/obj_Mine.h"
#include "_GameObjects/obj_Object.h"
#include "_GameObjects/obj_Path.h"
#include "_GameObjects/obj_Shark.h"
#include "_GameObjects/obj_TutorialProp.h"
#include "_GameObjects/obj_TxtSign.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_GameObjects/obj_Vent.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_ParticleEffect.h"
#include "_Graphics/gfx_TextEngine.h"
#include "_Physics/phy_Vector2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_set>

ObjectFactory* g_objectFactory = nullptr;

namespace {

using Home = TypeRow::Home;

constexpr int kLayerBackground = -1;
constexpr int kLayerTile = 4;
constexpr int kLayerButton = 60;
constexpr float kBlockSide = 64.0f;
constexpr float kViewWidth = 1024.0f;
constexpr float kViewHeight = 768.0f;
// A stream's test box reaches this far past its emitter in the direction it blows.
constexpr float kStreamReach = 250.0f;

const char* const kAirTank = "_Assets/_art/art_airTank.png";
const char* const kAirTank2 = "_Assets/_art/art_airTank2.png";
const char* const kSunkenShip = "_Assets/_art/ship_sunken.png";

TypeRow row(int id, TypeRow::Maker make, Home home, float w, float h, int layer) {
    TypeRow r;
    r.id = id;
    r.make = make;
    r.home = home;
    r.width = w;
    r.height = h;
    r.layer = layer;
    return r;
}

Object* makeEffect(const Placement&) {
    return new ParticleEffect();
}

// detail: the bubble's file name under "_Assets/_art/".
Object* makeSign(const Placement& p) {
    if (!p.detail) return nullptr;
    return new TxtSign(p.x, p.y, static_cast<const char*>(p.detail));
}

// detail: the image path; the quad takes the image's size and keeps the layer.
Object* makeQuad(const Placement& p) {
    if (!p.detail) return nullptr;
    return new TxtredQuad(static_cast<const char*>(p.detail), p.x, p.y, 0.0f, 0.0f, 0.0f, 0.0f,
                          p.layer);
}

// detail: the background record, its size already fitted to the level.
Object* makeBackground(const Placement& p) {
    return new TxtredQuad(*static_cast<const BackgroundRecord*>(p.detail), p.x, p.y);
}

Object* makeHealthMeter(const Placement& p) {
    return new HealthMeter(p.x, p.y, p.width, p.height);
}

Object* makeTutorialProp(const Placement& p) {
    return new TutorialProp(p.x, p.y, p.width, p.height);
}
Object* makeButton(const Placement& p) {
    return new MenuButton(p.x, p.y);
}
Object* makeCursor(const Placement& p) {
    return new Cursor(p.x, p.y);
}
int buttonState(const Object& b) {
    return static_cast<const MenuButton&>(b).screen();
}

Object* makeDoor(const Placement& p) {
    return new Door(p.x, p.y, p.width, p.height);
}
Object* makeKey(const Placement& p) {
    return new Key(p.x, p.y, 0, p.width, p.height);
}
Object* makeBobber(const Placement& p) {
    return new Bobber(p.x, p.y, p.width, p.height);
}
void attachBobber(Object* key, Object* bobber) {
    static_cast<Key*>(key)->setBobber(static_cast<Bobber*>(bobber));
}
Object* makeManatee(const Placement& p) {
    return new Manatee(p.x, p.y, nullptr, p.width, p.height, 0.0f);
}
Object* makeChaseBoss(const Placement& p) {
    return new ChaseBoss(p.x, p.y, nullptr, p.width, p.height, 0.0f);
}
// detail: the vent record; (x, y) is the nozzle.
Object* makeVent(const Placement& p) {
    if (!p.detail) return nullptr;
    const VentRecord& r = *static_cast<const VentRecord*>(p.detail);
    return new Vent(p.x, p.y, r.direction, r.width, r.length, r.tankKind);
}
Object* makeGuideBubble(const Placement& p) {
    return new GuideBubble(p.x, p.y, p.width, p.height);
}
Object* makeGoalChest(const Placement& p) {
    return new GoalChest(p.x, p.y, p.width, p.height, 0.0f);
}

Object* makeBlowfish(const Placement& p) {
    return new Blowfish(p.x, p.y, p.width, p.height, 0.0f);
}
Object* makeEel(const Placement& p) {
    return new Eel(p.x, p.y, p.width, p.height, 0.0f);
}
Object* makeJellyfish(const Placement& p) {
    return new Jellyfish(p.x, p.y, p.width, p.height, 0.0f);
}
Object* makeMine(const Placement& p) {
    return new Mine(p.x, p.y, p.width, p.height, 0.0f);
}
Object* makeShark(const Placement& p) {
    return new Shark(p.x, p.y, p.width, p.height, 0.0f);
}
// The size is the detail's (or 64 x 64), already put into the placement.
Object* makeBlock(const Placement& p) {
    return new Block(p.x, p.y, p.width, p.height, 0.0f);
}

// The type table, one row per id. A row without a maker makes nothing: ids
// 1 and 10 have no class, tiles (9) are made by the level loader and
// bobbers (20) only with their key.
std::vector<TypeRow> buildTypeTable() {
    std::vector<TypeRow> t = {
        // id, maker, container, box (width, height), render layer
        row(ObjectType::Blowfish, &makeBlowfish, Home::Live, 200, 200, 6),  // Blowfish (x, y, w, h, 0)
        row(1, nullptr, Home::None, 0, 0, 6),            // nothing
        row(ObjectType::Door, &makeDoor, Home::Live, 104, 196, 3),      // Door
        row(ObjectType::Eel, &makeEel, Home::Live, 300, 75, 6),        // Eel (x, y, w, h, 0)
        row(ObjectType::Jellyfish, &makeJellyfish, Home::Live, 150, 150, 6), // Jellyfish (x, y, w, h, 0)
        row(ObjectType::Key, &makeKey, Home::Live, 50, 50, 6),         // Key (0, x, y, w, h) with its Bobber
        row(ObjectType::Manatee, &makeManatee, Home::Live, 250, 200, 15),  // Manatee (0, x, y, w, h, 0)
        row(ObjectType::Mine, &makeMine, Home::Live, 350, 350, 6),      // Mine (x, y, w, h, 0)
        row(ObjectType::Shark, &makeShark, Home::Live, 250, 150, 6),     // Shark (x, y, w, h, 0)
        row(ObjectType::Tile, nullptr, Home::None, 65, 65, 4),          // Tile: the loader files it (addTile)
        row(10, nullptr, Home::None, 0, 0, 6),           // nothing
        row(ObjectType::Button, &makeButton, Home::Buttons, 0, 0, 60),   // MenuButton, centred
        row(ObjectType::Cursor, &makeCursor, Home::Live, 0, 0, 65),      // Cursor, centred
        row(ObjectType::Sign, &makeSign, Home::Live, 0, 0, 6),         // TxtSign (detail: bubble file name)
        row(ObjectType::Quad, &makeQuad, Home::Live, 0, 0, 0),         // TxtredQuad (detail: texture path)
        row(ObjectType::Effect, &makeEffect, Home::Effects, 0, 0, 0),    // ParticleEffect
        row(ObjectType::Background, &makeBackground, Home::Backgrounds, 0, 0, -1), // TxtredQuad at depth 1
        row(ObjectType::ChaseBoss, &makeChaseBoss, Home::Live, 500, 500, 6),      // ChaseBoss (0, x, y, w, h, 0)
        row(ObjectType::Block, &makeBlock, Home::Live, 64, 64, 6),          // Block (detail: Vector2D size or null)
        row(ObjectType::Vent, &makeVent, Home::Live, 0, 0, 6),             // Vent (detail: vent record)
        row(ObjectType::Bobber, nullptr, Home::None, 52, 41, 6),             // Bobber: only with a Key (id 5)
        row(ObjectType::HealthMeter, &makeHealthMeter, Home::Live, 125, 110, 40), // HealthMeter, centred
        row(ObjectType::Guide, &makeGuideBubble, Home::Live, 1024, 1024, 35), // GuideBubble, centred
        row(ObjectType::TutorialProp, &makeTutorialProp, Home::Live, 125, 120, 6),   // TutorialProp, centred
        row(ObjectType::GoalChest, &makeGoalChest, Home::Live, 305, 200, 4),      // GoalChest (x, y, w, h, 0)
    };
    t[ObjectType::Button].stateOf = &buttonState;
    t[ObjectType::Quad].callerLayer = true; // the quad's own layer, given to create
    // Id 5 brings a Bobber 28 left of and 19 above the Key, joined to it by
    // Key::setBobber.
    t[ObjectType::Key].companionDx = -28.0f;
    t[ObjectType::Key].companionDy = 19.0f;
    t[ObjectType::Key].companionWidth = 52.0f;
    t[ObjectType::Key].companionHeight = 41.0f;
    t[5].makeCompanion = &makeBobber;
    t[5].attach = &attachBobber;
    return t;
}

bool sameText(const void* detail, const char* text) {
    return detail && std::strcmp(static_cast<const char*>(detail), text) == 0;
}

// A type-14 quad is culled by its box, except the sunken ship (always sent
// to the renderer) and the air tanks (whose box height is their width).
TypeRow::Cull cullFor(int id, const void* detail) {
    if (id != ObjectType::Quad) return TypeRow::Cull::Box;
    if (sameText(detail, kSunkenShip)) return TypeRow::Cull::AlwaysDrawn;
    if (sameText(detail, kAirTank) || sameText(detail, kAirTank2)) return TypeRow::Cull::SquareBox;
    return TypeRow::Cull::Box;
}

void addToRenderList(Object* object, int layer) {
    if (g_graphics) g_graphics->addToRenderList(object, layer);
}

// Drops every render entry of the given objects in one pass over the list.
void dropFromRenderList(const std::unordered_set<const Object*>& gone) {
    if (!g_graphics || gone.empty()) return;
    std::vector<RenderEntry> kept;
    kept.reserve(g_graphics->renderList().size());
    for (const RenderEntry& e : g_graphics->renderList())
        if (!gone.contains(e.object)) kept.push_back(e);
    g_graphics->clearRenderList();
    for (const RenderEntry& e : kept)
        g_graphics->addToRenderList(e.object, e.layer);
}

void destroyed(Object* object) {
    if (g_textEngine) g_textEngine->objectDestroyed(object);
    delete object;
}

int cellIndex(float v, int cellSize) {
    // truncate((v + cellSize - 1) / cellSize - 1): a centre at 512 is still in cell 0.
    const float c = static_cast<float>(cellSize);
    return static_cast<int>((v + c - 1.0f) / c - 1.0f);
}

} // namespace

const std::vector<TypeRow>& ObjectFactory::typeTable() {
    static const std::vector<TypeRow> table = buildTypeTable();
    return table;
}

ObjectFactory::ObjectFactory() : table_(typeTable()) {}

void ObjectFactory::setRow(const TypeRow& r) {
    assert(r.id >= 0 && r.id < kTypeCount && "type id outside the table");
    if (r.id >= 0 && r.id < kTypeCount) table_[static_cast<size_t>(r.id)] = r;
}

const TypeRow* ObjectFactory::row(int id) const {
    if (id < 0 || id >= kTypeCount) return nullptr;
    return &table_[static_cast<size_t>(id)];
}

Object* ObjectFactory::create(int id, float x, float y, void* detail, int layer) {
    const TypeRow* r = row(id);
    if (!r || !r->make || r->home == Home::None) return nullptr;
    // An effect's x and y choose its list; any other pair has no list to draw it.
    if (id == ObjectType::Effect && !((x == 1.0f && y == 0.0f) || (x == 0.0f && y == 1.0f)))
        return nullptr;
    Placement p{x, y, r->width, r->height, detail, layer};
    if (id == ObjectType::Block && detail) {
        const Vector2D& size = *static_cast<const Vector2D*>(detail);
        p.width = size.getX();
        p.height = size.getY();
    } else if (id == ObjectType::Block) {
        p.width = p.height = kBlockSide;
    }
    if (id == ObjectType::Background) {
        if (!detail) return nullptr; // nothing to make it from
        auto& record = *static_cast<BackgroundRecord*>(detail);
        fitBackground(record);
        p.width = record.width;
        p.height = record.height;
    }
    if (r->makeCompanion) return createPair(*r, p);
    Object* object = make(*r, p);
    if (object) file(*r, object, p, x, y);
    return object;
}

Object* ObjectFactory::make(const TypeRow& r, const Placement& p) {
    try {
        return r.make(p);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The main object and its companion; the companion is filed first. Without
// the companion (out of memory) the main object stands alone.
Object* ObjectFactory::createPair(const TypeRow& r, const Placement& p) {
    Object* main = make(r, p);
    if (!main) return nullptr;
    Placement cp{p.x + r.companionDx,
                 p.y + r.companionDy,
                 r.companionWidth,
                 r.companionHeight,
                 nullptr,
                 p.layer};
    Object* companion = nullptr;
    try {
        companion = r.makeCompanion(cp);
    } catch (const std::bad_alloc&) {
        companion = nullptr;
    }
    if (companion) {
        if (r.attach) r.attach(main, companion);
        live_.push_back({companion, r.layer, TypeRow::Cull::Box});
    }
    live_.push_back({main, r.layer, TypeRow::Cull::Box});
    return main;
}

// A background at depth 1 with no size of its own covers the whole level
// as the camera sees it: at depth 1 with the eye at c < 0 a span shrinks by
// -c / (1 - c), so height = 2 (1 - c) (-(H / 2) / c) and width keeps W : H.
void ObjectFactory::fitBackground(BackgroundRecord& record) const {
    if (levelWidth_ <= 0 || levelHeight_ <= 0) return;
    if (record.width != 0.0f || record.height != 0.0f) return;
    const float c =
        g_graphics && g_graphics->getCamera() ? g_graphics->getCamera()->getEyeZ() : -1.0f;
    const float w = static_cast<float>(levelWidth_);
    const float h = static_cast<float>(levelHeight_);
    record.height = 2.0f * (1.0f - c) * (-(h * 0.5f) / c);
    record.width = record.height * w / h;
}

void ObjectFactory::file(const TypeRow& r, Object* object, const Placement& p, float flagX,
                         float flagY) {
    switch (r.home) {
    case Home::Buttons:
        menuButtons_.push_back(object);
        break;
    case Home::Backgrounds:
        backgrounds_.push_back(object);
        break;
    case Home::Effects: {
        auto* effect = static_cast<ParticleEffect*>(object);
        if (flagX == 1.0f && flagY == 0.0f)
            frontEffects_.push_back(effect);
        else
            backEffects_.push_back(effect);
        break;
    }
    case Home::Live: {
        const int layer = r.callerLayer ? p.layer : r.layer;
        live_.push_back({object, layer, cullFor(r.id, p.detail)});
        break;
    }
    case Home::None:
        assert(false && "a row without a home makes nothing");
        break;
    }
}

void ObjectFactory::scheduleDestroy(Object* object) {
    if (object) killList_.push_back(object);
}

void ObjectFactory::destroyAllLive() {
    // Whatever was scheduled is either live (and is scheduled again below,
    // which the flush ignores) or kept elsewhere, and stays scheduled.
    for (const Live& l : live_)
        killList_.push_back(l.object);
    if (g_textEngine) g_textEngine->recreateTitleBackground();
}

// Deletes each scheduled object once, in the order scheduled. An object that
// is not the factory's is left alone.
void ObjectFactory::flushKillList() {
    if (killList_.empty()) return;
    std::vector<Object*> list;
    list.swap(killList_);
    std::unordered_set<const Object*> doomed(list.begin(), list.end());
    std::unordered_set<const Object*> wasLive;
    std::erase_if(live_, [&](const Live& l) {
        if (!doomed.contains(l.object)) return false;
        wasLive.insert(l.object);
        return true;
    });
    dropFromRenderList(doomed);
    for (Object* o : list) {
        if (!doomed.erase(o)) continue; // scheduled more than once
        if (!wasLive.contains(o) && !release(o)) {
            std::fprintf(stderr, "an object the factory does not own was scheduled; kept\n");
            continue;
        }
        destroyed(o);
    }
}

// Takes an object out of whichever other container holds it.
bool ObjectFactory::release(Object* object) {
    auto take = [object](auto& v) {
        auto it = std::find(v.begin(), v.end(), object);
        if (it == v.end()) return false;
        v.erase(it);
        return true;
    };
    if (take(menuButtons_) || take(backgrounds_)) return true;
    for (auto* list : {&frontEffects_, &backEffects_}) {
        auto it = std::find(list->begin(), list->end(), object);
        if (it != list->end()) {
            list->erase(it);
            return true;
        }
    }
    for (std::vector<Object*>* c : grid_)
        if (take(*c)) return true;
    return false;
}

void ObjectFactory::setLevelSize(int width, int height) {
    assert(width >= 0 && height >= 0 && "negative level size");
    // A grid left from the last level would shift every index: start afresh.
    if (!grid_.empty()) clearTiles();
    gridWidth_ = cellSize_ * ((cellSize_ + width - 1) / cellSize_);
    gridHeight_ = cellSize_ * ((cellSize_ + height - 1) / cellSize_);
    columns_ = gridWidth_ / cellSize_;
    rows_ = gridHeight_ / cellSize_;
    levelWidth_ = width;
    levelHeight_ = height;
    for (int i = 0; i < columns_ * rows_; ++i)
        grid_.push_back(new std::vector<Object*>());
}

void ObjectFactory::cellOf(float x, float y, int& column, int& row) const {
    column = std::clamp(cellIndex(x, cellSize_), 0, std::max(columns_ - 1, 0));
    row = std::clamp(cellIndex(y, cellSize_), 0, std::max(rows_ - 1, 0));
}

// A tile whose centre lies outside the grid goes into the nearest cell.
void ObjectFactory::addTile(Object* tile) {
    if (!tile) return;
    assert(std::isfinite(tile->getX()) && std::isfinite(tile->getY()) &&
           "tile centre is not a finite number");
    if (grid_.empty())
        for (int i = 0; i < columns_ * rows_; ++i)
            grid_.push_back(new std::vector<Object*>());
    int column = 0;
    int row = 0;
    cellOf(tile->getX(), tile->getY(), column, row);
    grid_[static_cast<size_t>(row * columns_ + column)]->push_back(tile);
}

const std::vector<Object*>& ObjectFactory::cell(int column, int row) const {
    static const std::vector<Object*> none;
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return none;
    const size_t i = static_cast<size_t>(row * columns_ + column);
    return i < grid_.size() ? *grid_[i] : none;
}

// The tiles leave the render list too: a render pass may come before the
// next update rebuilds it.
void ObjectFactory::clearTiles() {
    std::unordered_set<const Object*> gone;
    for (std::vector<Object*>* c : grid_) {
        for (Object* t : *c)
            gone.insert(t);
    }
    dropFromRenderList(gone);
    for (std::vector<Object*>* c : grid_) {
        for (Object* t : *c)
            destroyed(t);
        delete c;
    }
    grid_.clear();
    visibleCells_.clear();
    columns_ = rows_ = 2;
    gridWidth_ = gridHeight_ = 0;
}

void ObjectFactory::destroyEffects() {
    for (ParticleEffect* e : frontEffects_)
        destroyed(e);
    for (ParticleEffect* e : backEffects_)
        destroyed(e);
    frontEffects_.clear();
    backEffects_.clear();
}

void ObjectFactory::destroyBackgrounds() {
    dropFromRenderList({backgrounds_.begin(), backgrounds_.end()});
    for (Object* b : backgrounds_)
        destroyed(b);
    backgrounds_.clear();
}

Path* ObjectFactory::createPath(const OrbitPnt& first) {
    paths_.push_back(std::make_unique<Path>(first));
    return paths_.back().get();
}

void ObjectFactory::destroyPaths() {
    paths_.clear();
}

void ObjectFactory::destroyButtons() {
    dropFromRenderList({menuButtons_.begin(), menuButtons_.end()});
    for (Object* b : menuButtons_)
        destroyed(b);
    menuButtons_.clear();
}

// The cells of the 5 x 5 block around the camera's cell that overlap the view.
void ObjectFactory::findVisibleCells(float cx, float cy) {
    visibleCells_.clear();
    const int left = static_cast<int>(cx) - kViewHalfWidth;
    const int right = static_cast<int>(cx) + kViewHalfWidth;
    const int top = static_cast<int>(cy) + kViewHalfHeight;
    const int bottom = static_cast<int>(cy) - kViewHalfHeight;
    const int camColumn = columns_ == 2 ? 0 : cellIndex(cx, cellSize_);
    const int camRow = rows_ == 2 ? 0 : cellIndex(cy, cellSize_);
    const int c0 = std::max(camColumn - 2, 0);
    const int c1 = std::min(camColumn + 3, columns_);
    const int r0 = std::max(camRow - 2, 0);
    const int r1 = std::min(camRow + 3, rows_);
    for (int row = r0; row < r1; ++row) {
        for (int column = c0; column < c1; ++column) {
            const int cellLeft = column * cellSize_;
            const int cellBottom = row * cellSize_;
            if (cellLeft + cellSize_ < left || cellLeft > right || cellBottom > top ||
                cellBottom + cellSize_ < bottom)
                continue;
            const int index = row * columns_ + column;
            if (index < static_cast<int>(grid_.size())) visibleCells_.push_back(index);
        }
    }
}

bool ObjectFactory::inView(float left, float bottom, float width, float height, float vl,
                           float vb) {
    // Touching edges count as in view.
    return !(left + width < vl || vl + kViewWidth < left || vb + kViewHeight < bottom ||
             bottom + height < vb);
}

void ObjectFactory::addLiveToRenderList(float cx, float cy, bool paused) {
    const float vl = cx - static_cast<float>(kViewHalfWidth);
    const float vb = cy - static_cast<float>(kViewHalfHeight);
    // By index: an update may create objects, which join the end of the list.
    for (size_t i = 0; i < live_.size(); ++i) {
        Object* o = live_[i].object;
        if (!paused) o->update();
        const Live l = live_[i];
        if (l.cull != TypeRow::Cull::AlwaysDrawn) {
            const float w = o->getWidth();
            const float h = l.cull == TypeRow::Cull::SquareBox ? w : o->getHeight();
            if (!inView(o->getX() - w / 2.0f, o->getY() - o->getHeight() / 2.0f, w, h, vl, vb))
                continue;
        }
        addToRenderList(o, l.layer);
    }
}

void ObjectFactory::update() {
    flushKillList();
    const Camera* cam = g_graphics ? g_graphics->getCamera() : nullptr;
    const float cx = cam ? cam->getX() : static_cast<float>(kViewHalfWidth);
    const float cy = cam ? cam->getY() : static_cast<float>(kViewHalfHeight);
    assert(std::isfinite(cx) && std::isfinite(cy) && "camera position is not finite");
    findVisibleCells(cx, cy);
    if (g_graphics) g_graphics->clearRenderList();
    for (auto it = backgrounds_.rbegin(); it != backgrounds_.rend(); ++it)
        addToRenderList(*it, kLayerBackground);
    for (size_t i = 0; i < backEffects_.size(); ++i)
        backEffects_[i]->update();
    const int state = CurrentGameState();
    if (state == 8 || state == 12)
        for (int index : visibleCells_)
            for (Object* t : *grid_[static_cast<size_t>(index)])
                addToRenderList(t, kLayerTile);
    visibleCells_.clear();
    addLiveToRenderList(cx, cy, state == 12);
    const TypeRow::StateOf stateOf = table_[ObjectType::Button].stateOf;
    if (stateOf)
        for (Object* b : menuButtons_)
            if (stateOf(*b) == state) addToRenderList(b, kLayerButton);
    for (size_t i = 0; i < frontEffects_.size(); ++i)
        frontEffects_[i]->update();
    if (g_graphics) g_graphics->sortRenderList();
}

void ObjectFactory::drawBackEffects() {
    for (ParticleEffect* e : backEffects_)
        e->draw();
}

// A stream is drawn only when the box from its emitter to 250 units past it,
// in the direction it blows, touches the view; other effects always are.
void ObjectFactory::drawFrontEffects() {
    const Camera* cam = g_graphics ? g_graphics->getCamera() : nullptr;
    const float vl = (cam ? cam->getX() : 512.0f) - static_cast<float>(kViewHalfWidth);
    const float vb = (cam ? cam->getY() : 384.0f) - static_cast<float>(kViewHalfHeight);
    const bool hero = ParticleEffect::heroExists();
    for (ParticleEffect* e : frontEffects_) {
        const ParticleConfig& c = e->config();
        if (hero && c.kind == 3) {
            float left = 0.0f, width = 0.0f, bottom = 0.0f, height = 0.0f;
            switch (c.subMode) {
            case 0:
                left = c.minX;
                width = c.maxX - c.minX;
                bottom = c.minY;
                height = c.maxY - c.minY + kStreamReach;
                break;
            case 1:
                left = c.minX;
                width = c.maxX - c.minX;
                bottom = c.maxY - kStreamReach;
                height = c.minY - (c.maxY - kStreamReach);
                break;
            case 2:
                left = c.minX;
                width = c.maxX - c.minX + kStreamReach;
                bottom = c.minY;
                height = c.maxY - c.minY;
                break;
            case 3:
                left = c.maxX - kStreamReach;
                width = c.minX - (c.maxX - kStreamReach);
                bottom = c.minY;
                height = c.maxY - c.minY;
                break;
            default:
                break;
            }
            if (left + width < vl || vl + kViewWidth < left || vb + kViewHeight < bottom ||
                vb > bottom + height)
                continue;
        }
        e->draw();
    }
}

std::vector<Object*> ObjectFactory::liveObjects() const {
    std::vector<Object*> out;
    out.reserve(live_.size());
    for (const Live& l : live_)
        out.push_back(l.object);
    return out;
}

std::map<int, int> ObjectFactory::liveCountsByType() const {
    std::map<int, int> counts;
    for (const Live& l : live_)
        ++counts[l.object->getType()];
    return counts;
}

bool ObjectFactory::isLive(const Object* object) const {
    return std::any_of(live_.begin(), live_.end(),
                       [object](const Live& l) { return l.object == object; });
}

ObjectFactory::~ObjectFactory() {
    clearTiles();
    for (const Live& l : live_)
        killList_.push_back(l.object);
    destroyEffects();
    destroyBackgrounds();
    destroyButtons();
    flushKillList();
    destroyPaths();
    killList_.clear();
}

void CreateObjectFactory() {
    if (g_objectFactory) return;
    g_objectFactory = new ObjectFactory();
    if (!g_graphics) return;
    g_graphics->setHook(Graphics::Hook::BackEffects, [] {
        if (g_objectFactory) g_objectFactory->drawBackEffects();
    });
    g_graphics->setHook(Graphics::Hook::FrontEffects, [] {
        if (g_objectFactory) g_objectFactory->drawFrontEffects();
    });
}

void DestroyObjectFactory() {
    if (!g_objectFactory) return;
    delete g_objectFactory;
    g_objectFactory = nullptr;
    if (g_graphics) {
        g_graphics->setHook(Graphics::Hook::BackEffects, nullptr);
        g_graphics->setHook(Graphics::Hook::FrontEffects, nullptr);
    }
}
