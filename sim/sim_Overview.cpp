#include "sim/sim_Overview.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_Object.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "platform/plt_RenderDevice.h"

#include <algorithm>

namespace sim {

namespace {

// The level the front end's builder hook is asked for; the hook cannot carry
// it, being a plain function.
int g_requestedLevel = 0;

bool buildRequested(int) { return BuildLevel(g_requestedLevel); }

int layerOf(const Object& o) {
    if (o.getType() == TxtredQuad::kType) return static_cast<const TxtredQuad&>(o).getLayer();
    const TypeRow* row = g_objectFactory->row(o.getType());
    return row ? row->layer : 6;
}

// Everything the level holds, without the factory's culling to the view.
void fillRenderList() {
    g_graphics->clearRenderList();
    for (Object* o : g_objectFactory->liveObjects())
        if (o->isDrawn()) g_graphics->addToRenderList(o, layerOf(*o));
    for (int r = 0; r < g_objectFactory->rows(); ++r)
        for (int c = 0; c < g_objectFactory->columns(); ++c)
            for (Object* tile : g_objectFactory->cell(c, r)) g_graphics->addToRenderList(tile, 4);
    for (Object* b : g_objectFactory->backgrounds()) g_graphics->addToRenderList(b, -1);
    g_graphics->sortRenderList();
}

} // namespace

bool startLevel(int level) {
    if (!g_menus) return false;
    g_requestedLevel = level;
    Menus::setLevelBuilder(&buildRequested);
    g_menus->setState(Menus::kPlayState);
    Menus::setLevelBuilder(nullptr);
    return g_menus->GameState == Menus::kPlayState && g_level;
}

bool saveOverview(plt::RenderDevice& render, const std::string& path, std::string& error) {
    if (!g_level || !g_graphics || !g_objectFactory || !g_graphics->getCamera()) {
        error = "no level to draw";
        return false;
    }
    g_objectFactory->update(); // lets go of the loading picture
    const float w = static_cast<float>(g_level->getWidth());
    const float h = static_cast<float>(g_level->getHeight());
    // At eye depth -d the screen shows 1024 d x 768 d pixels of the play plane.
    const float d = std::clamp(std::max(w / 1024.0f, h / 768.0f) * 1.02f, 1.0f, 99.0f);
    Camera& camera = *g_graphics->getCamera();
    camera.set(w * 0.5f, h * 0.5f, -d, camera.getTargetZ());
    fillRenderList();
    render.setDrawingEnabled(true);
    RenderFrame();
    return render.saveScreenshot(path, error);
}

} // namespace sim
