/*
 * Runs the renderer against a recording device and checks the calls and vertices that arrive
 * there. Objects enter a render list with a layer; render() walks that list, runs the hooks
 * between entries and sends the visible quads to the device. Later tests cover clipping, texture
 * loading through scripts, and the creation and removal of the global graphics object. The render
 * list holds plain pointers, so the tests own the sprites and must empty the list before they draw
 * again after destroying them.
 */
#include "_Graphics/gfx_Graphics.h"

#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_LuaScript.h"
#include "platform/plt_RecordingRenderDevice.h"
#include "platform/plt_Services.h"
#include "tests/_Graphics/gfx_TestScripts.h"
#include "tests/_Graphics/gfx_TestSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Rec = plt::RecordingRenderDevice;

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.initDevice());
        ASSERT_TRUE(g.loadTexture("Quad", kQuadrantsPng));
        // With this camera a world point (x, y) at depth 0 lands on pixel (x, 768 - y), which the
        // expected positions below rely on.
        g.createCamera(512, 384, -1, 0);
    }
    // Hooks note how many draw calls the device had seen when they ran.
    void recordHooks(bool withHero = true) {
        // The inner lambda copies only the pointer `what`, so names must outlive the hooks, as
        // string literals do. The draw count is read when the hook runs: "back@1" means one draw
        // came before it.
        auto note = [this](const char* what) {
            return [this, what] {
                log.push_back(std::string(what) + "@" + std::to_string(device.draws().size()));
            };
        };
        g.setHook(Graphics::Hook::BackEffects, note("back"));
        if (withHero) g.setHook(Graphics::Hook::Hero, note("hero"));
        g.setHook(Graphics::Hook::Texts, note("texts"));
        g.setHook(Graphics::Hook::FrontEffects, note("front"));
    }
    // The returned reference stays valid when the vector grows, because the vector moves its
    // unique_ptrs and not the sprites themselves.
    TestSprite& sprite(int layer) {
        sprites.push_back(std::make_unique<TestSprite>(512, 384, 10, 10));
        g.addToRenderList(sprites.back().get(), layer);
        return *sprites.back();
    }

    // Declared before g, so the device is built first and destroyed after the Graphics that uses
    // it.
    Rec device;
    Graphics g{&device};
    std::vector<std::unique_ptr<TestSprite>> sprites;
    std::vector<std::string> log;
};

TEST_F(GraphicsTest, HooksRunAtTheirThresholdsOnceAFrameInTheOrder2_20_50_30) {
    struct Case {
        std::vector<int> layers;
        std::vector<std::string> expected;
    };
    // An entry sets off a hook when its layer is strictly above the threshold, so layer 2 does not
    // start the back effects. In 1, 3, 21, 31, 51, 65 the back effects run before 3, the hero
    // before 21, the front effects before 31 and the texts before 51. When the list ends too early
    // the hero still runs, after the last entry, while the other hooks are left out for that
    // frame.
    const Case cases[] = {
        {{}, {"hero@0"}},
        {{-1, 4}, {"back@1", "hero@2"}},
        {{-1, -1, 2}, {"hero@3"}},
        // The first entry above 50 is also the first above 20: hero, texts and
        // front effects all come before it.
        {{60}, {"back@0", "hero@0", "texts@0", "front@0"}},
        {{1, 3, 21, 31, 51, 65}, {"back@1", "hero@2", "front@3", "texts@4"}},
        {{25, 35}, {"back@0", "hero@0", "front@1"}},
        {{6, 15, 19}, {"back@0", "hero@3"}},
    };
    for (const Case& c : cases) {
        sprites.clear();
        // The list still points at the sprites just destroyed, so it has to be emptied before the
        // next render.
        g.clearRenderList();
        log.clear();
        device.reset();
        recordHooks();
        for (int layer : c.layers) sprite(layer);
        g.render();
        EXPECT_EQ(log, c.expected) << "layers of case " << (&c - cases);
        EXPECT_EQ(device.draws().size(), c.layers.size());
    }
}

TEST_F(GraphicsTest, AFrameClearsToTheGameBlueAndEndsWithPresent) {
    sprite(4);
    g.render();
    const auto& calls = device.calls();
    // Stops the test here if a call is missing, since front() and back() need a filled list; a
    // clear, one draw and a present make three.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().type, Rec::CallType::Clear);
    EXPECT_EQ(calls.front().r, 0x29);
    EXPECT_EQ(calls.front().g, 0x57);
    EXPECT_EQ(calls.front().b, 0xF9);
    EXPECT_EQ(calls.back().type, Rec::CallType::Present);
}

TEST_F(GraphicsTest, WithoutAPlayerNoHeroIsDrawnAndHooksStillRun) {
    recordHooks(false);
    sprite(-1);
    sprite(55);
    g.render();
    // Layer 55 is above both 50 and 30, so texts and front effects run just before it, after the
    // single draw of layer -1.
    EXPECT_EQ(log, (std::vector<std::string>{"back@1", "texts@1", "front@1"}));
}

TEST_F(GraphicsTest, HooksRunAgainOnTheNextFrame) {
    recordHooks();
    sprite(30);
    g.render();
    g.render();
    // The device is not reset between the frames, so the second frame starts its count at the one
    // draw left from the first.
    EXPECT_EQ(log, (std::vector<std::string>{"back@0", "hero@0", "back@1", "hero@1"}));
}

TEST_F(GraphicsTest, RemovingAnObjectListedTwiceRemovesBothEntries) {
    TestSprite& a = sprite(4);
    sprite(6);
    // The same object now stands at layers 4 and 40. Removal goes by the object and ignores the
    // layer, so one call must take out both.
    g.addToRenderList(&a, 40);
    g.addToRenderList(nullptr, 3);
    // Two entries for `a` and one for layer 6; adding the null pointer left no entry.
    ASSERT_EQ(g.renderList().size(), 3u);
    g.removeFromRenderList(&a);
    ASSERT_EQ(g.renderList().size(), 1u);
    EXPECT_EQ(g.renderList()[0].layer, 6);
    g.removeFromRenderList(nullptr);
    EXPECT_EQ(g.renderList().size(), 1u);
}

TEST_F(GraphicsTest, SortingOrdersByLayerAndKeepsEqualLayersInInsertionOrder) {
    TestSprite& a = sprite(6);
    TestSprite& b = sprite(-1);
    TestSprite& c = sprite(6);
    TestSprite& d = sprite(4);
    g.sortRenderList();
    std::vector<Object*> order;
    for (const RenderEntry& e : g.renderList()) order.push_back(e.object);
    // `a` and `c` share layer 6 and must stay in the order they were added, because that order
    // decides which is painted on top.
    EXPECT_EQ(order, (std::vector<Object*>{&b, &d, &a, &c}));
}

TEST_F(GraphicsTest, AnOwnImageQuadWithoutImageIsSkippedAndTheNextEntryKeepsItsTexture) {
    std::string error;
    auto own = device.loadImage(kSolidPng, error);
    ASSERT_TRUE(own) << error;
    OwnImageQuad empty(512, 384, 10, 10);
    OwnImageQuad withImage(512, 384, 10, 10);
    withImage.image = own.get();
    TestSprite& after = sprite(20);
    // sprite(20) has already put `after` in the list. Emptying it lets the three entries go in
    // with the imageless quad between the two that draw.
    g.clearRenderList();
    g.addToRenderList(&withImage, 19);
    g.addToRenderList(&empty, 19);
    g.addToRenderList(&after, 20);
    g.render();
    const auto draws = device.draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->texture, own.get());
    // The skipped quad must not leave the own image of the entry before it in use for this sprite.
    EXPECT_EQ(draws[1]->texture, g.findTexture("Quad"));
}

TEST_F(GraphicsTest, AHiddenObjectIsNotDrawn) {
    sprite(35).visible = false;
    sprite(35);
    g.render();
    EXPECT_EQ(device.draws().size(), 1u);
}

TEST_F(GraphicsTest, AnUnknownTextureNameIsSkippedAndReportedOnce) {
    // Built by hand because the sprite() helper has no parameter for a texture name.
    sprites.push_back(std::make_unique<TestSprite>(512, 384, 10, 10, 5, 0.0f, 0.0f, "Nowhere"));
    g.addToRenderList(sprites.back().get(), 6);
    sprite(7);
    ::testing::internal::CaptureStderr();
    g.render();
    g.render();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(device.draws().size(), 2u) << "only the known sprite, once per frame";
    size_t mentions = 0;
    // Searching on from at + 1 finds further mentions too. One mention after two frames shows that
    // the report is not repeated per frame.
    for (size_t at = err.find("Nowhere"); at != std::string::npos; at = err.find("Nowhere", at + 1))
        ++mentions;
    EXPECT_EQ(mentions, 1u) << err;
}

// Corner positions of one drawn quad, in screen pixels.
struct Box {
    float left, right, top, bottom;
};
Box boxOf(const Rec::Call& c) {
    // The limits start inside out, so the first vertex replaces all four. A call without vertices
    // would return them unchanged.
    Box b{1e9f, -1e9f, 1e9f, -1e9f};
    for (const plt::Vertex& v : c.vertices) {
        b.left = std::min(b.left, v.x);
        b.right = std::max(b.right, v.x);
        b.top = std::min(b.top, v.y);
        b.bottom = std::max(b.bottom, v.y);
    }
    return b;
}

TEST_F(GraphicsTest, ASpriteCoversItsSizeInPixelsAtItsFlooredPosition) {
    // Both coordinates are rounded down, to 522 and 404, so neither .7 nor .9 moves the sprite to
    // the next pixel.
    sprites.push_back(std::make_unique<TestSprite>(522.7f, 404.9f, 100, 50));
    g.addToRenderList(sprites.back().get(), 6);
    g.render();
    const auto draws = device.draws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0]->vertices.size(), 6u);
    const Box b = boxOf(*draws[0]);
    // Centre (522, 404): 10 right and 20 up of the screen centre.
    EXPECT_NEAR(b.left, 472.0f, 0.01f);
    EXPECT_NEAR(b.right, 572.0f, 0.01f);
    // World y grows upward and screen y downward: the centre is at 384 - 20 = 364, and half the
    // height of 50 puts the edges at 339 and 389.
    EXPECT_NEAR(b.top, 384.0f - 45.0f, 0.01f);
    EXPECT_NEAR(b.bottom, 384.0f - (-5.0f), 0.01f);
    for (const plt::Vertex& v : draws[0]->vertices) {
        // The top edge of the quad shows the top of the image (v = 0).
        EXPECT_EQ(v.v, v.y < 370.0f ? 0.0f : 1.0f);
        // 520 lies between the left edge 472 and the right edge 572, so it tells the two sides
        // apart, as 370 does for top and bottom.
        EXPECT_EQ(v.u, v.x < 520.0f ? 0.0f : 1.0f);
    }
}

TEST_F(GraphicsTest, OnlySpritesWithSomethingOnScreenReachTheDevice) {
    struct Case {
        float x, y;
        bool drawn;
    };
    // 100 x 100 sprites; the screen shows x 0..1024 and y 0..768.
    const Case cases[] = {{-51, 384, false}, {-49, 384, true},  {1075, 384, false},
                          {1073, 384, true}, {512, -51, false}, {512, 819, false},
                          {512, 816, true},  {512, 384, true}};
    // Half a sprite is 50 units: at x = -51 its right edge is at -1 and nothing shows, at -49 it
    // reaches 1. On the other side, 1075 starts at 1025 and 1073 at 1023. In y, 819 begins at 769,
    // just past the top, and 816 at 766.
    for (const Case& c : cases) {
        device.reset();
        TestSprite s(c.x, c.y, 100, 100);
        g.clearRenderList();
        // The list keeps the address of a sprite that lives for one pass of the loop, which is why
        // it is cleared before each new one is added.
        g.addToRenderList(&s, 6);
        g.render();
        EXPECT_EQ(device.draws().size(), c.drawn ? 1u : 0u) << c.x << "," << c.y;
    }
}

TEST_F(GraphicsTest, AFlippedSpriteSwapsLeftAndRightTextureCoordinates) {
    sprite(6).flip();
    g.render();
    const auto draws = device.draws();
    ASSERT_EQ(draws.size(), 1u);
    for (const plt::Vertex& v : draws[0]->vertices) EXPECT_EQ(v.u, v.x < 512.0f ? 1.0f : 0.0f);
}

TEST_F(GraphicsTest, ABlockRepeatsItsTextureEvery64UnitsInPiecesWithinZeroToOne) {
    struct Case {
        float w, h;
        size_t across, down;
    };
    // The piece counts are w / 64 and h / 64 rounded up: 160 x 96 gives 2.5 and 1.5, so 3 across
    // and 2 down. A piece at the edge is narrower or lower and shows only part of the texture.
    const Case cases[] = {{128, 64, 2, 1}, {64, 64, 1, 1}, {160, 96, 3, 2}, {32, 200, 1, 4}};
    for (const Case& c : cases) {
        sprites.clear();
        g.clearRenderList();
        device.reset();
        sprites.push_back(std::make_unique<TestSprite>(512, 384, c.w, c.h, 18));
        g.addToRenderList(sprites.back().get(), 6);
        g.render();
        const auto draws = device.draws();
        ASSERT_EQ(draws.size(), 1u);
        // All pieces go out in one draw call, with two triangles, or six vertices, per piece.
        EXPECT_EQ(draws[0]->vertices.size(), 6 * c.across * c.down) << c.w << " x " << c.h;
        float uSum = 0.0f;
        for (size_t q = 0; q < draws[0]->vertices.size(); q += 6) {
            // Starting at the opposite ends of 0..1 lets the six corners of this piece set its own
            // range.
            float umin = 1, umax = 0;
            for (size_t k = q; k < q + 6; ++k) {
                const plt::Vertex& v = draws[0]->vertices[k];
                EXPECT_GE(v.u, 0.0f);
                EXPECT_LE(v.u, 1.0f);
                EXPECT_GE(v.v, 0.0f);
                EXPECT_LE(v.v, 1.0f);
                umin = std::min(umin, v.u);
                umax = std::max(umax, v.u);
            }
            // For 160 x 96 a row of pieces adds 1 + 1 + 0.5 = 2.5, and two rows give 5. Stretching
            // the last piece to a full texture would give 6.
            uSum += umax - umin;
        }
        // Texture widths of all pieces add up to w / 64 per row of pieces.
        EXPECT_NEAR(uSum, c.w / 64.0f * static_cast<float>(c.down), 1e-4f) << c.w << " x " << c.h;
        const Box b = boxOf(*draws[0]);
        EXPECT_NEAR(b.right - b.left, c.w, 0.01f);
        EXPECT_NEAR(b.bottom - b.top, c.h, 0.01f);
    }
}

TEST_F(GraphicsTest, ASpriteAcrossTheNearPlaneIsCutThere) {
    // Turned about z only, a sprite is flat in depth; world triangles are not.
    const WorldVertex tri[3] = {{500, 384, -0.5f, 0, 0}, {520, 384, 0.5f, 1, 0}, {510, 400, 0.5f, 0, 1}};
    // No render() runs in this test, so the camera's transforms are applied by hand before
    // triangles are drawn.
    g.setCameraTransforms();
    g.drawWorldTriangles(nullptr, tri, 3);
    const auto draws = device.draws();
    ASSERT_EQ(draws.size(), 1u);
    for (const plt::Vertex& v : draws[0]->vertices) {
        // Uncut, the corner behind the near plane would land at x = 488.
        EXPECT_GE(v.x, 505.0f - 0.01f);
        EXPECT_TRUE(std::isfinite(v.y));
    }
    // With all three corners in front of the near plane nothing remains, and no empty draw may
    // reach the device.
    const WorldVertex behind[3] = {{500, 384, -0.5f}, {520, 384, -0.5f}, {510, 400, -0.5f}};
    device.reset();
    g.drawWorldTriangles(nullptr, behind, 3);
    EXPECT_TRUE(device.draws().empty());
}

TEST_F(GraphicsTest, ScreenQuadsArePlacedInPixelsFromTheTopLeft) {
    // The arguments are x, y, width and height, so the right edge is 10 + 30 and the bottom 20 +
    // 40.
    g.drawScreenQuad(nullptr, 10, 20, 30, 40);
    const auto draws = device.draws();
    ASSERT_EQ(draws.size(), 1u);
    const Box b = boxOf(*draws[0]);
    EXPECT_NEAR(b.left, 10.0f, 1e-3f);
    EXPECT_NEAR(b.right, 40.0f, 1e-3f);
    EXPECT_NEAR(b.top, 20.0f, 1e-3f);
    EXPECT_NEAR(b.bottom, 60.0f, 1e-3f);
}

TEST_F(GraphicsTest, RegistryKeepsTheFirstImageOfANameAndTellsCaseApart) {
    // A new Graphics is used because the fixture's own already holds "Quad", which would upset the
    // count and the first-image rule.
    Graphics r(&device);
    ASSERT_TRUE(r.initDevice());
    ASSERT_TRUE(r.loadTextures(kFixtureRules, kSolidPng));
    auto source = [&](const char* name) {
        // The cast holds because the textures of `r` were made by the recording device, whose
        // textures remember their source path.
        auto* t = static_cast<const Rec::RecordedTexture*>(r.findTexture(name));
        return t ? t->source() : std::string("<none>");
    };
    EXPECT_EQ(source("Quad"), kQuadrantsPng);
    EXPECT_EQ(source("quad"), kHalvesPng);
    EXPECT_EQ(source("Table"), kSolidPng) << "the __object form reaches the same object";
    EXPECT_EQ(source("Missing"), "<none>");
    EXPECT_EQ(source("green"), kSolidPng);
    EXPECT_EQ(source("QUAD"), "<none>");
    // Quad, quad, Table and green; the failed "Missing" adds no entry.
    EXPECT_EQ(r.textureCount(), 4u);
}

TEST_F(GraphicsTest, TextureScriptResultsDecideSuccessAndGreen) {
    struct Case {
        const char* body;
        bool ok;
        size_t textures;
    };
    // Only a true result counts as success, and only then is the second argument loaded as
    // "green", which is the single texture of the first case. The last case returns false after
    // loading 'A': that texture stays, so the count is 1 without "green".
    const Case cases[] = {
        {"function LoadTextures() return true end", true, 1},
        {"function LoadTextures() return nil end", false, 0},
        {"function LoadTextures() return false end", false, 0},
        {"function LoadTextures() end", false, 0},
        {"function LoadTextures() GameTable.LoadTexture(GFX, 'A', 'tests/_Graphics/fixtures/"
         "solid.png') return false end",
         false, 1},
    };
    for (const Case& c : cases) {
        Graphics r(&device);
        ASSERT_TRUE(r.initDevice());
        const std::string path = writeScript("result", c.body);
        EXPECT_EQ(r.loadTextures(path, kSolidPng), c.ok) << c.body;
        EXPECT_EQ(r.textureCount(), c.textures) << c.body;
        EXPECT_EQ(r.findTexture("green") != nullptr, c.ok) << c.body;
    }
}

TEST(GraphicsWithoutDeviceTest, RefusesToStartAndDrawsNothing) {
    Graphics g(nullptr);
    EXPECT_FALSE(g.initDevice());
    EXPECT_FALSE(g.loadTexture("Quad", kQuadrantsPng));
    EXPECT_EQ(g.loadImage(kQuadrantsPng), nullptr);
    const uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_EQ(g.createTexture(1, 1, pixel), nullptr);
    bool heroRan = false;
    // With a device, even an empty list runs the hero hook, so this flag shows whether a frame was
    // started at all.
    g.setHook(Graphics::Hook::Hero, [&] { heroRan = true; });
    g.render();
    g.drawSprite(nullptr, Sprite{});
    g.drawScreenQuad(nullptr, 0, 0, 1, 1);
    EXPECT_FALSE(heroRan) << "no frame is drawn without a device";
}

class CreateGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The services are shared by the whole program, so the former device is kept and put back
        // for later tests.
        saved_ = plt::services().render;
        plt::services().render = &device;
    }
    void TearDown() override {
        // Also runs after a failed assertion, so no global object stays behind holding this
        // fixture's device. It goes before the device pointer is restored.
        DestroyGraphics();
        plt::services().render = saved_;
    }
    Rec device;
    plt::RenderDevice* saved_ = nullptr;
};

TEST_F(CreateGraphicsTest, MakesTheGlobalWithItsCameraAndReplacesAnOldOne) {
    ASSERT_TRUE(CreateGraphics(kFixtureTextures));
    ASSERT_NE(g_graphics, nullptr);
    Camera* cam = g_graphics->getCamera();
    ASSERT_NE(cam, nullptr);
    // The starting view is 200 units right of the camera used above and shows x from 200 to 1224
    // at depth 0.
    EXPECT_EQ(cam->getX(), 712.0f);
    EXPECT_EQ(cam->getY(), 384.0f);
    EXPECT_EQ(cam->getEyeZ(), -1.0f);
    EXPECT_EQ(cam->getTargetZ(), 0.0f);
    EXPECT_EQ(cam->getId(), 1);
    EXPECT_NE(g_graphics->findTexture("Shark"), nullptr);
    ASSERT_TRUE(CreateGraphics(kFixtureTextures));
    // Camera numbers are counted per Graphics object; a reused one would have returned 2.
    EXPECT_EQ(g_graphics->getCamera()->getId(), 1) << "a fresh object, not a second camera";
    DestroyGraphics();
    EXPECT_EQ(g_graphics, nullptr);
    // Destroying twice is allowed: the second call finds the global already null.
    DestroyGraphics();
    RenderFrame(); // no graphics: nothing happens
    EXPECT_TRUE(device.draws().empty());
}

TEST_F(CreateGraphicsTest, FailsWithoutADeviceOrWhenTheScriptSaysNo) {
    const std::string no = writeScript("says_no", "function LoadTextures() return nil end");
    EXPECT_FALSE(CreateGraphics(no));
    EXPECT_EQ(g_graphics, nullptr);
    // The fixture script succeeds with a device, so the missing device alone makes this call fail.
    plt::services().render = nullptr;
    EXPECT_FALSE(CreateGraphics(kFixtureTextures));
    EXPECT_EQ(g_graphics, nullptr);
}

TEST_F(CreateGraphicsTest, AScriptErrorLeavesNoGraphicsBehind) {
    // A working object comes first, to show that a failed replacement removes it as well and does
    // not fall back to it.
    ASSERT_TRUE(CreateGraphics(kFixtureTextures));
    try {
        CreateGraphics("tests/_Graphics/fixtures/no_such_script.lua");
        // FAIL returns from the test and throws nothing, so the handler below cannot hide it.
        FAIL() << "a missing script must raise the script exception";
    } catch (const ScriptError& e) {
        // A missing file shows up as the load function not being found. The message holds just
        // that condition, and the path is read from script().
        EXPECT_STREQ(e.what(), "m_functionObj.IsFunction()");
        EXPECT_NE(e.script().find("no_such_script.lua"), std::string::npos);
    }
    EXPECT_EQ(g_graphics, nullptr);
}

} // namespace
