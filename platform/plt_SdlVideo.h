#pragma once
#include "platform/plt_InputDevice.h"
#include "platform/plt_Messages.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace plt {

// The game's window and its event queue. SDL's events become the window
// messages of the game (close, keys, characters, focus) and the readings of
// the keyboard and mouse device.
class SdlVideo final : public MessageQueue, public InputDevice {
public:
    // Opens the 1024 x 768 window "Gloamby The Starfish"; null and a reason
    // when there is no display.
    static std::unique_ptr<SdlVideo> open(std::string& error);
    ~SdlVideo() override;

    SDL_Window* window() const { return window_; }
    void setIcon(const std::string& pngPath);

    bool peek(Message& out) override;
    void postQuit(int exitCode) override;

    bool acquire() override;
    bool readKeyboard(uint8_t keys[256]) override;
    bool readMouse(MouseState& out) override;
    void setMouseCaptured(bool captured) override;

private:
    explicit SdlVideo(SDL_Window* window);
    struct Pending;
    std::unique_ptr<Pending> pending_;
    SDL_Window* window_;
};

} // namespace plt
