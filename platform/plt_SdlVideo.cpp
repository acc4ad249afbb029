#include "platform/plt_SdlVideo.h"

#include "platform/plt_Keys.h"

#include <SDL.h>
#include <SDL_image.h>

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
    case SDL_SCANCODE_ESCAPE: return 1;
    case SDL_SCANCODE_MINUS: return 12;
    case SDL_SCANCODE_EQUALS: return 13;
    case SDL_SCANCODE_BACKSPACE: return 14;
    case SDL_SCANCODE_TAB: return 15;
    case SDL_SCANCODE_LEFTBRACKET: return 26;
    case SDL_SCANCODE_RIGHTBRACKET: return 27;
    case SDL_SCANCODE_RETURN: return 28;
    case SDL_SCANCODE_KP_ENTER: return 28;
    case SDL_SCANCODE_LCTRL: return 29;
    case SDL_SCANCODE_RCTRL: return 29;
    case SDL_SCANCODE_SEMICOLON: return 39;
    case SDL_SCANCODE_APOSTROPHE: return 40;
    case SDL_SCANCODE_GRAVE: return 41;
    case SDL_SCANCODE_LSHIFT: return 42;
    case SDL_SCANCODE_BACKSLASH: return 43;
    case SDL_SCANCODE_COMMA: return 51;
    case SDL_SCANCODE_PERIOD: return 52;
    case SDL_SCANCODE_SLASH: return 53;
    case SDL_SCANCODE_RSHIFT: return 54;
    case SDL_SCANCODE_KP_MULTIPLY: return 55;
    case SDL_SCANCODE_LALT: return 56;
    case SDL_SCANCODE_RALT: return 56;
    case SDL_SCANCODE_SPACE: return 57;
    case SDL_SCANCODE_CAPSLOCK: return 58;
    case SDL_SCANCODE_F11: return 87;
    case SDL_SCANCODE_F12: return 88;
    default: return 0;
    }
}

} // namespace

struct SdlVideo::Pending {
    std::deque<Message> messages;
    bool quitPosted = false;
    int quitCode = 0;
    bool focused = true;
    bool acquired = true;
    bool captured = false;
    int lastScan = 0;
    MouseState mouse;

    void take(const SDL_Event& e);
    void onWindow(const SDL_WindowEvent& w);
    void onKey(const SDL_KeyboardEvent& k);
    void onText(const SDL_TextInputEvent& t);
};

// One SDL event becomes window messages or accumulates into the mouse reading.
void SdlVideo::Pending::take(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: messages.push_back({MessageType::Close, 0, 0}); break;
    case SDL_WINDOWEVENT: onWindow(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: onKey(e.key); break;
    case SDL_TEXTINPUT: onText(e.text); break;
    case SDL_MOUSEMOTION:
        mouse.dx += e.motion.xrel;
        mouse.dy += e.motion.yrel;
        break;
    case SDL_MOUSEWHEEL: {
        const int dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        mouse.wheel += e.wheel.y * 120 * dir;
        break;
    }
    default: break;
    }
}

void SdlVideo::Pending::onWindow(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_CLOSE) {
        messages.push_back({MessageType::Close, 0, 0});
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused = false;
        acquired = false;
        SDL_SetRelativeMouseMode(SDL_FALSE);
        messages.push_back({MessageType::Activate, 0, 0});
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused = true;
        messages.push_back({MessageType::Activate, 1, 0});
    }
}

void SdlVideo::Pending::onKey(const SDL_KeyboardEvent& k) {
    const int scan = toSet1(k.keysym.scancode);
    const int vk = scanCodeToVirtualKey(scan);
    const bool down = k.type == SDL_KEYDOWN;
    if (down) lastScan = scan;
    if (vk != 0)
        messages.push_back(
            {down ? MessageType::KeyDown : MessageType::KeyUp, uint32_t(vk), keyLParam(scan)});
    // Backspace and Enter type characters of their own.
    if (down && (vk == VK_Back || vk == VK_Return))
        messages.push_back({MessageType::Char, uint32_t(vk), keyLParam(scan)});
}

// Only ASCII is typed: a player's name is kept one byte a letter.
void SdlVideo::Pending::onText(const SDL_TextInputEvent& t) {
    for (const char* c = t.text; *c; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (ch < 0x80) messages.push_back({MessageType::Char, ch, keyLParam(lastScan)});
    }
}

std::unique_ptr<SdlVideo> SdlVideo::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
#ifdef GLOAMBY_FULLSCREEN
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    SDL_Window* w = SDL_CreateWindow("Gloamby The Starfish", SDL_WINDOWPOS_UNDEFINED,
                                     SDL_WINDOWPOS_UNDEFINED, 1024, 768, flags);
    if (!w) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_StartTextInput();
    return std::unique_ptr<SdlVideo>(new SdlVideo(w));
}

SdlVideo::SdlVideo(SDL_Window* window) : pending_(std::make_unique<Pending>()), window_(window) {}

SdlVideo::~SdlVideo() {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlVideo::setIcon(const std::string& pngPath) {
    if (SDL_Surface* icon = IMG_Load(pngPath.c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

bool SdlVideo::peek(Message& out) {
    Pending& p = *pending_;
    SDL_Event e;
    while (p.messages.empty() && SDL_PollEvent(&e)) p.take(e);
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
        SDL_SetRelativeMouseMode(p.captured ? SDL_TRUE : SDL_FALSE);
    }
    return true;
}

bool SdlVideo::readKeyboard(uint8_t keys[256]) {
    if (!pending_->acquired) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int i = 0; i < 256; ++i) keys[i] = 0;
    for (int sc = 0; sc < count; ++sc) {
        if (!state[sc]) continue;
        const int s1 = toSet1(static_cast<SDL_Scancode>(sc));
        if (s1 > 0 && s1 < 256) keys[s1] = 0x80;
    }
    return true;
}

bool SdlVideo::readMouse(MouseState& out) {
    Pending& p = *pending_;
    if (!p.acquired) return false;
    out = p.mouse;
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    out.buttons[0] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
    out.buttons[1] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
    out.buttons[2] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
    p.mouse = MouseState{};
    return true;
}

void SdlVideo::setMouseCaptured(bool captured) {
    Pending& p = *pending_;
    if (p.captured == captured) return;
    p.captured = captured;
    if (p.acquired) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

} // namespace plt
