#include "platform/plt_RenderDevice.h"

#include "platform/plt_SdlVideo.h"

#include <SDL.h>
#include <SDL_image.h>

namespace plt {

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class SdlRenderDevice final : public RenderDevice {
public:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target)
        : renderer_(renderer), target_(target) {}
    ~SdlRenderDevice() override {
        SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
    }

    void clear(uint8_t r, uint8_t g, uint8_t b) override {
        if (!enabled_) return;
        SDL_SetRenderDrawColor(renderer_, r, g, b, 0xFF);
        SDL_RenderClear(renderer_);
    }
    void present() override {
        if (!enabled_) return;
        SDL_RenderPresent(renderer_);
        haveFrame_ = true;
    }
    void setDrawingEnabled(bool enabled) override { enabled_ = enabled; }
    bool drawingEnabled() const override { return enabled_; }

    bool saveScreenshot(const std::string& path, std::string& error) override {
        SDL_Surface* shot =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) {
            error = SDL_GetError();
            return false;
        }
        bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                       shot->pitch) == 0;
        // Every pixel of the game's picture is opaque; the software target
        // keeps whatever alpha the blending left, which a PNG would show.
        if (ok) {
            auto* px = static_cast<uint8_t*>(shot->pixels);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) px[y * shot->pitch + x * 4 + 3] = 0xFF;
            ok = IMG_SavePNG(shot, path.c_str()) == 0;
        }
        if (!ok) error = SDL_GetError();
        SDL_FreeSurface(shot);
        return ok;
    }

private:
    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    bool enabled_ = true;
    bool haveFrame_ = false;
};

} // namespace

std::unique_ptr<RenderDevice> createWindowRenderDevice(SdlVideo& video, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = SDL_CreateRenderer(video.window(), -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(video.window(), -1, 0);
    if (!r) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RenderSetLogicalSize(r, kWidth, kHeight);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlRenderDevice>(r, nullptr);
}

std::unique_ptr<RenderDevice> createOffscreenRenderDevice(std::string& error) {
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
    return std::make_unique<SdlRenderDevice>(r, target);
}

} // namespace plt
