#pragma once
#include "platform/plt_DisplaySettings.h"
#include "platform/plt_InputDevice.h"
#include "platform/plt_Messages.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace plt {

// The game's window and its event queue. SDL's events become the window
// messages of the game (close, keys, characters, focus) and the readings of
// the keyboard and mouse device. The window is resizable: the renderer shows
// the 1024 x 768 picture scaled to fit with bars, and every mouse position is
// in the picture's pixels. F11 and Alt+Enter switch desktop full screen here;
// the game never sees those keys.
class SdlVideo final : public MessageQueue, public InputDevice {
  public:
    // Opens the window "Gloamby The Starfish" at `want`'s size brought within
    // the desktop's usable area (or full screen); null and a reason when there
    // is no display.
    static std::unique_ptr<SdlVideo> open(const DisplaySettings& want, std::string& error);
    ~SdlVideo() override;

    SDL_Window* window() const { return window_; }
    void setIcon(const std::string& pngPath);

    // The window as it is now: its size when not full screen, and whether it
    // is full screen. What display.txt remembers.
    DisplaySettings displaySettings() const;
    void setFullscreen(bool on);
    bool fullscreen() const;

    bool peek(Message& out) override;
    void postQuit(int exitCode) override;

    bool acquire() override;
    bool readKeyboard(uint8_t keys[256]) override;
    bool readMouse(MouseState& out) override;
    void setMouseCaptured(bool captured) override;
    void placePointer(int x, int y) override;

    // Whether the pointer is in relative mode now (captured and focused).
    bool pointerCaptured() const;

  private:
    explicit SdlVideo(SDL_Window* window);
    struct Pending;
    std::unique_ptr<Pending> pending_;
    SDL_Window* window_;
};

} // namespace plt
