/*
 * Checks how lines of text are laid out, cut, kept as pictures and animated, and how the text
 * engine picks fonts, holds its list and runs the sliding song title. Drawing goes through
 * Graphics into a recording device, and the tests read vertices, colours and textures from the
 * recorded calls instead of pixels. Recorded calls pile up, so a test either resets the device or
 * counts on from earlier draws. TextTest supplies device, graphics and camera; TextEngineTest adds
 * a factory whose type 14 makes an inspectable Backdrop. The globals point at fixture members and
 * are cleared in TearDown.
 */
#include "_Graphics/gfx_Text.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_TextEngine.h"
#include "_Sound/snd_Music.h"
#include "platform/plt_RecordingRenderDevice.h"
#include "tests/_Sound/snd_FakeAudioDevice.h"
#include "tests/_Sound/snd_TempTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A relative path, so the tests must run from the directory that holds _Assets.
const char* const kFont = "_Assets/_font/font_zubfont.ttf";

// A screen rectangle a draw call covers.
struct Box {
    // Starts inside out, so the first vertex sets all four edges; a call without vertices leaves
    // left greater than right.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

Box boxOf(const plt::RecordingRenderDevice::Call& c) {
    Box b;
    for (const plt::Vertex& v : c.vertices) {
        b.left = std::min(b.left, v.x);
        b.right = std::max(b.right, v.x);
        b.top = std::min(b.top, v.y);
        b.bottom = std::max(b.bottom, v.y);
    }
    return b;
}

// The defaults span x = 100 to 100 + 400 = 500 with the centre at 300, which are the edges the
// alignment test expects.
TextParams params(const std::string& s, int align, int x = 100, int y = 50, int w = 400) {
    TextParams p;
    p.text = s;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = 60;
    p.align = align;
    p.face = "Comfortaa";
    p.fontHeight = -20;
    // Red is 0x10 and green 0xC0 here; the alignment test looks for both in the drawn vertices.
    p.colour = 0xFF10C020;
    return p;
}

// A textured quad stand-in (id 14) that remembers its texture path.
class Backdrop final : public Object {
  public:
    // The placement's detail is untyped and is read as a C string, so this works only for
    // placements that carry a non-null path. The std::string copy stays valid when the placement
    // is gone.
    explicit Backdrop(const Placement& p)
        : Object(p.x, p.y, 10.0f, 10.0f, 0.0f), path(static_cast<const char*>(p.detail)),
          layer(p.layer) {}
    int getType() const override { return 14; }
    std::string path;
    int layer;
};

Object* makeBackdrop(const Placement& p) {
    return new Backdrop(p);
}

class TextTest : public ::testing::Test {
  protected:
    // The device must be initialised before the camera is made, and g_graphics is set last, once
    // both steps are done.
    void SetUp() override {
        ASSERT_TRUE(g.initDevice());
        g.createCamera(512.0f, 384.0f, -1.0f, 0.0f);
        g_graphics = &g;
    }
    void TearDown() override { g_graphics = nullptr; }
    // Fails the test unless exactly one draw was recorded since the last reset; with none, at()
    // throws instead of reading past the end. The reference is to the device's own record, so it
    // must not be used after device.reset().
    const plt::RecordingRenderDevice::Call& onlyDraw() {
        const auto draws = device.draws();
        EXPECT_EQ(draws.size(), 1u);
        return *draws.at(0);
    }

    // Declared before g, which is given its address: the device is built first and destroyed last.
    plt::RecordingRenderDevice device;
    Graphics g{&device};
};

TEST_F(TextTest, AlignmentPlacesTheLineInsideItsRectangle) {
    Text left(params("Level 1", Text::kAlignLeft), kFont, 1.0f);
    left.render();
    const Box l = boxOf(onlyDraw());
    const float width = l.right - l.left;
    // Guards the later comparisons: an empty or one-pixel line would satisfy them without showing
    // real glyphs.
    ASSERT_GT(width, 20.0f);
    EXPECT_FLOAT_EQ(l.left, 100.0f);
    EXPECT_FLOAT_EQ(l.top, 50.0f);
    device.reset();

    Text right(params("Level 1", Text::kAlignRight), kFont, 1.0f);
    right.render();
    const Box r = boxOf(onlyDraw());
    EXPECT_FLOAT_EQ(r.right, 500.0f);
    EXPECT_FLOAT_EQ(r.right - r.left, width);
    device.reset();

    Text centred(params("Level 1", Text::kAlignCentre), kFont, 1.0f);
    centred.render();
    const Box c = boxOf(onlyDraw());
    // Half a pixel of tolerance allows for a centred line whose left edge is rounded to a whole
    // pixel.
    EXPECT_NEAR((c.left + c.right) / 2.0f, 300.0f, 0.5f);
    EXPECT_EQ(onlyDraw().vertices[0].r, 0x10); // the text's colour tints the white glyphs
    EXPECT_EQ(onlyDraw().vertices[0].g, 0xC0);
}

// Values outside the left, right and centre alignments are accepted by the constructor, but
// render() records nothing for them.
TEST_F(TextTest, AlignmentsPastCentredAreNotDrawn) {
    for (int align : {3, 4, -1}) {
        Text t(params("hidden", align), kFont, 1.0f);
        t.render();
    }
    EXPECT_TRUE(device.draws().empty());
}

// The rectangle is only 40 wide, so the quad must end at 100 + 40 = 140 however long the words
// are.
TEST_F(TextTest, ALineWiderThanItsRectangleIsCutToIt) {
    Text t(params("a rather long line of words", Text::kAlignRight, 100, 50, 40), kFont, 1.0f);
    t.render();
    const Box b = boxOf(onlyDraw());
    EXPECT_FLOAT_EQ(b.left, 100.0f);
    EXPECT_FLOAT_EQ(b.right, 140.0f);
    // The right end of the line shows: u runs up to 1 on the right.
    float maxU = 0.0f, minU = 1.0f;
    // The cut is made in texture coordinates, not by squeezing: right-aligned text loses its left
    // part, so u starts above 0 and still ends at 1.
    for (const plt::Vertex& v : onlyDraw().vertices) {
        maxU = std::max(maxU, v.u);
        minU = std::min(minU, v.u);
    }
    EXPECT_FLOAT_EQ(maxU, 1.0f);
    EXPECT_GT(minU, 0.0f);
}

// Draws are not reset here, so the list grows to two and then three entries and the textures of
// different frames can be compared.
TEST_F(TextTest, ThePictureIsKeptUntilTheStringChanges) {
    Text t(params("00:00", Text::kAlignLeft), kFont, 1.0f);
    t.render();
    t.setColour(0xFFFFFFFF);
    t.render();
    auto draws = device.draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->texture, draws[1]->texture);
    EXPECT_EQ(draws[1]->vertices[0].g, 0xFF); // a new colour needs no new picture
    // This is the right edge, not a width. Both lines start at x = 100, so comparing right edges
    // compares the widths. It is read before the next render adds to the record.
    const float oldWidth = boxOf(*draws[1]).right;
    t.setText("00:01 and more");
    t.render();
    draws = device.draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_GT(boxOf(*draws[2]).right, oldWidth);
}

// A missing font file is not fatal: the object is still built, hasFont() tells the caller, and
// render() quietly draws nothing.
TEST_F(TextTest, AFontThatCannotBeOpenedLeavesTheTextUndrawn) {
    Text t(params("nothing", Text::kAlignLeft), "_Assets/_font/no_such_font.ttf", 1.0f);
    EXPECT_FALSE(t.hasFont());
    t.render();
    EXPECT_TRUE(device.draws().empty());
}

// Walks the whole slide by counting animate() calls: 140 up from 800 to 660, 201 holding, then 140
// down to 800, which makes 481 in all. Each moving step is one pixel.
TEST_F(TextTest, ATitleRisesHoldsAndSinksHome) {
    TextParams p = params("Artist - Title", Text::kAlignCentre, 212, 800, 600);
    p.mode = Text::kModeTitle;
    Text t(p, kFont, 1.0f);
    ASSERT_FALSE(t.isDone());
    for (int i = 0; i < 140; ++i)
        t.animate();
    EXPECT_EQ(t.getTop(), 660.0f);
    EXPECT_EQ(t.top(), 660);
    EXPECT_EQ(t.bottom(), 710);
    for (int i = 0; i < 201; ++i)
        t.animate();
    EXPECT_EQ(t.getTop(), 660.0f);
    EXPECT_FALSE(t.isDone());
    // One step short of home, at 799, the title must not yet count as done; the 140th step down
    // both reaches 800 and finishes it.
    for (int i = 0; i < 139; ++i)
        t.animate();
    EXPECT_EQ(t.getTop(), 799.0f);
    EXPECT_FALSE(t.isDone());
    t.animate();
    EXPECT_EQ(t.getTop(), 800.0f);
    EXPECT_TRUE(t.isDone());
    // Further calls after the end must leave the title at home, since the caller may go on
    // animating it.
    t.animate();
    EXPECT_EQ(t.getTop(), 800.0f);
}

// The last constructor argument is the music volume. At 0 the title is born done, and a restart at
// 0 neither clears that nor lets animate() move it.
TEST_F(TextTest, AtMusicVolumeZeroATitleIsDoneAndDoesNotRestart) {
    TextParams p = params("Quiet - Song", Text::kAlignCentre, 212, 875, 600);
    p.mode = Text::kModeTitle;
    Text t(p, kFont, 0.0f);
    EXPECT_TRUE(t.isDone());
    t.restart(875.0f, 0.0f);
    t.animate();
    EXPECT_TRUE(t.isDone());
    EXPECT_EQ(t.getTop(), 875.0f);
    // Just audible: a restart starts the slide.
    t.restart(875.0f, 0.05f);
    EXPECT_FALSE(t.isDone());
    t.animate();
    EXPECT_EQ(t.getTop(), 874.0f);
}

class TextEngineTest : public TextTest {
  protected:
    // Copies the real row for type 14 and replaces only its maker, so the other settings of the
    // type stay those of the game. The base SetUp runs first because the engine needs g_graphics.
    void SetUp() override {
        TextTest::SetUp();
        TypeRow quad = ObjectFactory::typeTable()[14];
        quad.make = &makeBackdrop;
        factory.setRow(quad);
        g_objectFactory = &factory;
    }
    void TearDown() override {
        g_objectFactory = nullptr;
        TextTest::TearDown();
    }
    // The rectangle runs from 212 to 812, so its centre is 512, the camera's x. Its top, 875, is
    // the home position that the title slides from and returns to.
    static TextParams title(const std::string& s) {
        TextParams p = params(s, Text::kAlignCentre, 212, 875, 600);
        p.mode = Text::kModeTitle;
        return p;
    }

    ObjectFactory factory;
};

// Family names match without regard to case, and an unknown or empty name falls back to the
// default font. A file that cannot be opened is refused with false.
TEST_F(TextEngineTest, FacesResolveToTheRegisteredFileOfThatFamily) {
    TextEngine engine;
    EXPECT_EQ(g_textEngine, &engine);
    EXPECT_EQ(engine.fontFileFor("DSEG14 Classic"), TextEngine::kDigitsFont);
    EXPECT_EQ(engine.fontFileFor("dseg14 classic"), TextEngine::kDigitsFont);
    EXPECT_EQ(engine.fontFileFor("Comfortaa"), TextEngine::kDefaultFont);
    EXPECT_EQ(engine.fontFileFor("Zave Vivu"), TextEngine::kDefaultFont);
    EXPECT_EQ(engine.fontFileFor(""), TextEngine::kDefaultFont);
    EXPECT_FALSE(engine.registerFont("_Assets/_font/no_such_font.ttf"));
}

TEST_F(TextEngineTest, TheEngineIsTheTextHookAndDrawsItsListInOrder) {
    {
        // The inner scope ends the engine's life before the last two checks, which show that its
        // destructor removes both the hook and the global pointer.
        TextEngine engine;
        EXPECT_TRUE(g.hasHook(Graphics::Hook::Texts));
        Text* a = engine.addText(params("first", Text::kAlignLeft, 10, 10));
        Text* b = engine.addText(params("second", Text::kAlignLeft, 10, 200));
        ASSERT_EQ(engine.texts().size(), 2u);
        engine.render();
        auto draws = device.draws();
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_NEAR(boxOf(*draws[0]).top, 10.0f, 1e-3f);
        EXPECT_NEAR(boxOf(*draws[1]).top, 200.0f, 1e-3f);
        // The list holds smart pointers and addText() hands out the raw one, so a must not be used
        // after this.
        engine.removeText(a);
        EXPECT_EQ(engine.texts().size(), 1u);
        EXPECT_EQ(engine.texts()[0].get(), b);
    }
    EXPECT_FALSE(g.hasHook(Graphics::Hook::Texts));
    EXPECT_EQ(g_textEngine, nullptr);
}

// The title lives apart from texts(), as a shadow and a main line. The shadow has to come first in
// the draw order or it would cover the words.
TEST_F(TextEngineTest, TheTitleShadowIsDrawnFirstTwoPixelsRightAndDown) {
    TextEngine engine;
    Text* main = engine.addText(title("Artist - Title"), 1.0f);
    ASSERT_EQ(main, engine.titleMain());
    EXPECT_TRUE(engine.texts().empty());
    for (int i = 0; i < 30; ++i)
        engine.render();
    // Drops the 30 earlier frames so that only the 31st is measured. Each render() moves the title
    // one pixel before drawing it, hence 875 - 31 below.
    device.reset();
    engine.render();
    const auto draws = device.draws();
    ASSERT_EQ(draws.size(), 2u);
    const Box shadow = boxOf(*draws[0]);
    const Box text = boxOf(*draws[1]);
    EXPECT_EQ(draws[0]->vertices[0].r, 0);
    EXPECT_EQ(draws[1]->vertices[0].r, 0xF1);
    EXPECT_FLOAT_EQ(shadow.left - text.left, 2.0f);
    EXPECT_FLOAT_EQ(shadow.top - text.top, 2.0f);
    EXPECT_FLOAT_EQ(text.top, 875.0f - 31.0f);
}

TEST_F(TextEngineTest, TheTitleBackdropIsAQuadThatFollowsTheTitle) {
    TextEngine engine;
    engine.addText(title("Artist - Title"), 1.0f);
    // The cast holds only because the fixture's row 14 makes a Backdrop; with the game's own maker
    // it would be wrong.
    auto* backdrop = static_cast<Backdrop*>(engine.titleBackground());
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->path, TextEngine::kTitleBackground);
    EXPECT_EQ(backdrop->layer, 45);
    // Before the first render the quad waits 1000 units left of the camera's x, at -488; rendering
    // brings it to 512.
    EXPECT_FLOAT_EQ(backdrop->getX(), 512.0f - 1000.0f);
    for (int i = 0; i < 10; ++i)
        engine.render();
    EXPECT_FLOAT_EQ(backdrop->getX(), 512.0f);
    // Ten renders put the title's top at 865. Screen y grows downwards and world y upwards, so the
    // top is subtracted: 384 + 314 - 865 = -167.
    EXPECT_FLOAT_EQ(backdrop->getY(), 384.0f + 314.0f - 865.0f);
    // Clearing the world makes a new backdrop; the old one dies next update.
    factory.destroyAllLive();
    Object* renewed = engine.titleBackground();
    ASSERT_NE(renewed, nullptr);
    // The old quad is not freed until factory.update(), so its address cannot have been reused and
    // a different pointer really means a new object.
    EXPECT_NE(renewed, backdrop);
    factory.update();
    EXPECT_EQ(factory.liveObjects(), std::vector<Object*>{renewed});
}

TEST_F(TextEngineTest, ANewTitleReplacesTheWordsAndSlidesAgain) {
    TextEngine engine;
    Text* main = engine.addText(title("One - First"), 1.0f);
    // More than the 481 steps of a full slide, so the first title is surely home again.
    for (int i = 0; i < 500; ++i)
        engine.render();
    ASSERT_TRUE(main->isDone());
    EXPECT_EQ(engine.addText(title("Two - Second"), 1.0f), main);
    EXPECT_EQ(main->getText(), "Two - Second");
    EXPECT_EQ(engine.titleShadow()->getText(), "Two - Second");
    EXPECT_FALSE(main->isDone());
    EXPECT_EQ(factory.liveObjects().size(), 1u); // the backdrop is not made twice
}

// Neither the words nor their shadow may be drawn, so the record stays empty even after a render.
TEST_F(TextEngineTest, WithoutMusicANewTitleIsDoneAndNeverDrawn) {
    TextEngine engine;
    Text* main = engine.addText(title("Silent - Song")); // no music player: volume 0
    EXPECT_TRUE(main->isDone());
    engine.render();
    EXPECT_TRUE(device.draws().empty());
}

// Drives the engine through update(), which compares the playing song with the last one: no song
// makes no title, a new song starts one, and the same song leaves it alone.
TEST_F(TextEngineTest, EachNewSongsCaptionBecomesTheTitle) {
    TempTree tree;
    FakeAudioDevice audio;
    for (const char* name : {"a.mp3", "b.mp3"}) {
        tree.add(std::string("Music/") + name);
        audio.songFiles[tree.path("Music/") + name] = {"Band", name, true, true};
    }
    Music music(audio);
    g_music = &music;
    TextEngine engine;
    engine.update();
    EXPECT_EQ(engine.titleMain(), nullptr); // nothing plays yet
    music.enable();
    music.setVolume(0.5f);
    music.load(tree.path("Music/"));
    engine.update();
    Text* main = engine.titleMain();
    ASSERT_NE(main, nullptr);
    const std::string first = main->getText();
    // Only the artist part is checked, so either of the two songs may be played first.
    EXPECT_EQ(first.rfind("Band - ", 0), 0u);
    EXPECT_FALSE(main->isDone());
    EXPECT_EQ(main->left(), 212);
    EXPECT_EQ(main->getHome(), 875);
    EXPECT_EQ(main->getColour(), TextEngine::kTitleColour);
    for (int i = 0; i < 500; ++i)
        engine.render();
    EXPECT_TRUE(main->isDone());
    engine.update(); // the same song: nothing changes
    EXPECT_TRUE(main->isDone());
    music.next();
    engine.update();
    EXPECT_EQ(engine.titleMain(), main);
    EXPECT_NE(main->getText(), first);
    EXPECT_FALSE(main->isDone());
    // music is a local, so the global must be cleared before it goes out of scope.
    g_music = nullptr;
}

TEST_F(TextEngineTest, DestroyingTheFactoryLeavesNoBackdropBehind) {
    // Takes the fixture's factory out of the global so that the test works with one it can destroy
    // while the engine is still alive.
    g_objectFactory = nullptr;
    CreateObjectFactory(); // the game's own quad class
    TextEngine engine;
    engine.addText(title("Artist - Title"), 1.0f);
    ASSERT_NE(engine.titleBackground(), nullptr);
    EXPECT_EQ(engine.titleBackground()->getType(), 14);
    DestroyObjectFactory();
    // The engine must forget its pointer when the factory deletes the quad; the words themselves
    // are still drawn afterwards.
    EXPECT_EQ(engine.titleBackground(), nullptr);
    engine.render(); // must not touch the deleted quad
    EXPECT_FALSE(device.draws().empty());
}

} // namespace
