#pragma once
#include "platform/plt_CoverMap.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plt {

class SdlVideo;

// One corner of a screen triangle: position in pixels from the top-left
// corner of the 1024 x 768 picture, colour that multiplies the texel, and
// texture coordinates (0..1 across the whole image).
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    uint8_t r = 0xFF;
    uint8_t g = 0xFF;
    uint8_t b = 0xFF;
    uint8_t a = 0xFF;
    float u = 0.0f;
    float v = 0.0f;
};

// A rectangle of texels: columns x0..x1-1, rows y0..y1-1.
struct TexelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// An image on the device. Owned by whoever asked for it; it may outlive the
// device that made it (it is then inert).
class Texture {
  public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Every texel wholly opaque: what it is drawn over cannot show through.
    virtual bool opaque() const { return false; }
    // The smallest rectangle holding every texel that is not wholly
    // transparent (empty for an image that is transparent throughout).
    virtual TexelRect content() const { return {0, 0, width(), height()}; }
    // Whether the texels of a rectangle (cut to the image) are all clear,
    // all opaque or neither; unsure answers are Mixed.
    virtual Cover coverOf(const TexelRect& r) const {
        (void)r;
        return opaque() ? Cover::Opaque : Cover::Mixed;
    }
};

// Draws the game's 1024 x 768 picture.
class RenderDevice {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    virtual ~RenderDevice() = default;
    virtual void clear(uint8_t r, uint8_t g, uint8_t b) = 0;
    virtual void present() = 0;
    // While disabled every drawing call is accepted and dropped; the headless
    // runner rasterizes only the passes it takes pictures of.
    virtual void setDrawingEnabled(bool enabled) = 0;
    virtual bool drawingEnabled() const = 0;
    // Whether part of a triangle, cut along a line through it, draws its
    // pixels exactly as the whole triangle did: true where texels are
    // sampled at the pixel's own position (OpenGL's interpolation); SDL's
    // software triangles step their texels from the corners and land a
    // texel off along another cut.
    virtual bool cutsExactly() const { return false; }
    // Which renderer draws ("opengl", "software"...), for the benchmarks.
    virtual std::string driverName() const { return ""; }
    // Writes the last finished frame as a PNG.
    virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
    // The current picture, 1024 x 768 RGBA rows from the top, alpha forced opaque.
    virtual bool readPixels(std::vector<uint8_t>& rgba, std::string& error) = 0;

    // An image file (PNG and what SDL_image reads) at its own size, linear filtering.
    virtual std::unique_ptr<Texture> loadImage(const std::string& path, std::string& error) = 0;
    // Decodes these image files ahead, side by side, for the loadImage
    // calls that follow (the window's device goes on meanwhile and makes
    // each picture when it is first drawn); nothing else changes.
    virtual void prefetchImages(const std::vector<std::string>& paths) { (void)paths; }
    // Rows of width x height RGBA pixels, top row first.
    virtual std::unique_ptr<Texture> createTexture(int width, int height, const uint8_t* rgba,
                                                   std::string& error) = 0;
    // `count` vertices, three per triangle, blended by source alpha. A
    // triangle whose texels are all opaque, under opaque vertex colours, is
    // copied, and one whose texels are all clear is left out: both give the
    // same pixels for less work. A null
    // texture draws the vertex colours alone. Texture coordinates outside
    // 0..1 are clamped: a repeating image is split by the caller.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, size_t count) = 0;

    // Runs `task` once the next frame is finished, just before it is shown:
    // a window's picture can only be read then.
    void atNextPresent(std::function<void()> task) { beforePresent_ = std::move(task); }

  protected:
    void runBeforePresent() {
        if (!beforePresent_) return;
        std::function<void()> task = std::move(beforePresent_);
        beforePresent_ = nullptr;
        task();
    }

  private:
    std::function<void()> beforePresent_;
};

// The file name of a picture taken at a local time: gloamby-YYYYMMDD-HHMMSS.png.
std::string screenshotName(const std::tm& local);

// Writes rows of width x height RGBA pixels, top row first, as a PNG.
bool savePng(const std::string& path, const uint8_t* rgba, int width, int height,
             std::string& error);

// The accelerated renderer of the game's window (no vsync: the main loop paces).
std::unique_ptr<RenderDevice> createWindowRenderDevice(SdlVideo& video, std::string& error);
// When an image file is decoded: as it is loaded, or the first time it is
// drawn (its size then comes from its header, and a texture of a file that
// turns out not to decode draws nothing, its fault written once to stderr),
// or on helper threads from when prefetchImages names it, its picture made
// when first drawn (what the window's device does).
enum class Decoding { OnLoad, OnDraw, Ahead };

// The software renderer into an off-screen 1024 x 768 surface. The headless
// runner draws few passes, and never most of the pictures a level loads:
// they are decoded when drawn.
std::unique_ptr<RenderDevice> createOffscreenRenderDevice(std::string& error,
                                                          Decoding decoding = Decoding::OnDraw);

} // namespace plt
