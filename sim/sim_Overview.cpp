#include "sim/sim_Overview.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_Object.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_TextEngine.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "platform/plt_RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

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

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// The level fills a w x h box in the middle of the screen; the rest is the
// clear colour, which the picture leaves out.
Picture cropToLevel(const std::vector<uint8_t>& screen, float w, float h) {
    constexpr int kW = plt::RenderDevice::kWidth;
    constexpr int kH = plt::RenderDevice::kHeight;
    Picture p;
    p.width = std::clamp(static_cast<int>(std::ceil(w)), 1, kW);
    p.height = std::clamp(static_cast<int>(std::ceil(h)), 1, kH);
    const int left = (kW - p.width) / 2;
    const int top = (kH - p.height) / 2;
    const size_t row = static_cast<size_t>(p.width) * 4;
    p.rgba.resize(row * static_cast<size_t>(p.height));
    for (int y = 0; y < p.height; ++y)
        std::copy_n(screen.begin() + ((static_cast<std::ptrdiff_t>(top + y) * kW + left) * 4),
                    row, p.rgba.begin() + static_cast<std::ptrdiff_t>(row) * y);
    return p;
}

bool savePng(const std::string& path, const Picture& p, std::string& error) {
    return plt::savePng(path, p.rgba.data(), p.width, p.height, error);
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
    // The level alone: the screen's texts (the clock, the best time) stay out.
    g_graphics->setHook(Graphics::Hook::Texts, nullptr);
    RenderFrame();
    if (g_textEngine) g_textEngine->registerHook();
    std::vector<uint8_t> screen;
    if (!render.readPixels(screen, error)) return false;
    return savePng(path, cropToLevel(screen, w / d, h / d), error);
}

} // namespace sim
