// The real window and event queue on SDL's dummy video driver: events go in
// with SDL_PushEvent and come out as the game's messages and readings.
#include "platform/plt_SdlVideo.h"
#include "platform/plt_Keys.h"
#include "platform/plt_RenderDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using plt::Message;
using plt::MessageType;

// Each test gets its own open window. The helpers only put events on SDL's queue, so a test calls
// drain() before it reads the mouse, the keyboard or the window's state.
class SdlVideoTest : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so the tests use video without checking
    // it for null.
    void SetUp() override {
        std::string error;
        video = plt::SdlVideo::open(plt::DisplaySettings{}, error);
        ASSERT_TRUE(video) << error;
    }
    void TearDown() override { video.reset(); }

    // Takes the event by value so that the window id can be filled in on the copy.
    void push(SDL_Event e) {
        // SDL_Event is a union, and key, button and motion events keep windowID at the same place,
        // so writing it through e.key serves all three. Window events bring their own id from
        // focus(), and a quit event has none.
        if (e.type != SDL_WINDOWEVENT && e.type != SDL_QUIT)
            e.key.windowID = SDL_GetWindowID(video->window());
        // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a
        // negative number on error. The ASSERT leaves only this helper, and the calling test runs
        // on.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Takes SDL's button numbers, where left is 1 and right is 3. MouseState counts differently:
    // left is index 0 and right is index 1.
    void button(int sdlButton, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(sdlButton);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    // The modifiers travel in the event itself, because a pushed event does not change SDL's own
    // keyboard state. keysym.sym stays 0, so the scancode alone says which key it is.
    void key(SDL_Scancode sc, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        push(e);
    }
    // Position and relative movement are set independently, so a test can give values that do not
    // fit together and see which of them a reading uses.
    void motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        push(e);
    }
    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(video->window());
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        push(e);
    }
    // Everything queued, as the main loop takes it between passes.
    std::vector<Message> drain() {
        std::vector<Message> out;
        Message m;
        // Peeking is also what brings the events into the mouse and keyboard state, so many tests
        // call this and drop the result.
        while (video->peek(m))
            out.push_back(m);
        return out;
    }

    std::unique_ptr<plt::SdlVideo> video;
};

TEST_F(SdlVideoTest, AClickInsideOnePassIsOnePressAndHeldStateFollowsTheEvents) {
    // Down and up both arrive before the first reading, so the held state is already back to 0 and
    // only the press count still tells of the click.
    button(SDL_BUTTON_LEFT, true);
    button(SDL_BUTTON_LEFT, false);
    button(SDL_BUTTON_RIGHT, true);
    drain();
    plt::MouseState m;
    ASSERT_TRUE(video->readMouse(m));
    EXPECT_EQ(m.presses[0], 1) << "a 1 ms click still counts";
    EXPECT_EQ(m.buttons[0], 0);
    EXPECT_EQ(m.presses[1], 1);
    EXPECT_EQ(m.buttons[1], 0x80);
    // Nothing was queued since the last reading: the counts start again from 0 while the held
    // button keeps its 0x80.
    ASSERT_TRUE(video->readMouse(m));
    EXPECT_EQ(m.presses[0], 0) << "the press belongs to one reading";
    EXPECT_EQ(m.presses[1], 0);
    EXPECT_EQ(m.buttons[1], 0x80) << "still held";
}

TEST_F(SdlVideoTest, KeysBecomeTheGamesMessagesAndWindowKeysStayWithTheWindow) {
    struct Case {
        SDL_Scancode sc;
        Uint16 mod;
        bool repeat;
        // An empty list means that the key must give no message at all. In the repeat case bit 30
        // is added to lParam; the shift binds tighter than the |.
        std::vector<Message> want; // from the key going down
    } cases[] = {
        {SDL_SCANCODE_A, KMOD_NONE, false, {{MessageType::KeyDown, 'A', plt::keyLParam(30)}}},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, false, {{MessageType::KeyDown, 27, plt::keyLParam(1)}}},
        {SDL_SCANCODE_F1, KMOD_NONE, false, {{MessageType::KeyDown, 112, plt::keyLParam(59)}}},
        {SDL_SCANCODE_F3, KMOD_NONE, false, {{MessageType::KeyDown, 114, plt::keyLParam(61)}}},
        {SDL_SCANCODE_F12, KMOD_NONE, false, {{MessageType::KeyDown, 123, plt::keyLParam(88)}}},
        {SDL_SCANCODE_RETURN,
         KMOD_NONE,
         false,
         {{MessageType::KeyDown, 13, plt::keyLParam(28)},
          {MessageType::Char, 13, plt::keyLParam(28)}}},
        {SDL_SCANCODE_N,
         KMOD_NONE,
         true,
         {{MessageType::KeyDown, 'N', plt::keyLParam(49) | 1 << 30}}},
        {SDL_SCANCODE_F11, KMOD_NONE, false, {}},
        {SDL_SCANCODE_RETURN, KMOD_LALT, false, {}}, // no Enter typed into a name
    };
    for (const Case& c : cases) {
        key(c.sc, true, c.mod, c.repeat);
        const std::vector<Message> got = drain();
        // Stops before the loop below could index past the end of want.
        ASSERT_EQ(got.size(), c.want.size()) << SDL_GetScancodeName(c.sc);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, c.want[i].type) << SDL_GetScancodeName(c.sc);
            EXPECT_EQ(got[i].wParam, c.want[i].wParam) << SDL_GetScancodeName(c.sc);
            EXPECT_EQ(got[i].lParam, c.want[i].lParam) << SDL_GetScancodeName(c.sc);
        }
        // Lets the key up again so that the next case starts with nothing held. What the release
        // gives is drained unchecked.
        key(c.sc, false, c.mod);
        drain();
    }
}

TEST_F(SdlVideoTest, AKeyTappedBetweenReadingsIsReadOnceAsWentDown) {
    key(SDL_SCANCODE_SPACE, true);
    key(SDL_SCANCODE_SPACE, false);
    key(SDL_SCANCODE_LEFT, true); // no key of the game's table: ignored
    drain();
    uint8_t keys[256];
    ASSERT_TRUE(video->readKeyboard(keys));
    // Bit 0x01 says the key went down since the last reading and 0x80 that it is held now. A tap
    // that is already over leaves only 0x01, and a key still down at its first reading gives 0x81.
    EXPECT_EQ(keys[plt::SC_Space], 0x01);
    ASSERT_TRUE(video->readKeyboard(keys));
    EXPECT_EQ(keys[plt::SC_Space], 0x00);
    key(SDL_SCANCODE_SPACE, true);
    key(SDL_SCANCODE_SPACE, true, KMOD_NONE, true);
    drain();
    ASSERT_TRUE(video->readKeyboard(keys));
    EXPECT_EQ(keys[plt::SC_Space], 0x81);
    ASSERT_TRUE(video->readKeyboard(keys));
    EXPECT_EQ(keys[plt::SC_Space], 0x80) << "a repeat is no new press";
}

TEST_F(SdlVideoTest, CapturedTheMouseMovesReleasedItPointsAndFocusLossReleasesIt) {
    motion(300, 200, 5, 6);
    drain();
    plt::MouseState m;
    ASSERT_TRUE(video->readMouse(m));
    EXPECT_TRUE(m.pointerMoved);
    EXPECT_EQ(m.x, 300);
    EXPECT_EQ(m.y, 200);

    video->setMouseCaptured(true);
    EXPECT_TRUE(video->pointerCaptured());
    motion(10, 10, 7, -8);
    drain();
    ASSERT_TRUE(video->readMouse(m));
    EXPECT_FALSE(m.pointerMoved) << "a captured pointer's place means nothing";
    EXPECT_EQ(m.dx, 7);
    EXPECT_EQ(m.dy, -8);

    // The button goes down and never comes up, so the reading after the focus returns would still
    // show it if the loss did not clear it.
    button(SDL_BUTTON_LEFT, true);
    focus(false);
    const std::vector<Message> lost = drain();
    // Only the focus change becomes a message. The button press shows in mouse readings, not in
    // this queue.
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].type, MessageType::Activate);
    EXPECT_EQ(lost[0].wParam, 0u);
    EXPECT_FALSE(video->pointerCaptured()) << "the pointer is free in the background";
    // In the background both the reading and acquire() fail; acquire() works again once the focus
    // is back.
    EXPECT_FALSE(video->readMouse(m));
    EXPECT_FALSE(video->acquire());

    focus(true);
    const std::vector<Message> back = drain();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].wParam, 1u);
    ASSERT_TRUE(video->acquire());
    // setMouseCaptured(true) is not called a second time: the wish outlasts the focus loss, and
    // only setMouseCaptured(false) below ends it.
    EXPECT_TRUE(video->pointerCaptured()) << "the game still wants it";
    ASSERT_TRUE(video->readMouse(m));
    EXPECT_EQ(m.presses[0], 0) << "the press before the focus went is forgotten";
    EXPECT_EQ(m.buttons[0], 0);
    video->setMouseCaptured(false);
    EXPECT_FALSE(video->pointerCaptured());
}

TEST_F(SdlVideoTest, ThePointerIsMovedToTheGamesCursorOnlyWhereTheyDisagree) {
    motion(40, 50, 0, 0);
    drain();
    plt::MouseState m;
    // This reading uses up the pointerMoved of the motion above, so the next one can only report
    // what placePointer() caused.
    ASSERT_TRUE(video->readMouse(m));
    video->placePointer(40, 50);
    drain();
    ASSERT_TRUE(video->readMouse(m));
    EXPECT_FALSE(m.pointerMoved) << "the pointer was already there";
    video->placePointer(512, 384);
    int x = 0, y = 0;
    // Asks SDL itself, since the pushed motion never changed SDL's own pointer position. The
    // numbers can only come from a real move of the pointer.
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 512);
    EXPECT_EQ(y, 384);
}

TEST_F(SdlVideoTest, FullScreenIsRememberedWithTheWindowedSize) {
    const plt::DisplaySettings before = video->displaySettings();
    EXPECT_FALSE(before.fullscreen);
    key(SDL_SCANCODE_F11, true);
    key(SDL_SCANCODE_F11, false);
    drain();
    plt::DisplaySettings d = video->displaySettings();
    EXPECT_TRUE(d.fullscreen);
    // The settings keep the windowed size while full screen is on, so that leaving it can bring
    // the same window back.
    EXPECT_EQ(d.width, before.width);
    EXPECT_EQ(d.height, before.height);
    key(SDL_SCANCODE_RETURN, true, KMOD_RALT);
    drain();
    EXPECT_FALSE(video->fullscreen());
}

// A window of any size shows the picture scaled with bars; reading it back
// (what a screenshot does) gives the 1024 x 768 picture whatever the size.
TEST_F(SdlVideoTest, TheWindowsPictureReadsBackAt1024x768AtAnyWindowSize) {
    std::string error;
    std::unique_ptr<plt::RenderDevice> render = plt::createWindowRenderDevice(*video, error);
    ASSERT_TRUE(render) << error;
    struct Size {
        int w, h;
    } sizes[] = {{1024, 768}, {2048, 1536}, {1280, 768}, {640, 600}};
    // The sizes cover each way of fitting. 2048 x 1536 is an exact doubling, 1280 x 768 leaves
    // bars of 128 at the sides, and 640 x 600 scales by 0.625 to 640 x 480 with bars of 60 above
    // and below.
    for (const Size& size : sizes) {
        SDL_SetWindowSize(video->window(), size.w, size.h);
        drain();
        // Blue, with the left half of the picture red.
        render->clear(0, 0, 255);
        // Two triangles cover x 0 to 512 over the full height. Only g and b are set to 0, so the
        // red comes from the vertex's default r.
        plt::Vertex v[6];
        const float xs[6] = {0, 512, 0, 512, 512, 0};
        const float ys[6] = {0, 0, 768, 0, 768, 768};
        for (int i = 0; i < 6; ++i) {
            v[i].x = xs[i];
            v[i].y = ys[i];
            v[i].g = v[i].b = 0;
        }
        render->drawTriangles(nullptr, v, 6);
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(render->readPixels(rgba, error)) << error;
        ASSERT_EQ(rgba.size(), 1024u * 768u * 4u);
        // The probes sit 4 pixels in from each corner, where a bar would show first. Squeezing the
        // whole 1280 wide window into 1024 would put a bar about 102 wide over x = 4.
        struct Probe {
            int x, y;
            uint8_t r, b;
        } probes[] = {{4, 4, 255, 0}, {1019, 4, 0, 255}, {4, 763, 255, 0}, {1019, 763, 0, 255}};
        for (const Probe& p : probes) {
            // Four bytes a pixel, 1024 pixels a row: the probe at (1019, 4) starts at (4 * 1024 +
            // 1019) * 4 = 20460, with blue two bytes further on.
            const size_t at = (static_cast<size_t>(p.y) * 1024 + p.x) * 4;
            EXPECT_EQ(rgba[at], p.r) << size.w << "x" << size.h << " at " << p.x << "," << p.y;
            EXPECT_EQ(rgba[at + 2], p.b) << size.w << "x" << size.h << " at " << p.x << "," << p.y;
        }
        render->present();
    }
}

} // namespace
