#include "platform/plt_SdlVideo.h"

#include "platform/plt_Keys.h"
#include "platform/plt_SdlFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace plt {

namespace {

// SDL scancode (USB usage) to PC set-1 scan code, for the keys 1..88.
int toSet1(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        static const int letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
        return letters[sc - SDL_SCANCODE_A];
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return 2 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return 59 + (sc - SDL_SCANCODE_F1);
    switch (sc) {
    case SDL_SCANCODE_ESCAPE:
        return 1;
    case SDL_SCANCODE_MINUS:
        return 12;
    case SDL_SCANCODE_EQUALS:
        return 13;
    case SDL_SCANCODE_BACKSPACE:
        return 14;
    case SDL_SCANCODE_TAB:
        return 15;
    case SDL_SCANCODE_LEFTBRACKET:
        return 26;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 27;
    case SDL_SCANCODE_RETURN:
        return 28;
    case SDL_SCANCODE_KP_ENTER:
        return 28;
    case SDL_SCANCODE_LCTRL:
        return 29;
    case SDL_SCANCODE_RCTRL:
        return 29;
    case SDL_SCANCODE_SEMICOLON:
        return 39;
    case SDL_SCANCODE_APOSTROPHE:
        return 40;
    case SDL_SCANCODE_GRAVE:
        return 41;
    case SDL_SCANCODE_LSHIFT:
        return 42;
    case SDL_SCANCODE_BACKSLASH:
        return 43;
    case SDL_SCANCODE_COMMA:
        return 51;
    case SDL_SCANCODE_PERIOD:
        return 52;
    case SDL_SCANCODE_SLASH:
        return 53;
    case SDL_SCANCODE_RSHIFT:
        return 54;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 55;
    case SDL_SCANCODE_LALT:
        return 56;
    case SDL_SCANCODE_RALT:
        return 56;
    case SDL_SCANCODE_SPACE:
        return 57;
    case SDL_SCANCODE_CAPSLOCK:
        return 58;
    case SDL_SCANCODE_F11:
        return 87;
    case SDL_SCANCODE_F12:
        return 88;
    default:
        return 0;
    }
}

// SDL button number to the game's: left 0, right 1, middle 2; -1 for others.
int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Windows marks a key message sent by auto-repeat with bit 30 of lParam
// (the key was already down).
constexpr int32_t kRepeatBit = 1 << 30;

} // namespace

struct SdlVideo::Pending {
    SDL_Window* window = nullptr;
    std::deque<Message> messages;
    bool quitPosted = false;
    int quitCode = 0;
    bool focused = true;
    bool acquired = true;
    bool captured = false; // what the game asked for
    bool relative = false; // what SDL was told
    int lastScan = 0;
    MouseState mouse;
    uint8_t held[8] = {};   // the buttons, as their events left them
    uint8_t keys[256] = {}; // by set-1 scan code: bit 7 held, bit 0 went down
    int pointerX = 0;       // where the system pointer is, in picture pixels
    int pointerY = 0;
    int placedX = -1; // where the game's cursor is
    int placedY = -1;
    int windowedW = 0; // the inside of the window before it went full screen
    int windowedH = 0;

    void take(const SDL_Event& e);
    void onWindow(const SDL_WindowEvent& w);
    void onKey(const SDL_KeyboardEvent& k);
    void onText(const SDL_TextInputEvent& t);
    void onButton(const SDL_MouseButtonEvent& b);
    void onMotion(const SDL_MouseMotionEvent& m);
    bool windowKey(const SDL_KeyboardEvent& k);
    void setFullscreen(bool on);
    void applyMouseMode();
    void warpToPlaced();
    void forgetHeld();
};

// One SDL event becomes window messages or accumulates into the readings.
void SdlVideo::Pending::take(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        messages.push_back({MessageType::Close, 0, 0});
        break;
    case SDL_WINDOWEVENT:
        onWindow(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        onKey(e.key);
        break;
    case SDL_TEXTINPUT:
        onText(e.text);
        break;
    case SDL_MOUSEMOTION:
        onMotion(e.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        onButton(e.button);
        break;
    case SDL_MOUSEWHEEL: {
        const int dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        mouse.wheel += e.wheel.y * 120 * dir;
        break;
    }
    default:
        break;
    }
}

// The renderer's logical size has already turned the event's window pixels
// into picture pixels.
void SdlVideo::Pending::onMotion(const SDL_MouseMotionEvent& m) {
    mouse.dx += m.xrel;
    mouse.dy += m.yrel;
    if (relative) return;
    pointerX = m.x;
    pointerY = m.y;
    mouse.pointerMoved = true;
    mouse.x = m.x;
    mouse.y = m.y;
}

// Presses are counted from the queue, not read from the state at poll time:
// a click whose release arrives before the next pass is still a click.
void SdlVideo::Pending::onButton(const SDL_MouseButtonEvent& b) {
    const int i = buttonIndex(b.button);
    if (i < 0) return;
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (down && mouse.presses[i] < 255) ++mouse.presses[i];
    held[i] = down ? 0x80 : 0;
}

void SdlVideo::Pending::onWindow(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_CLOSE) {
        messages.push_back({MessageType::Close, 0, 0});
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused = false;
        acquired = false;
        forgetHeld();
        applyMouseMode();
        messages.push_back({MessageType::Activate, 0, 0});
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused = true;
        messages.push_back({MessageType::Activate, 1, 0});
    }
}

// Keys and buttons held when the window went to the back are let go: their
// releases go to another window.
void SdlVideo::Pending::forgetHeld() {
    for (uint8_t& h : held)
        h = 0;
    for (uint8_t& k : keys)
        k = 0;
    mouse = MouseState{};
}

// F11 and Alt+Enter switch full screen; true when the key was one of them.
bool SdlVideo::Pending::windowKey(const SDL_KeyboardEvent& k) {
    const SDL_Scancode sc = k.keysym.scancode;
    const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
    const bool toggle = sc == SDL_SCANCODE_F11 || (enter && (k.keysym.mod & KMOD_ALT) != 0);
    if (!toggle) return false;
    if (k.type == SDL_KEYDOWN && !k.repeat && window)
        setFullscreen((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0);
    return true;
}

// The window's size is kept from just before it goes full screen: that is
// the size to remember while it is.
void SdlVideo::Pending::setFullscreen(bool on) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (on == full) return;
    if (on) SDL_GetWindowSize(window, &windowedW, &windowedH);
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager to carry full screen out, the window never
    // changed and tells SDL nothing on the way back: SDL would go on taking
    // it for the desktop's size. Asking for the old size puts that right.
    if (!on && windowedW > 0 && windowedH > 0) SDL_SetWindowSize(window, windowedW, windowedH);
}

void SdlVideo::Pending::onKey(const SDL_KeyboardEvent& k) {
    if (windowKey(k)) return;
    const int scan = toSet1(k.keysym.scancode);
    const int vk = scanCodeToVirtualKey(scan);
    const bool down = k.type == SDL_KEYDOWN;
    if (scan > 0 && scan < 256) {
        if (down && !k.repeat) keys[scan] |= 0x01;
        keys[scan] = static_cast<uint8_t>(down ? keys[scan] | 0x80 : keys[scan] & 0x01);
    }
    if (down) lastScan = scan;
    const int32_t lParam = keyLParam(scan) | (k.repeat ? kRepeatBit : 0);
    if (vk != 0)
        messages.push_back(
            {down ? MessageType::KeyDown : MessageType::KeyUp, uint32_t(vk), lParam});
    // Backspace and Enter type characters of their own.
    if (down && (vk == VK_Back || vk == VK_Return))
        messages.push_back({MessageType::Char, uint32_t(vk), lParam});
}

// Only ASCII is typed: a player's name is kept one byte a letter.
void SdlVideo::Pending::onText(const SDL_TextInputEvent& t) {
    for (const char* c = t.text; *c; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (ch < 0x80) messages.push_back({MessageType::Char, ch, keyLParam(lastScan)});
    }
}

// Relative mode (pointer hidden, every movement the game's) while the game
// wants the mouse and the window has the focus. Leaving it shows the pointer
// where the game's cursor is.
void SdlVideo::Pending::applyMouseMode() {
    const bool want = captured && focused && acquired;
    if (want == relative) return;
    relative = want;
    SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
    // Movement read in one mode means nothing in the other.
    mouse.dx = mouse.dy = 0;
    mouse.pointerMoved = false;
    if (!want) warpToPlaced();
}

void SdlVideo::Pending::warpToPlaced() {
    if (!window || placedX < 0 || placedY < 0) return;
    pointerX = placedX;
    pointerY = placedY;
    int wx = placedX;
    int wy = placedY;
    if (SDL_Renderer* r = SDL_GetRenderer(window)) {
        // Picture pixels to window pixels, through the scale and the bars.
        SDL_RenderLogicalToWindow(r, static_cast<float>(placedX), static_cast<float>(placedY), &wx,
                                  &wy);
    }
    SDL_WarpMouseInWindow(window, wx, wy);
}

std::unique_ptr<SdlVideo> SdlVideo::open(const DisplaySettings& want, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    int width = want.width;
    int height = want.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) fitWindow(usable.w, usable.h, width, height);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (want.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow("Gloamby The Starfish", SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w, DisplaySettings::kMinWidth, DisplaySettings::kMinHeight);
    SDL_StartTextInput();
    std::unique_ptr<SdlVideo> video(new SdlVideo(w));
    video->pending_->windowedW = width;
    video->pending_->windowedH = height;
    return video;
}

SdlVideo::SdlVideo(SDL_Window* window) : pending_(std::make_unique<Pending>()), window_(window) {
    pending_->window = window;
}

SdlVideo::~SdlVideo() {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlVideo::setIcon(const std::string& pngPath) {
    std::string error;
    if (SDL_Surface* icon = loadImageFile(pngPath, error)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

DisplaySettings SdlVideo::displaySettings() const {
    DisplaySettings d;
    d.fullscreen = fullscreen();
    if (!d.fullscreen) SDL_GetWindowSize(window_, &pending_->windowedW, &pending_->windowedH);
    d.width = pending_->windowedW;
    d.height = pending_->windowedH;
    return d;
}

void SdlVideo::setFullscreen(bool on) {
    pending_->setFullscreen(on);
}

bool SdlVideo::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlVideo::peek(Message& out) {
    Pending& p = *pending_;
    SDL_Event e;
    while (p.messages.empty() && SDL_PollEvent(&e))
        p.take(e);
    if (!p.messages.empty()) {
        out = p.messages.front();
        p.messages.pop_front();
        return true;
    }
    if (p.quitPosted) {
        p.quitPosted = false;
        out = {MessageType::Quit, uint32_t(p.quitCode), 0};
        return true;
    }
    return false;
}

void SdlVideo::postQuit(int exitCode) {
    pending_->quitPosted = true;
    pending_->quitCode = exitCode;
}

bool SdlVideo::acquire() {
    Pending& p = *pending_;
    if (!p.focused) return false;
    if (!p.acquired) {
        p.acquired = true;
        p.mouse = MouseState{};
        p.applyMouseMode();
    }
    return true;
}

// Each reading hands over the key presses gathered since the last one.
bool SdlVideo::readKeyboard(uint8_t keys[256]) {
    Pending& p = *pending_;
    if (!p.acquired) return false;
    for (int i = 0; i < 256; ++i) {
        keys[i] = p.keys[i];
        p.keys[i] &= 0x80;
    }
    return true;
}

bool SdlVideo::readMouse(MouseState& out) {
    Pending& p = *pending_;
    if (!p.acquired) return false;
    out = p.mouse;
    for (int i = 0; i < 8; ++i)
        out.buttons[i] = p.held[i];
    p.mouse = MouseState{};
    return true;
}

void SdlVideo::setMouseCaptured(bool captured) {
    Pending& p = *pending_;
    p.captured = captured;
    p.applyMouseMode();
}

// The pointer is moved only when it is elsewhere: a cursor that follows the
// pointer asks for the place the pointer already is.
void SdlVideo::placePointer(int x, int y) {
    Pending& p = *pending_;
    p.placedX = x;
    p.placedY = y;
    if (p.relative || !p.focused || !p.acquired) return;
    if (x != p.pointerX || y != p.pointerY) p.warpToPlaced();
}

bool SdlVideo::pointerCaptured() const {
    return pending_->relative;
}

} // namespace plt
