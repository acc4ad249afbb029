/*
 * Draws the props with the real renderer on an offscreen device and checks that they change the
 * picture near their own positions. One picture is taken before the props are placed; then they
 * are made, some frames run and a second is taken. shows() compares the two around an object's
 * centre. The second picture is also saved as a PNG file.
 */
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_Bobber.h"
#include "_GameObjects/obj_ChaseBoss.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_GoalChest.h"
#include "_GameObjects/obj_GuideBubble.h"
#include "_GameObjects/obj_Key.h"
#include "_GameObjects/obj_Manatee.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_GameObjects/obj_Vent.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "platform/plt_RenderDevice.h"
#include "tests/props/props_World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The props drawn by the real renderer on the software device: each one must
// change the picture around where it stands. The picture is kept in the
// temporary folder for a person to look at.
class PropsPicture : public PropsWorld {
  protected:
    // The base set-up hands renderDevice to the platform services and creates the graphics, so the
    // device has to exist first. The base holds just a raw pointer; offscreen keeps ownership.
    void SetUp() override {
        std::string error;
        offscreen = plt::createOffscreenRenderDevice(error);
        ASSERT_TRUE(offscreen) << error;
        renderDevice = offscreen.get();
        PropsWorld::SetUp();
    }
    // The graphics go first, while the device they draw on still exists.
    void TearDown() override {
        PropsWorld::TearDown();
        offscreen.reset();
    }
    // Taking a picture also moves the world on by one frame.
    std::vector<uint8_t> picture() {
        frame();
        g_graphics->render();
        std::vector<uint8_t> rgba;
        std::string error;
        EXPECT_TRUE(offscreen->readPixels(rgba, error)) << error;
        return rgba;
    }
    // Whether any pixel within `reach` of the object's centre changed.
    bool shows(const Object* o, const std::vector<uint8_t>& before,
               const std::vector<uint8_t>& after, int reach) const {
        const Camera& cam = *g_graphics->getCamera();
        // The camera's position is the middle of the 1024 by 768 picture, and rows count downwards
        // while y grows upwards. With the camera at (2000, 2000), an object at (2180, 1880) gives
        // sx 692 and sy 504.
        const int sx = static_cast<int>(o->getX() - cam.getX()) + 512;
        const int sy = 384 - static_cast<int>(o->getY() - cam.getY());
        // Steps of 2 in both directions look at about a quarter of the pixels in the square.
        for (int dy = -reach; dy <= reach; dy += 2) {
            for (int dx = -reach; dx <= reach; dx += 2) {
                const int px = sx + dx;
                const int py = sy + dy;
                if (px < 0 || px >= 1024 || py < 0 || py >= 768) continue;
                const size_t i = (static_cast<size_t>(py) * 1024 + static_cast<size_t>(px)) * 4;
                // Compares red, green and blue; the fourth byte, alpha, is left out.
                for (size_t c = 0; c < 3; ++c)
                    if (before.size() > i + c && before[i + c] != after[i + c]) return true;
            }
        }
        return false;
    }
    std::unique_ptr<plt::RenderDevice> offscreen;
};

Object* make(int type, float x, float y, void* detail = nullptr) {
    return g_objectFactory->create(type, x, y, detail);
}

TEST_F(PropsPicture, EveryPropShowsWhereItStands) {
    // Done before the first picture, as moving the arm tips between the two would change pixels by
    // itself.
    tipsHome();
    const std::vector<uint8_t> empty = picture();
    ASSERT_EQ(empty.size(), 1024u * 768u * 4u);

    // Around the hero at (2000, 2000); the view spans x 1488..2512, y 1616..2384.
    Object* door = make(Door::kType, 1530, 2330);
    auto* key = static_cast<Key*>(make(Key::kType, 1680, 2330));
    Object* chest = make(GoalChest::kType, 2180, 1880);
    VentRecord up{0, 220.0f, 320.0f, 0};
    auto* ventUp = static_cast<Vent*>(make(Vent::kType, 1900, 1680, &up));
    VentRecord left{3, 160.0f, 300.0f, 1};
    auto* ventLeft = static_cast<Vent*>(make(Vent::kType, 2470, 2250, &left));
    Object* manatee = make(Manatee::kType, 1620, 2080);
    Object* boss = make(ChaseBoss::kType, 2060, 2390);
    auto* bubble = static_cast<GuideBubble*>(make(GuideBubble::kType, 0, 0));
    Manatee* guide = bubble->getManatee();
    // Body and home are moved together, or the idle manatee would swim about a point elsewhere.
    guide->setX(1780.0f);
    guide->setY(1760.0f);
    guide->getHome().setPosition(1780.0f, 1760.0f);
    ASSERT_TRUE(door && key && chest && ventUp && ventLeft && manatee && boss && guide);

    frames(30);
    const std::vector<uint8_t> full = picture();
    const char* dir = std::getenv("TMPDIR");
    const std::filesystem::path shot =
        std::filesystem::path(dir ? dir : "/tmp") / "gloamby-props-scene.png";
    std::string error;
    EXPECT_TRUE(offscreen->saveScreenshot(shot.string(), error)) << error;
    std::printf("picture of the props: %s\n", shot.string().c_str());

    struct Shown {
        const char* what;
        const Object* object;
        // Small for small props, so that a neighbour's change is less likely to be taken for the
        // prop's own.
        int reach;
    };
    const Shown all[] = {
        {"door", door, 20},
        {"key", key, 12},
        {"bobber", key->getBobber(), 12},
        {"chest", chest, 40},
        {"bobbing tank", ventUp->getTank(), 12},
        {"still tank", ventLeft->getTank(), 12},
        {"manatee", manatee, 40},
        {"chase boss", boss, 60},
        {"guide's manatee", guide, 40},
        {"guide's bubble", bubble, 40},
    };
    for (const Shown& s : all) {
        ASSERT_NE(s.object, nullptr) << s.what;
        EXPECT_TRUE(shows(s.object, empty, full, s.reach)) << s.what << " does not show";
    }
}

} // namespace
