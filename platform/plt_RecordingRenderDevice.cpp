/*
 * Stands in for a real renderer by appending clears, triangle draws and presents to one list in
 * call order. While drawing is disabled these three record nothing, yet textures are still made.
 * Requests for a picture fail with an error, since no pixels are ever produced.
 */
#include "platform/plt_RecordingRenderDevice.h"

#include "platform/plt_SdlFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace plt {

void RecordingRenderDevice::clear(uint8_t r, uint8_t g, uint8_t b) {
    if (!enabled_) return;
    Call c;
    c.type = CallType::Clear;
    c.r = r;
    c.g = g;
    c.b = b;
    calls_.push_back(std::move(c));
}

void RecordingRenderDevice::present() {
    if (!enabled_) return;
    // Runs before the Present entry is added, so whatever it records on this device comes ahead of
    // that entry.
    runBeforePresent();
    Call c;
    c.type = CallType::Present;
    calls_.push_back(std::move(c));
}

bool RecordingRenderDevice::saveScreenshot(const std::string&, std::string& error) {
    error = "a recording device has no picture";
    return false;
}

bool RecordingRenderDevice::readPixels(std::vector<uint8_t>&, std::string& error) {
    error = "a recording device has no picture";
    return false;
}

std::unique_ptr<Texture> RecordingRenderDevice::loadImage(const std::string& path,
                                                          std::string& error) {
    // The decoded surface is needed only for its success and its size, and is freed at once.
    // Failed loads are not counted.
    SDL_Surface* s = loadImageFile(path, error);
    if (!s) return nullptr;
    auto t = std::make_unique<RecordedTexture>(path, s->w, s->h);
    SDL_FreeSurface(s);
    ++imagesLoaded_;
    return t;
}

std::unique_ptr<Texture> RecordingRenderDevice::createTexture(int width, int height,
                                                              const uint8_t* rgba,
                                                              std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "empty image";
        return nullptr;
    }
    return std::make_unique<RecordedTexture>(width, height, rgba);
}

RecordingRenderDevice::RecordedTexture::RecordedTexture(int w, int h, const uint8_t* rgba)
    : source_("<pixels>"), width_(w), height_(h), opaque_(true), content_{w, h, 0, 0} {
    // The box starts inverted and grows around texels with nonzero alpha, its right and bottom
    // edges exclusive. A single such texel at (2, 1) gives x0 2, y0 1, x1 3, y1 2.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t a = rgba[4 * (static_cast<size_t>(y) * w + x) + 3];
            opaque_ = opaque_ && a == 0xFF;
            if (a == 0) continue;
            content_.x0 = std::min(content_.x0, x);
            content_.y0 = std::min(content_.y0, y);
            content_.x1 = std::max(content_.x1, x + 1);
            content_.y1 = std::max(content_.y1, y + 1);
        }
    }
    // Without a visible texel the box is still inverted, so it is replaced by the default one.
    if (content_.x1 <= content_.x0) content_ = TexelRect{};
    // An opaque texture needs no map, because coverOf answers before consulting it.
    if (!opaque_) map_ = CoverMap(rgba + 3, w, h, 4, 4 * w);
}

void RecordingRenderDevice::drawTriangles(const Texture* texture, const Vertex* vertices,
                                          size_t count) {
    if (!enabled_ || !vertices || count < 3) return;
    Call c;
    c.type = CallType::Draw;
    c.texture = texture;
    // Vertices are copied, and an incomplete last triangle is dropped: 8 vertices are kept as 6.
    // The texture is held by pointer only and must outlive any use of it through the record.
    c.vertices.assign(vertices, vertices + (count - count % 3));
    calls_.push_back(std::move(c));
}

// The pointers lead into calls_, so recording another call or calling reset() can leave them
// dangling.
std::vector<const RecordingRenderDevice::Call*> RecordingRenderDevice::draws() const {
    std::vector<const Call*> out;
    for (const Call& c : calls_)
        if (c.type == CallType::Draw) out.push_back(&c);
    return out;
}

} // namespace plt
