#pragma once
#include "platform/plt_RenderDevice.h"

#include <string>
#include <vector>

namespace plt {

// A device that draws nothing and remembers every call, for tests of what
// the game asks to be drawn and in which order. Images are still decoded, so
// a missing or broken file fails as it would on a real device.
class RecordingRenderDevice final : public RenderDevice {
public:
    enum class CallType { Clear, Draw, Present };
    struct Call {
        CallType type = CallType::Draw;
        const Texture* texture = nullptr; // Draw
        std::vector<Vertex> vertices;     // Draw
        uint8_t r = 0, g = 0, b = 0;      // Clear
    };
    // A texture that knows where it came from. One made from pixels also
    // knows its alpha, as a real device's does; a decoded file is taken as
    // neither opaque nor cut.
    class RecordedTexture final : public Texture {
    public:
        RecordedTexture(std::string source, int w, int h)
            : source_(std::move(source)), width_(w), height_(h), content_{0, 0, w, h} {}
        RecordedTexture(int w, int h, const uint8_t* rgba);
        int width() const override { return width_; }
        int height() const override { return height_; }
        bool opaque() const override { return opaque_; }
        TexelRect content() const override { return content_; }
        Cover coverOf(const TexelRect& r) const override {
            return opaque_ ? Cover::Opaque : map_.coverOf(r);
        }
        const std::string& source() const { return source_; }

    private:
        std::string source_;
        int width_;
        int height_;
        bool opaque_ = false;
        TexelRect content_;
        CoverMap map_; // made from pixels only
    };

    void clear(uint8_t r, uint8_t g, uint8_t b) override;
    void present() override;
    void setDrawingEnabled(bool enabled) override { enabled_ = enabled; }
    bool drawingEnabled() const override { return enabled_; }
    bool saveScreenshot(const std::string& path, std::string& error) override;
    bool readPixels(std::vector<uint8_t>& rgba, std::string& error) override;
    std::unique_ptr<Texture> loadImage(const std::string& path, std::string& error) override;
    std::unique_ptr<Texture> createTexture(int width, int height, const uint8_t* rgba,
                                           std::string& error) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, size_t count) override;
    bool cutsExactly() const override { return cutsExactly_; }
    void setCutsExactly(bool exact) { cutsExactly_ = exact; }

    const std::vector<Call>& calls() const { return calls_; }
    // Only the draw calls, in order.
    std::vector<const Call*> draws() const;
    void reset() { calls_.clear(); }
    int imagesLoaded() const { return imagesLoaded_; }

private:
    std::vector<Call> calls_;
    bool enabled_ = true;
    bool cutsExactly_ = false;
    int imagesLoaded_ = 0;
};

} // namespace plt
