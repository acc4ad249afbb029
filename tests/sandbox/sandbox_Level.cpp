#include "tests/sandbox/sandbox_Level.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Input/inp_Input.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"

#include "platform/plt_RenderDevice.h"

#include <cstdint>
#include <memory>

namespace {

constexpr int kPlayingState = 8;
constexpr int kHeroSkin = 11;
constexpr float kWallDrawWidth = 4.0f;

// A line's front is where perpendicular(b - a) points: walking the room
// clockwise (y up) puts every front inside it; walking a block
// counter-clockwise puts its fronts outside.
const std::vector<Vector2D> kRoom = {{SandboxLevel::kRight, SandboxLevel::kFloor},
                                     {SandboxLevel::kLeft, SandboxLevel::kFloor},
                                     {SandboxLevel::kLeft, SandboxLevel::kCeiling},
                                     {SandboxLevel::kRight, SandboxLevel::kCeiling}};
const std::vector<Vector2D> kLedge = {{SandboxLevel::kLedgeLeft, SandboxLevel::kLedgeBottom},
                                      {SandboxLevel::kRight, SandboxLevel::kLedgeBottom},
                                      {SandboxLevel::kRight, SandboxLevel::kLedgeTop},
                                      {SandboxLevel::kLedgeLeft, SandboxLevel::kLedgeTop}};

// The walls in one flat sandy colour, made once for the run.
const plt::Texture* wallTexture() {
    static std::unique_ptr<plt::Texture> texture;
    if (!texture) {
        const uint8_t sand[4] = {0xE8, 0xD2, 0x9A, 0xFF};
        texture = g_graphics->createTexture(1, 1, sand);
    }
    return texture.get();
}

void drawWalls(const SandboxLevel& level) {
    const plt::Texture* wall = wallTexture();
    for (const Line& line : level.lines()) {
        const Vector2D a = line.getA()->getPosition();
        const Vector2D b = line.getB()->getPosition();
        Sprite s;
        s.x = (a.getX() + b.getX()) * 0.5f;
        s.y = (a.getY() + b.getY()) * 0.5f;
        const Vector2D d = b.subtract(a);
        s.width = d.getX() != 0.0f ? (d.getX() < 0 ? -d.getX() : d.getX()) + kWallDrawWidth : kWallDrawWidth;
        s.height = d.getY() != 0.0f ? (d.getY() < 0 ? -d.getY() : d.getY()) + kWallDrawWidth : kWallDrawWidth;
        g_graphics->drawSprite(wall, s);
    }
}

} // namespace

SandboxLevel::SandboxLevel() {
    // Reserve first: the lines point at the points.
    points_.reserve(kRoom.size() + kLedge.size());
    lines_.reserve(kRoom.size() + kLedge.size());
    addLoop(kRoom);
    addLoop(kLedge);
    for (Line& l : lines_) table_.push_back(&l);
}

void SandboxLevel::addLoop(const std::vector<Vector2D>& corners) {
    const size_t first = points_.size();
    for (const Vector2D& c : corners) points_.emplace_back(c.getX(), c.getY(), 1.0f);
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        Line& line = lines_.emplace_back(&points_[first + i], &points_[first + (i + 1) % n]);
        line.setOwner(Line::kOwnerStatic);
        line.setKind(Line::kKindLevel);
    }
}

Line** SandboxLevel::getLines(int& count) {
    count = static_cast<int>(table_.size());
    return table_.data();
}

void StartSandbox() {
    static std::unique_ptr<SandboxLevel> room;
    static Physics ownWorld;
    if (!g_physics) g_physics = &ownWorld;
    g_physics->clearBodies();
    // Whatever the opening screen made goes (before the health meter is made).
    if (g_objectFactory) {
        g_objectFactory->destroyAllLive();
        g_objectFactory->destroyBackgrounds();
    }
    room = std::make_unique<SandboxLevel>();
    CreatePlayer(SandboxLevel::kHeroStartX, SandboxLevel::kHeroStartY, kHeroSkin);
    g_physics->setGravity(Vector2D(0.0f, -0.016f));
    g_physics->addBody(room.get());
    StarFish& body = g_player->body();
    g_physics->addBody(&body);
    for (int i = 0; i < StarFish::kArms; ++i) g_physics->addBody(&body.arm(i));
    g_physics->setFocus(body.centrePoint(), 800.0f, 40);
    g_physics->rebuildActiveLines(true);
    if (g_graphics) {
        // The room has no tiles: its walls are drawn under the hero.
        g_graphics->setHook(Graphics::Hook::Hero, [] {
            if (!g_player) return;
            drawWalls(*room);
            g_player->draw();
        });
    }
    // The cursor starts on the hero, so that nothing steers until a script says so.
    if (g_input) g_input->setMousePosition(SandboxLevel::kHeroStartX, SandboxLevel::kHeroStartY);
    // Straight into play: there is no level to load for the front end.
    if (g_menus) g_menus->GameState = kPlayingState;
}
