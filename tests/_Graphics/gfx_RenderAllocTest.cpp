// Counts the C++ allocations of this test program (it links the counting
// operator new) to show that a steady render pass makes none, however many
// sprites it draws.
#include "_Graphics/gfx_Graphics.h"

#include "platform/plt_RenderDevice.h"
#include "tests/_Graphics/gfx_TestScripts.h"
#include "tests/_Graphics/gfx_TestSprite.h"
#include "tests/support/support_AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(RenderAllocTest, ASteadyFrameAllocatesNothingWhateverItDraws) {
    std::string error;
    auto device = plt::createOffscreenRenderDevice(error);
    ASSERT_TRUE(device) << error;
    Graphics g(device.get());
    ASSERT_TRUE(g.initDevice());
    ASSERT_TRUE(g.loadTexture("Quad", kQuadrantsPng));
    ASSERT_TRUE(g.loadTexture("Halves", kHalvesPng));
    g.createCamera(512, 384, -1, 0);
    std::vector<std::unique_ptr<TestSprite>> sprites;
    for (int i = 0; i < 200; ++i) {
        const bool block = i % 10 == 0;
        sprites.push_back(std::make_unique<TestSprite>(
            static_cast<float>(i * 37 % 1024), static_cast<float>(i * 53 % 768), block ? 300 : 40,
            block ? 70 : 30, block ? 18 : 5, static_cast<float>(i * 7), (i % 4) * 0.5f,
            i % 3 ? "Quad" : "Halves"));
        g.addToRenderList(sprites.back().get(), i % 70 - 5);
    }
    g.sortRenderList();
    const WorldVertex mesh[3] = {{500, 380, 0}, {520, 380, 0}, {510, 400, 0}};
    g.setHook(Graphics::Hook::Hero, [&] { g.drawWorldTriangles(g.findTexture("Quad"), mesh, 3); });
    for (bool drawing : {true, false}) {
        device->setDrawingEnabled(drawing);
        g.render(); // storage grows to its steady size here
        const long before = allocationCount();
        for (int frame = 0; frame < 5; ++frame) g.render();
        EXPECT_EQ(allocationCount() - before, 0) << (drawing ? "drawing" : "not drawing");
    }
}

} // namespace
