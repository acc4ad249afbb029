#pragma once
// What a built level holds, counted from the object factory's live list the
// way a reviewer would read the level's composition table.
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Object.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_GameObjects/obj_Vent.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_Physics/phy_Physics.h"
#include "tests/frontend/fe_Fixture.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace census {


// (direction, width, length, still tank) -> count
using VentKey = std::tuple<int, int, int, bool>;

struct Census {
    std::map<int, int> byType;
    std::map<VentKey, int> vents;
    std::map<std::pair<int, int>, int> blocks; // (width, height) -> count
    std::vector<TxtredQuad*> decorations;      // the plants, rocks and backdrops
};

inline bool isDecoration(const TxtredQuad& q) {
    const std::string& p = q.getTexturePath();
    return p.rfind("_Assets/_art/deco_", 0) == 0 || p == "_Assets/_art/ship_sunken.png";
}

inline Census take() {
    Census c;
    for (Object* o : g_objectFactory->liveObjects()) {
        const int type = o->getType();
        ++c.byType[type];
        if (type == ObjectType::Vent) {
            auto* v = static_cast<Vent*>(o);
            ++c.vents[{v->getDirection(), static_cast<int>(v->getWidth()),
                       static_cast<int>(v->getHeight()), v->hasStillTank()}];
        } else if (type == ObjectType::Block) {
            ++c.blocks[{static_cast<int>(o->getWidth()), static_cast<int>(o->getHeight())}];
        } else if (type == ObjectType::Quad) {
            auto* q = static_cast<TxtredQuad*>(o);
            if (isDecoration(*q)) c.decorations.push_back(q);
        }
    }
    return c;
}

inline int count(const std::map<int, int>& m, int key) {
    auto it = m.find(key);
    return it == m.end() ? 0 : it->second;
}

} // namespace census

// The game's front end with its own physics world, ready to start a level.
class LevelCensusTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        saved_ = g_physics;
        g_physics = &world;
    }
    void TearDown() override {
        FrontEndTest::TearDown();
        g_physics = saved_;
    }
    Physics world;
    Physics* saved_ = nullptr;
};
