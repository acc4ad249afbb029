/*
 * Checks how a camera's position and eye depth turn world points into screen pixels. The first two
 * tests read back the values a camera stores. The fixture moves the current camera, applies its
 * transforms and then projects points through worldToScreen, so the expected pixels depend on that
 * order.
 */
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "platform/plt_RecordingRenderDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(CameraTest, SetKeepsTheEyeBetweenMinus100AndMinus1) {
    struct Case {
        float eye;
        float stored;
    };
    // The stored eye is limited to -100..-1, with both ends allowed. NaN fails ordinary
    // comparisons, so it has its own case and must end at -1.
    const Case cases[] = {{-0.5f, -1.0f}, {-250.0f, -100.0f}, {-50.0f, -50.0f},
                          {-1.0f, -1.0f}, {-100.0f, -100.0f}, {3.0f, -1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), -1.0f}};
    for (const Case& c : cases) {
        Camera cam(0, 0, -1, 0, 1);
        cam.set(10.0f, 20.0f, c.eye, 0.5f);
        EXPECT_EQ(cam.getEyeZ(), c.stored) << "eye " << c.eye;
        EXPECT_EQ(cam.getX(), 10.0f);
        EXPECT_EQ(cam.getY(), 20.0f);
        EXPECT_EQ(cam.getTargetZ(), 0.5f);
    }
}

TEST(CameraTest, CreationKeepsAnyEyeAndNumbersCamerasFromOne) {
    plt::RecordingRenderDevice device;
    Graphics g(&device);
    // -0.5 and -250 would become -1 and -100 through set(); createCamera keeps them as given.
    Camera* a = g.createCamera(1, 2, -0.5f, 0);
    Camera* b = g.createCamera(3, 4, -250.0f, 0);
    EXPECT_EQ(a->getEyeZ(), -0.5f);
    EXPECT_EQ(b->getEyeZ(), -250.0f);
    EXPECT_EQ(a->getId(), 1);
    EXPECT_EQ(b->getId(), 2);
}

class ProjectionTest : public ::testing::Test {
protected:
    void look(float x, float y, float eye = -1.0f) {
        g.getCamera()->set(x, y, eye, 0.0f);
        g.setCameraTransforms();
    }
    void expectAt(float wx, float wy, float wz, float sx, float sy) {
        float px = 0, py = 0;
        // A failed ASSERT leaves only this helper, so the calling test goes on with its next
        // point.
        ASSERT_TRUE(g.worldToScreen(wx, wy, wz, px, py)) << wx << "," << wy << "," << wz;
        EXPECT_NEAR(px, sx, 0.01f) << "world " << wx << "," << wy << "," << wz;
        EXPECT_NEAR(py, sy, 0.01f) << "world " << wx << "," << wy << "," << wz;
    }
    // Members are built in this order: the camera needs g, and g needs the device.
    plt::RecordingRenderDevice device;
    Graphics g{&device};
    Camera* cam = g.createCamera(512, 384, -1, 0);
};

TEST_F(ProjectionTest, OneWorldUnitIsOnePixelAtDepthZero) {
    look(512, 384);
    // (0, 0) is the bottom-left corner, (1024, 768) the top-right one.
    expectAt(0, 0, 0, 0, 768);
    expectAt(1024, 768, 0, 1024, 0);
    const float offsets[][2] = {{0, 0}, {1, 0}, {0, 1}, {-300, 200}, {511, -383}};
    // Far from the origin only the offset counts: (-300, 200) lands at pixel (212, 184).
    look(-2000, 5000);
    for (const auto& o : offsets)
        expectAt(-2000 + o[0], 5000 + o[1], 0, 512 + o[0], 384 - o[1]);
}

TEST_F(ProjectionTest, DepthScalesByOneOverOnePlusDepth) {
    look(512, 384);
    for (float d : {0.5f, 1.0f, 3.0f, 9.0f, 50.0f}) {
        const float s = 1.0f / (1.0f + d);
        expectAt(512 + 200, 384 + 100, d, 512 + 200 * s, 384 - 100 * s);
    }
}

TEST_F(ProjectionTest, ADeepSpriteScrollsSlower) {
    float before = 0, after = 0, y = 0;
    look(512, 384);
    ASSERT_TRUE(g.worldToScreen(600, 384, 1.0f, before, y));
    look(612, 384); // the camera scrolls 100 units
    // At depth 1 offsets halve: 88 gives x = 556 before, -12 gives 506 after.
    ASSERT_TRUE(g.worldToScreen(600, 384, 1.0f, after, y));
    EXPECT_NEAR(before - after, 50.0f, 0.01f);
}

TEST_F(ProjectionTest, EyeTwiceAsFarDrawsAtHalfSize) {
    look(0, 0, -2.0f);
    expectAt(100, 100, 0, 512 + 50, 384 - 50);
}

TEST_F(ProjectionTest, GeometryOutsideNearAndFarPlanesIsClipped) {
    look(512, 384);
    struct Case {
        float z;
        bool visible;
    };
    // In float, 1 - 1e-8 rounds to 1 but 1 - 1e-6 does not. With the eye at -1, depth 99 is 100
    // units away from it.
    const Case cases[] = {{0.0f, true},   {-1e-8f, true},  {-1e-6f, false}, {-0.5f, false},
                          {-2.0f, false}, {98.9f, true},   {99.1f, false},  {500.0f, false}};
    for (const Case& c : cases) {
        float x = 0, y = 0;
        EXPECT_EQ(g.worldToScreen(512, 384, c.z, x, y), c.visible) << "depth " << c.z;
    }
}

} // namespace
