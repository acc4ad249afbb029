#include "platform/plt_RenderDevice.h"

#include "platform/plt_SdlFile.h"
#include "platform/plt_SdlVideo.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <future>
#include <map>
#include <thread>

namespace plt {

namespace {

constexpr int kWidth = RenderDevice::kWidth;
constexpr int kHeight = RenderDevice::kHeight;

static_assert(sizeof(SDL_Color) == 4, "the vertex colour is handed to SDL in place");

// What an image's alpha says about it: whether it is opaque throughout and
// where its visible part lies.
struct Coverage {
    bool opaque = false;
    TexelRect content;
    CoverMap map; // empty for an opaque image
};

// A picture made on one renderer. SDL frees a renderer's textures with it, so
// the image holds a flag that the device clears when it goes.
struct SdlImage {
    SdlImage(SDL_Texture* t, SDL_Renderer* r, std::shared_ptr<bool> a, const Coverage& c)
        : texture(t), owner(r), alive(std::move(a)), coverage(c) {}
    ~SdlImage() {
        if (*alive) SDL_DestroyTexture(texture);
    }
    SdlImage(const SdlImage&) = delete;
    SdlImage& operator=(const SdlImage&) = delete;

    SDL_Texture* texture;
    SDL_Renderer* owner;
    std::shared_ptr<bool> alive;
    Coverage coverage;
};

class SdlRenderDevice;

// A texture of one renderer: its picture made at once, or, on a device that
// defers decoding, made from its file the first time it is drawn (or asked
// what its alpha covers). Its size is known from the file's header.
class SdlTexture final : public Texture {
  public:
    SdlTexture(std::shared_ptr<SdlImage> image, int w, int h)
        : image_(std::move(image)), width_(w), height_(h) {}
    SdlTexture(SdlRenderDevice* device, std::shared_ptr<bool> alive, std::string path, int w,
               int h)
        : device_(device), alive_(std::move(alive)), path_(std::move(path)), width_(w),
          height_(h) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool opaque() const override { return made() && image_->coverage.opaque; }
    TexelRect content() const override {
        return made() ? image_->coverage.content : TexelRect{0, 0, width_, height_};
    }
    Cover coverOf(const TexelRect& r) const override {
        if (!made()) return Cover::Mixed;
        return image_->coverage.opaque ? Cover::Opaque : image_->coverage.map.coverOf(r);
    }
    SDL_Texture* handle(SDL_Renderer* renderer) const {
        return (made() && *image_->alive && image_->owner == renderer) ? image_->texture : nullptr;
    }

  private:
    bool made() const;

    mutable std::shared_ptr<SdlImage> image_;
    // Deferred: the device that makes the picture, while it lives.
    SdlRenderDevice* device_ = nullptr;
    std::shared_ptr<bool> alive_;
    std::string path_;
    mutable bool tried_ = false;
    int width_;
    int height_;
};

// When a device decodes its image files: as each is loaded; when each is
// first drawn (its size read from its header meanwhile); or, for the window,
// on helper threads from when the texture script names them, each made into
// a picture when first drawn.
enum class Decode { AtLoad, WhenDrawn, AheadOfDrawing };

class SdlRenderDevice final : public RenderDevice {
  public:
    // When its image files are decoded (see Decode).
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target, Decode decode)
        : renderer_(renderer), target_(target), alive_(std::make_shared<bool>(true)),
          defer_(decode != Decode::AtLoad), ahead_(decode == Decode::AheadOfDrawing) {
        batch_.reserve(4096);
        SDL_RendererInfo info;
        software_ =
            SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    ~SdlRenderDevice() override {
        forgetDecoded();
        forgetAhead();
        *alive_ = false;
        SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
    }

    void clear(uint8_t r, uint8_t g, uint8_t b) override {
        if (!enabled_) return;
        dropBatch();
        // A window of another shape than 4:3 shows the picture letterboxed:
        // the whole window black, then the picture's colour inside the bars,
        // copied rather than blended (it is opaque). Without bars one clear
        // does both, at a fraction of the cost of filling a rectangle.
        const SDL_Rect picture = pictureRect();
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const bool bars =
            picture.x != 0 || picture.y != 0 || picture.w != outW || picture.h != outH;
        SDL_SetRenderDrawColor(renderer_, bars ? 0 : r, bars ? 0 : g, bars ? 0 : b, 0xFF);
        SDL_RenderClear(renderer_);
        if (!bars) return;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, r, g, b, 0xFF);
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    void present() override {
        forgetDecoded();
        if (!enabled_) return;
        flush();
        runBeforePresent();
        SDL_RenderPresent(renderer_);
    }
    void setDrawingEnabled(bool enabled) override {
        if (!enabled) flush();
        enabled_ = enabled;
    }
    bool drawingEnabled() const override { return enabled_; }
    bool cutsExactly() const override { return !software_; }
    std::string driverName() const override {
        SDL_RendererInfo info;
        return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
    }

    bool saveScreenshot(const std::string& path, std::string& error) override;
    bool readPixels(std::vector<uint8_t>& rgba, std::string& error) override;
    std::unique_ptr<Texture> loadImage(const std::string& path, std::string& error) override;
    void prefetchImages(const std::vector<std::string>& paths) override;
    std::unique_ptr<Texture> createTexture(int width, int height, const uint8_t* rgba,
                                           std::string& error) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, size_t count) override;

    // The picture of an image file, made once while any texture shows it;
    // null (said once, on the error stream) when it cannot be decoded.
    std::shared_ptr<SdlImage> imageOf(const std::string& path);

  private:
    SDL_Rect pictureRect() const;
    static bool scaleInto(const uint8_t* from, int w, int h, uint8_t* to, std::string& error);
    std::shared_ptr<SdlImage> wrapSurface(SDL_Surface* surface, std::string& error);
    void forgetDecoded();
    void decodeAhead(const std::vector<std::string>& paths);
    void forgetAhead();
    SDL_Surface* takeAhead(const std::string& path);
    void submit(const Vertex* first, size_t count);
    void flush();
    void pushSoftwareTriangle(const Vertex& a, const Vertex& b, const Vertex& c, int depth);
    static Cover coverUnder(const Texture& texture, const Vertex* corners);
    static bool oneToOne(const Texture& texture, const Vertex* corners, TexelRect& texels);
    void dropBatch() { batch_.clear(); }

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    std::shared_ptr<bool> alive_;
    bool software_ = false;
    bool enabled_ = true;
    bool defer_ = false;
    bool ahead_ = false;
    // Files decoding on helper threads, by path, taken when first drawn;
    // the threads of every batch, joined when the device goes.
    std::map<std::string, std::shared_future<SDL_Surface*>> decoding_;
    std::vector<std::thread> decoders_;
    std::map<std::string, std::weak_ptr<SdlImage>> images_; // deferred pictures, by file
    // Consecutive triangles of one texture go to SDL in one call; the storage
    // is kept from frame to frame.
    std::vector<Vertex> batch_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchSolid_ = false;   // the batch is copied, not blended
    bool batchNearest_ = false; // and sampled at the nearest texel
    // Images decoded since the last frame was shown, by path: building a
    // level asks for one picture for every decoration that shows it.
    struct Decoded {
        SDL_Surface* surface;
        bool prefetched;
    };
    std::map<std::string, Decoded> decoded_;
};

void SdlRenderDevice::drawTriangles(const Texture* texture, const Vertex* vertices, size_t count) {
    if (!enabled_ || !vertices || count < 3) return;
    SDL_Texture* handle = nullptr;
    if (texture) {
        handle = static_cast<const SdlTexture*>(texture)->handle(renderer_);
        if (!handle) return; // a texture of a device that is gone
    }
    count -= count % 3;
    for (size_t i = 0; i < count; i += 3) {
        const Vertex* v = vertices + i;
        // Nearest sampling is the cheaper path of a rasterizer that samples
        // by pixel; SDL's software triangles keep their own.
        TexelRect texels;
        const bool nearest = handle && !software_ && oneToOne(*texture, v, texels);
        const Cover cover = !handle ? Cover::Mixed
                            : nearest ? texture->coverOf(texels)
                                      : coverUnder(*texture, v);
        // Blending a clear texel leaves the pixel as it was; blending an
        // opaque texel under an opaque colour gives the texel itself
        // (a * s + (1 - a) * d with a = 0 or 1): leaving the one out and
        // copying the other is the same picture, and spares the rasterizer
        // reading what is underneath.
        if (cover == Cover::Clear) continue;
        const bool solid =
            cover == Cover::Opaque && v[0].a == 0xFF && v[1].a == 0xFF && v[2].a == 0xFF;
        if (handle != batchTexture_ || solid != batchSolid_ || nearest != batchNearest_) {
            flush();
            batchTexture_ = handle;
            batchSolid_ = solid;
            batchNearest_ = nearest;
        }
        Vertex t[3] = {v[0], v[1], v[2]};
        for (Vertex& c : t) {
            // SDL refuses the whole call for one coordinate outside 0..1.
            c.u = std::clamp(c.u, 0.0f, 1.0f);
            c.v = std::clamp(c.v, 0.0f, 1.0f);
        }
        if (software_) {
            pushSoftwareTriangle(t[0], t[1], t[2], 0);
        } else {
            batch_.insert(batch_.end(), t, t + 3);
        }
    }
}

// Whether a triangle shows its texels one to a pixel, upright, mirrored or
// turned by quarter turns, each pixel centre on a texel centre: the texel
// coordinate s = u w is then +-x or +-y plus a whole number (a centre
// x + 1/2 lands on n + 1/2), and so is t = v h. A linear sample there
// gives the texel itself, which is what a nearest sample reads; `texels`
// are then exactly the texels the triangle shows.
bool SdlRenderDevice::oneToOne(const Texture& texture, const Vertex* v, TexelRect& texels) {
    constexpr float kTolerance = 1e-3f; // of a texel
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    const float e1x = v[1].x - v[0].x, e1y = v[1].y - v[0].y;
    const float e2x = v[2].x - v[0].x, e2y = v[2].y - v[0].y;
    const float det = e1x * e2y - e2x * e1y;
    if (det == 0.0f) return false;
    // The gradients of s and t across the screen, from two edges.
    const float s1 = (v[1].u - v[0].u) * w, s2 = (v[2].u - v[0].u) * w;
    const float t1 = (v[1].v - v[0].v) * h, t2 = (v[2].v - v[0].v) * h;
    const float g[4] = {(s1 * e2y - s2 * e1y) / det, (s2 * e1x - s1 * e2x) / det,
                        (t1 * e2y - t2 * e1y) / det, (t2 * e1x - t1 * e2x) / det};
    auto near = [&](float a, float b) { return std::fabs(a - b) <= kTolerance; };
    auto unit = [&](float a) { return near(std::fabs(a), 1.0f); };
    auto zero = [&](float a) { return near(a, 0.0f); };
    const bool upright = unit(g[0]) && zero(g[1]) && zero(g[2]) && unit(g[3]);
    const bool turned = zero(g[0]) && unit(g[1]) && unit(g[2]) && zero(g[3]);
    if (!upright && !turned) return false;
    // Corners on texel corners: s and t whole where x and y are whole.
    auto whole = [&](float a) { return near(a, std::round(a)); };
    for (int i = 0; i < 3; ++i)
        if (!whole(v[i].x) || !whole(v[i].y) || !whole(v[i].u * w) || !whole(v[i].v * h))
            return false;
    auto texel = [](float a) { return static_cast<int>(std::round(a)); };
    texels = TexelRect{texel(std::min({v[0].u, v[1].u, v[2].u}) * w),
                       texel(std::min({v[0].v, v[1].v, v[2].v}) * h),
                       texel(std::max({v[0].u, v[1].u, v[2].u}) * w),
                       texel(std::max({v[0].v, v[1].v, v[2].v}) * h)};
    return true;
}

// What the texels a triangle can read are (its coordinates as SDL gets
// them, clamped to 0..1).
Cover SdlRenderDevice::coverUnder(const Texture& texture, const Vertex* v) {
    auto clamped = [](float c) { return std::clamp(c, 0.0f, 1.0f); };
    const float u0 = clamped(std::min({v[0].u, v[1].u, v[2].u}));
    const float u1 = clamped(std::max({v[0].u, v[1].u, v[2].u}));
    const float v0 = clamped(std::min({v[0].v, v[1].v, v[2].v}));
    const float v1 = clamped(std::max({v[0].v, v[1].v, v[2].v}));
    return texture.coverOf(texelsRead(u0, v0, u1, v1, texture.width(), texture.height()));
}

namespace {

Vertex midpoint(const Vertex& a, const Vertex& b) {
    auto mix = [](uint8_t p, uint8_t q) { return static_cast<uint8_t>((p + q + 1) / 2); };
    Vertex m;
    m.x = 0.5f * (a.x + b.x);
    m.y = 0.5f * (a.y + b.y);
    m.r = mix(a.r, b.r);
    m.g = mix(a.g, b.g);
    m.b = mix(a.b, b.b);
    m.a = mix(a.a, b.a);
    m.u = 0.5f * (a.u + b.u);
    m.v = 0.5f * (a.v + b.v);
    return m;
}

} // namespace

// SDL's software triangle filler overflows its fixed-point steps on large
// triangles (a full-screen quad of a 1024 x 768 image reads outside the
// texture, or crashes). Triangles are therefore split at their edge midpoints
// until none spans more than kMaxSpan pixels; the mapping stays affine, so the
// picture is the same. Pieces wholly off the screen are dropped.
void SdlRenderDevice::pushSoftwareTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                                           int depth) {
    constexpr float kMaxSpan = 192.0f;
    constexpr int kMaxDepth = 10;
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (maxX < 0.0f || maxY < 0.0f || minX > kWidth || minY > kHeight) return;
    if ((maxX - minX <= kMaxSpan && maxY - minY <= kMaxSpan) || depth >= kMaxDepth) {
        batch_.push_back(a);
        batch_.push_back(b);
        batch_.push_back(c);
        return;
    }
    const Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    pushSoftwareTriangle(a, ab, ca, depth + 1);
    pushSoftwareTriangle(ab, b, bc, depth + 1);
    pushSoftwareTriangle(ca, bc, c, depth + 1);
    pushSoftwareTriangle(ab, bc, ca, depth + 1);
}

void SdlRenderDevice::submit(const Vertex* first, size_t count) {
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(renderer_, batchTexture_, &first->x, stride,
                          reinterpret_cast<const SDL_Color*>(&first->r), stride, &first->u, stride,
                          static_cast<int>(count), nullptr, 0, 0);
}

void SdlRenderDevice::flush() {
    if (batch_.empty()) return;
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_,
                                batchSolid_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_ScaleMode want = batchNearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        SDL_ScaleMode now = want;
        SDL_GetTextureScaleMode(batchTexture_, &now);
        if (now != want) SDL_SetTextureScaleMode(batchTexture_, want);
    }
    if (software_) {
        // Given two triangles that make an upright rectangle, SDL's software
        // path copies a rectangle of the texture instead, which cannot turn
        // the image (a quad rotated by 90 degrees loses a corner): one
        // triangle per call keeps it from pairing them.
        for (size_t i = 0; i + 2 < batch_.size(); i += 3)
            submit(&batch_[i], 3);
    } else {
        submit(batch_.data(), batch_.size());
    }
    batch_.clear();
}

// The picture's rectangle in the renderer's output pixels: the whole target
// off screen; in a window scaled to fit, the part inside the bars.
SDL_Rect SdlRenderDevice::pictureRect() const {
    SDL_Rect view{0, 0, kWidth, kHeight};
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetViewport(renderer_, &view);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return SDL_Rect{static_cast<int>(view.x * sx), static_cast<int>(view.y * sy),
                    static_cast<int>(view.w * sx), static_cast<int>(view.h * sy)};
}

bool SdlRenderDevice::readPixels(std::vector<uint8_t>& rgba, std::string& error) {
    flush();
    rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    const SDL_Rect r = pictureRect();
    if (r.w <= 0 || r.h <= 0) {
        error = "the window shows no picture";
        return false;
    }
    // A window of another size shows the picture scaled: read what it shows
    // at its own size and bring it back to 1024 x 768.
    const bool scaled = r.w != kWidth || r.h != kHeight;
    std::vector<uint8_t> shown;
    uint8_t* into = rgba.data();
    if (scaled) {
        shown.resize(static_cast<size_t>(r.w) * r.h * 4);
        into = shown.data();
    }
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, into, r.w * 4) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (scaled && !scaleInto(shown.data(), r.w, r.h, rgba.data(), error)) return false;
    // Every pixel of the game's picture is opaque; the software target keeps
    // whatever alpha the blending left, which a PNG would show.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 0xFF;
    return true;
}

bool SdlRenderDevice::scaleInto(const uint8_t* from, int w, int h, uint8_t* to,
                                std::string& error) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(from), w, h, 32,
                                                          w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(to, kWidth, kHeight, 32, kWidth * 4,
                                                          SDL_PIXELFORMAT_RGBA32);
    const bool ok = src && dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
    if (!ok) error = SDL_GetError();
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return ok;
}

bool SdlRenderDevice::saveScreenshot(const std::string& path, std::string& error) {
    std::vector<uint8_t> pixels;
    return readPixels(pixels, error) && savePng(path, pixels.data(), kWidth, kHeight, error);
}

// SDL's software triangles map texture coordinates 0..1 onto texels 0..w-1
// (not 0..w), which squeezes the image by a texel. One more column and row,
// copies of the last ones, make 0..1 cover the w texels whole.
SDL_Surface* padForSoftware(SDL_Surface* surface) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!src) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, src->w + 1, src->h + 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        SDL_LockSurface(src);
        SDL_LockSurface(out);
        for (int y = 0; y <= src->h; ++y) {
            const auto* row = static_cast<const uint32_t*>(src->pixels) +
                              std::min(y, src->h - 1) * (src->pitch / 4);
            auto* dst = static_cast<uint32_t*>(out->pixels) + y * (out->pitch / 4);
            std::copy(row, row + src->w, dst);
            dst[src->w] = row[src->w - 1];
        }
        SDL_UnlockSurface(out);
        SDL_UnlockSurface(src);
    }
    SDL_FreeSurface(src);
    return out;
}

// One row of alpha bytes (every fourth byte from `alpha`): where its
// visible texels start and end, and whether all of them are opaque.
struct RowCoverage {
    int first;
    int last; // first > last: nothing visible
    bool opaque;
};

RowCoverage rowCoverage(const uint8_t* alpha, int w) {
    uint8_t all = 0xFF;
    for (int x = 0; x < w; ++x)
        all &= alpha[4 * x];
    if (all == 0xFF) return {0, w - 1, true};
    int first = 0;
    while (first < w && alpha[4 * first] == 0)
        ++first;
    int last = w - 1;
    while (last >= first && alpha[4 * last] == 0)
        --last;
    return {first, last, false};
}

// Reads the image's alpha. An image without an alpha channel, colour key
// or palette (whose entries may carry alpha) is opaque throughout.
Coverage coverageOf(SDL_Surface* surface) {
    Coverage c;
    c.content = {0, 0, surface->w, surface->h};
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(surface, &key) == 0;
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !keyed && !surface->format->palette) {
        c.opaque = true;
        return c;
    }
    // 32-bit pixels with alpha in the top byte (what the image loader gives)
    // are read in place: the alpha is every fourth byte from the fourth.
    const bool inPlace = SDL_BYTEORDER == SDL_LIL_ENDIAN && !keyed &&
                         surface->format->BytesPerPixel == 4 &&
                         surface->format->Amask == 0xFF000000u;
    SDL_Surface* rgba =
        inPlace ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return c; // nothing known: drawn whole, blended
    SDL_LockSurface(rgba);
    int x0 = rgba->w, y0 = rgba->h, x1 = 0, y1 = 0;
    bool opaque = true;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        const RowCoverage r = rowCoverage(row + 3, rgba->w);
        opaque = opaque && r.opaque;
        if (r.first > r.last) continue;
        x0 = std::min(x0, r.first);
        x1 = std::max(x1, r.last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (!opaque)
        c.map = CoverMap(static_cast<const uint8_t*>(rgba->pixels) + 3, rgba->w, rgba->h, 4,
                         rgba->pitch);
    SDL_UnlockSurface(rgba);
    if (rgba != surface) SDL_FreeSurface(rgba);
    c.opaque = opaque;
    c.content = x1 > x0 ? TexelRect{x0, y0, x1, y1} : TexelRect{};
    return c;
}

// The surface stays the caller's.
std::shared_ptr<SdlImage> SdlRenderDevice::wrapSurface(SDL_Surface* surface, std::string& error) {
    const Coverage coverage = coverageOf(surface);
    SDL_Surface* padded = nullptr;
    if (software_) {
        padded = padForSoftware(surface);
        if (!padded) {
            error = SDL_GetError();
            return nullptr;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, padded ? padded : surface);
    if (padded) SDL_FreeSurface(padded);
    if (!t) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<SdlImage>(t, renderer_, alive_, coverage);
}

std::unique_ptr<Texture> SdlRenderDevice::loadImage(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    if (defer_) {
        if (readImageSize(path, w, h, error))
            return std::make_unique<SdlTexture>(this, alive_, path, w, h);
        if (!error.empty()) return nullptr;
        // Not a PNG: its size is known only once it is decoded, so now.
    }
    auto it = decoded_.find(path);
    if (it == decoded_.end()) {
        SDL_Surface* s = loadImageFile(path, error);
        if (!s) return nullptr;
        it = decoded_.emplace(path, Decoded{s, false}).first;
    }
    std::shared_ptr<SdlImage> image = wrapSurface(it->second.surface, error);
    w = it->second.surface->w;
    h = it->second.surface->h;
    // A picture decoded ahead is asked for once; one decoded here may be
    // asked for again by the next object that shows it.
    if (it->second.prefetched) {
        SDL_FreeSurface(it->second.surface);
        decoded_.erase(it);
    }
    return image ? std::make_unique<SdlTexture>(std::move(image), w, h) : nullptr;
}

std::shared_ptr<SdlImage> SdlRenderDevice::imageOf(const std::string& path) {
    std::weak_ptr<SdlImage>& known = images_[path];
    if (std::shared_ptr<SdlImage> image = known.lock()) return image;
    std::string error;
    // One that failed ahead is tried again, to say why.
    SDL_Surface* s = takeAhead(path);
    if (!s) s = loadImageFile(path, error);
    std::shared_ptr<SdlImage> image = s ? wrapSurface(s, error) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!image) std::fprintf(stderr, "%s\n", error.c_str());
    known = image;
    return image;
}

// Made on first use, and only while the device lives; a picture that cannot
// be made is not tried again.
bool SdlTexture::made() const {
    if (image_) return true;
    if (tried_ || !device_ || !*alive_) return false;
    tried_ = true;
    image_ = device_->imageOf(path_);
    return image_ != nullptr;
}

// Files are decoded on as many threads as there are processors (at most
// four); the textures are still made one by one, on this thread, by
// loadImage. A file that fails is left out: loadImage tries it again and
// says why.
void SdlRenderDevice::prefetchImages(const std::vector<std::string>& paths) {
    if (ahead_) {
        decodeAhead(paths);
        return;
    }
    if (defer_) return; // decoded when drawn
    std::vector<std::string> wanted;
    for (const std::string& p : paths)
        if (!decoded_.count(p) && std::find(wanted.begin(), wanted.end(), p) == wanted.end())
            wanted.push_back(p);
    std::vector<SDL_Surface*> got(wanted.size(), nullptr);
    std::atomic<size_t> next{0};
    auto work = [&] {
        std::string error;
        for (size_t i = next++; i < wanted.size(); i = next++)
            got[i] = loadImageFile(wanted[i], error);
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> helpers;
    for (unsigned k = 1; k < threads && k < wanted.size(); ++k)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();
    for (size_t i = 0; i < wanted.size(); ++i)
        if (got[i]) decoded_.emplace(wanted[i], Decoded{got[i], true});
}

// The window's files are decoded on helper threads (as many as there are
// processors, at most four) while the game goes on: its first frame waits
// only for the pictures it shows. A picture is made from its file when it is
// first drawn, waiting then for its decoding if that is not done yet.
void SdlRenderDevice::decodeAhead(const std::vector<std::string>& paths) {
    struct Batch {
        std::vector<std::string> files;
        std::vector<std::promise<SDL_Surface*>> results;
        std::atomic<size_t> next{0};
    };
    auto batch = std::make_shared<Batch>();
    for (const std::string& p : paths)
        if (!decoding_.count(p) && !images_.count(p) &&
            std::find(batch->files.begin(), batch->files.end(), p) == batch->files.end())
            batch->files.push_back(p);
    if (batch->files.empty()) return;
    batch->results.resize(batch->files.size());
    for (size_t i = 0; i < batch->files.size(); ++i)
        decoding_.emplace(batch->files[i], batch->results[i].get_future().share());
    auto work = [batch] {
        std::string error;
        for (size_t i = batch->next++; i < batch->files.size(); i = batch->next++)
            batch->results[i].set_value(loadImageFile(batch->files[i], error));
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (unsigned k = 0; k < threads && k < batch->files.size(); ++k)
        decoders_.emplace_back(work);
}

SDL_Surface* SdlRenderDevice::takeAhead(const std::string& path) {
    auto it = decoding_.find(path);
    if (it == decoding_.end()) return nullptr;
    SDL_Surface* s = it->second.get();
    decoding_.erase(it);
    return s;
}

void SdlRenderDevice::forgetAhead() {
    for (std::thread& t : decoders_)
        t.join();
    decoders_.clear();
    for (auto& [path, result] : decoding_)
        SDL_FreeSurface(result.get());
    decoding_.clear();
}

void SdlRenderDevice::forgetDecoded() {
    for (auto& [path, d] : decoded_)
        SDL_FreeSurface(d.surface);
    decoded_.clear();
}

std::unique_ptr<Texture> SdlRenderDevice::createTexture(int width, int height, const uint8_t* rgba,
                                                        std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "empty image";
        return nullptr;
    }
    // The surface only borrows the pixels; the texture copies them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height,
                                                        32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return nullptr;
    }
    std::shared_ptr<SdlImage> image = wrapSurface(s, error);
    SDL_FreeSurface(s);
    return image ? std::make_unique<SdlTexture>(std::move(image), width, height) : nullptr;
}

} // namespace

std::unique_ptr<RenderDevice> createWindowRenderDevice(SdlVideo& video, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // OpenGL first: on Mesa's CPU rasterizer it drew the menu screens about
    // as fast as OpenGL ES 2 or faster (the best-time pages up to twice as
    // fast) and two to eight times faster than SDL's software renderer
    // (measured by bench_frames). SDL_RENDER_DRIVER in the environment still
    // chooses, and SDL falls back to the others when OpenGL cannot be had.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_DEFAULT);
    SDL_Renderer* r = SDL_CreateRenderer(video.window(), -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(video.window(), -1, 0);
    if (!r) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RenderSetLogicalSize(r, kWidth, kHeight);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlRenderDevice>(r, nullptr, Decode::AheadOfDrawing);
}

std::unique_ptr<RenderDevice> createOffscreenRenderDevice(std::string& error, Decoding decoding) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (!r) {
        error = SDL_GetError();
        SDL_FreeSurface(target);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlRenderDevice>(
        r, target,
        decoding == Decoding::OnDraw  ? Decode::WhenDrawn
        : decoding == Decoding::Ahead ? Decode::AheadOfDrawing
                                      : Decode::AtLoad);
}

std::string screenshotName(const std::tm& local) {
    char name[64];
    if (std::strftime(name, sizeof name, "gloamby-%Y%m%d-%H%M%S.png", &local) == 0)
        return "gloamby.png";
    return name;
}

bool savePng(const std::string& path, const uint8_t* rgba, int width, int height,
             std::string& error) {
    // SDL only reads the pixels through the surface; it never writes them.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    // The stream is closed here, not by the library, whose own save ignores
    // the close: a full disk shows up only when the last bytes are flushed.
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    bool ok = out != nullptr;
    if (ok) ok = IMG_SavePNG_RW(shot, out, 0) == 0;
    if (!ok) error = SDL_GetError();
    if (out && SDL_RWclose(out) != 0 && ok) {
        ok = false;
        error = SDL_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace plt
