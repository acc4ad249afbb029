// Draws the hero among one of each creature and hazard on the software
// renderer and writes the picture: cr_hazard_showcase OUT.png [FRAMES]
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_PlayerProc.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Physics/phy_Vector2D.h"
#include "platform/plt_Clock.h"
#include "platform/plt_Paths.h"
#include "platform/plt_RenderDevice.h"
#include "platform/plt_Services.h"
#include "platform/plt_System.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Placed {
    int type;
    float x, y; // top-left corner of the factory's box
};

// Around a camera at (512, 384): the hero in the middle, the creatures round him.
const std::vector<Placed> kCast = {
    {8, 220.0f, 740.0f},  // shark, top left (swimming left)
    {3, 640.0f, 720.0f},  // eel, top right
    {0, 30.0f, 420.0f},   // blowfish, left
    {4, 820.0f, 520.0f},  // jellyfish, right
    {7, 560.0f, 400.0f},  // mine, lower right
    {18, 200.0f, 130.0f}, // urchin block, bottom
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [FRAMES]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const int frames = argc > 2 ? std::atoi(argv[2]) : 30;
    std::string error;
    if (!plt::initHeadless(error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    std::vector<std::string> tried;
    if (!plt::enterRuntimeRoot(tried)) return std::fprintf(stderr, "no _Assets/\n"), 1;
    plt::ManualClock clock;
    clock.advanceSeconds(100.0);
    std::unique_ptr<plt::RenderDevice> device = plt::createOffscreenRenderDevice(error);
    if (!device) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    plt::services().clock = &clock;
    plt::services().render = device.get();
    plt::services().headless = true;
    if (!CreateGraphics()) return std::fprintf(stderr, "no graphics\n"), 1;
    CreateObjectFactory();
    Menus::create();
    g_menus->GameState = 8;
    CreatePlayer(512.0f, 384.0f, 11);
    InstallPlayerHooks();
    g_graphics->setHook(Graphics::Hook::Hero, [] { g_player->draw(); });
    const Vector2D blockSize(192.0f, 64.0f);
    for (const Placed& p : kCast)
        g_objectFactory->create(p.type, p.x, p.y,
                                p.type == 18 ? const_cast<Vector2D*>(&blockSize) : nullptr);
    for (int i = 0; i < frames; ++i) {
        clock.advance(10'000);
        g_objectFactory->update();
    }
    g_graphics->getCamera()->setX(512.0f);
    g_graphics->getCamera()->setY(384.0f);
    g_graphics->render();
    const bool saved = device->saveScreenshot(out, error);
    if (!saved) std::fprintf(stderr, "%s\n", error.c_str());
    DestroyObjectFactory();
    DestroyPlayer();
    Menus::destroy();
    DestroyGraphics();
    plt::services() = plt::Services{};
    device.reset();
    plt::shutdownSystem();
    return saved ? 0 : 1;
}
