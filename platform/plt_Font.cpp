#include "platform/plt_Font.h"

#include "platform/plt_SdlFile.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace plt {

namespace {

constexpr int kDefaultHeight = 16;

bool ensureInit(std::string& error) {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    error = std::string("font library: ") + TTF_GetError();
    return false;
}

// The game's fonts are 28 and 135 KiB; a font of a whole script with all
// its glyphs is a few MiB.
constexpr std::uint64_t kMaxFontBytes = 16u << 20;

TTF_Font* openAt(const std::string& path, int size, std::string& error) {
    SDL_RWops* rw = openFileStream(path, kMaxFontBytes, error);
    if (!rw) return nullptr;
    TTF_Font* f = TTF_OpenFontRW(rw, 1, size);
    if (!f) error = "cannot load the font " + path + ": " + TTF_GetError();
    return f;
}

// A face whose own style says Bold is drawn as it is; another gets the
// library's emboldening, which is what a weight of 700 asks for.
bool faceIsBold(TTF_Font* f) {
    const char* style = TTF_FontFaceStyleName(f);
    return style && std::strstr(style, "Bold") != nullptr;
}

} // namespace

std::unique_ptr<Font> Font::open(const std::string& path, int height, bool bold,
                                 std::string& error) {
    if (!ensureInit(error)) return nullptr;
    // At 72 dots per inch a point size of n gives an em square of n pixels.
    int size = height < 0 ? -height : (height == 0 ? kDefaultHeight : height);
    TTF_Font* f = openAt(path, size, error);
    if (!f) return nullptr;
    if (height > 0) {
        // A positive height is the whole line: ascent plus descent.
        const int line = TTF_FontHeight(f);
        if (line > 0 && line != height) {
            TTF_CloseFont(f);
            size = std::max(1, (height * size + line / 2) / line);
            f = openAt(path, size, error);
            if (!f) return nullptr;
        }
    }
    if (bold && !faceIsBold(f)) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    return std::unique_ptr<Font>(new Font(f, bold));
}

std::string Font::familyName(const std::string& path) {
    std::string error;
    return familyName(path, error);
}

std::string Font::familyName(const std::string& path, std::string& error) {
    if (!ensureInit(error)) return {};
    TTF_Font* f = openAt(path, kDefaultHeight, error);
    if (!f) return {};
    const char* family = TTF_FontFaceFamilyName(f);
    std::string name = family ? family : "";
    TTF_CloseFont(f);
    return name;
}

Font::~Font() {
    TTF_CloseFont(static_cast<TTF_Font*>(handle_));
}

int Font::lineHeight() const {
    return TTF_FontHeight(static_cast<TTF_Font*>(handle_));
}

bool Font::render(const std::string& text, std::vector<uint8_t>& rgba, int& width, int& height,
                  std::string& error) const {
    if (text.empty()) {
        error = "empty string";
        return false;
    }
    const SDL_Color white{0xFF, 0xFF, 0xFF, 0xFF};
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(handle_), text.c_str(), white);
    if (!glyphs) {
        error = std::string("text: ") + TTF_GetError();
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!s) {
        error = std::string("text: ") + SDL_GetError();
        return false;
    }
    width = s->w;
    height = s->h;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_LockSurface(s);
    for (int row = 0; row < height; ++row)
        std::memcpy(rgba.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4,
                    static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(row) * s->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

} // namespace plt
