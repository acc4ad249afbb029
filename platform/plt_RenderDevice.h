#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace plt {

class SdlVideo;

// Draws the game's 1024 x 768 picture.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual void clear(uint8_t r, uint8_t g, uint8_t b) = 0;
    virtual void present() = 0;
    // While disabled every drawing call is accepted and dropped; the headless
    // runner rasterizes only the passes it takes pictures of.
    virtual void setDrawingEnabled(bool enabled) = 0;
    virtual bool drawingEnabled() const = 0;
    // Writes the last finished frame as a PNG.
    virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
};

// The accelerated renderer of the game's window (no vsync: the main loop paces).
std::unique_ptr<RenderDevice> createWindowRenderDevice(SdlVideo& video, std::string& error);
// The software renderer into an off-screen 1024 x 768 surface.
std::unique_ptr<RenderDevice> createOffscreenRenderDevice(std::string& error);

} // namespace plt
