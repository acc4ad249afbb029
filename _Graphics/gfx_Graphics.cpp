#include "_Graphics/gfx_Graphics.h"

#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_LuaScript.h"
#include "platform/plt_RenderDevice.h"
#include "platform/plt_Services.h"

#include <lua.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

Graphics* g_graphics = nullptr;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// One repeat of a tiled block's texture per 64 world units.
constexpr float kBlockTile = 0.015625f;
constexpr float kViewWidth = 1024.0f;
constexpr float kViewHeight = 768.0f;
// 0x3F7FFFFE: two representable floats below 1.
constexpr float kNearPlane = 0.99999988f;
constexpr float kFarPlane = 100.0f;
// A texture repeated more often than this along one axis is cut short.
constexpr int kMaxRepeats = 1024;

const char* const kGreenName = "green";

// One axis of a quad whose texture coordinate runs from a to b across it.
// Past 0..1 the image repeats, so the axis is cut at whole coordinates into
// cells k with coordinates k..k+1, each drawn with s = coordinate - k.
struct Repeat {
    float a;
    float b;
    int first;
    int last;
    bool split;
};

Repeat makeRepeat(float a, float b) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    if ((lo >= 0.0f && hi <= 1.0f) || a == b || !std::isfinite(lo) || !std::isfinite(hi))
        return {a, b, 0, 0, false};
    const int first = static_cast<int>(std::floor(lo));
    int last = std::max(first, static_cast<int>(std::ceil(hi)) - 1);
    last = std::min(last, first + kMaxRepeats - 1);
    return {a, b, first, last, true};
}

// The part of the axis in cell k: quad fractions t0..t1, image coordinates s0..s1.
struct Span {
    float t0;
    float t1;
    float s0;
    float s1;
};

Span spanOf(const Repeat& r, int k) {
    if (!r.split) return {0.0f, 1.0f, r.a, r.b};
    const float kf = static_cast<float>(k);
    const float lo = std::max(std::min(r.a, r.b), kf);
    const float hi = std::min(std::max(r.a, r.b), kf + 1.0f);
    const float len = r.b - r.a;
    // t(value) = (value - a) / (b - a); a mirrored axis runs from hi to lo.
    const float from = len > 0.0f ? lo : hi;
    const float to = len > 0.0f ? hi : lo;
    return {(from - r.a) / len, (to - r.a) / len, from - kf, to - kf};
}

// The near plane sits two ulps short of the eye's unit distance, so a corner
// at depth 0 lands a hair off its whole pixel (1023.9999 for 1024); that hair
// would leave the last column of a full-screen quad unfilled.
float snapToPixel(float p) {
    const float whole = std::round(p);
    return std::fabs(p - whole) < 1e-3f ? whole : p;
}

plt::Vertex toScreen(const float c[4], float u, float v, uint32_t colour) {
    plt::Vertex out;
    // D3D viewport: x_ndc -1..1 -> 0..1024, y_ndc 1..-1 -> 0..768.
    out.x = snapToPixel((c[0] / c[3] + 1.0f) * (kViewWidth * 0.5f));
    out.y = snapToPixel((1.0f - c[1] / c[3]) * (kViewHeight * 0.5f));
    out.u = u;
    out.v = v;
    out.a = static_cast<uint8_t>(colour >> 24);
    out.r = static_cast<uint8_t>(colour >> 16);
    out.g = static_cast<uint8_t>(colour >> 8);
    out.b = static_cast<uint8_t>(colour);
    return out;
}

// All four corners beyond one edge of the screen: nothing of the quad shows.
bool offScreen(const plt::Vertex* v) {
    auto all = [v](auto beyond) { return beyond(v[0]) && beyond(v[1]) && beyond(v[2]) && beyond(v[3]); };
    return all([](const plt::Vertex& p) { return p.x < 0.0f; }) ||
           all([](const plt::Vertex& p) { return p.x > kViewWidth; }) ||
           all([](const plt::Vertex& p) { return p.y < 0.0f; }) ||
           all([](const plt::Vertex& p) { return p.y > kViewHeight; });
}

// A clip-space corner with what is interpolated along a cut edge.
struct ClipVertex {
    float c[4];
    float u;
    float v;
    float rgba[4];
};

// The planes are tested on w, the view depth, which the game's depths give
// exactly (w = z - eyeZ); the projected z would lose the two-ulp margin of
// the near plane to rounding and drop everything at depth 0.
bool inDepthRange(float w) { return w >= kNearPlane && w <= kFarPlane; }
bool insideNear(const ClipVertex& p) { return p.c[3] >= kNearPlane; }
bool insideFar(const ClipVertex& p) { return p.c[3] <= kFarPlane; }
float nearDistance(const ClipVertex& p) { return p.c[3] - kNearPlane; }
float farDistance(const ClipVertex& p) { return kFarPlane - p.c[3]; }

ClipVertex lerp(const ClipVertex& p, const ClipVertex& q, float t) {
    ClipVertex r;
    for (int i = 0; i < 4; ++i) r.c[i] = p.c[i] + (q.c[i] - p.c[i]) * t;
    for (int i = 0; i < 4; ++i) r.rgba[i] = p.rgba[i] + (q.rgba[i] - p.rgba[i]) * t;
    r.u = p.u + (q.u - p.u) * t;
    r.v = p.v + (q.v - p.v) * t;
    return r;
}

// Sutherland-Hodgman against one plane; a triangle becomes at most 5 corners.
int clipAgainst(const ClipVertex* in, int n, ClipVertex* out, bool (*inside)(const ClipVertex&),
                float (*distance)(const ClipVertex&)) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& p = in[i];
        const ClipVertex& q = in[(i + 1) % n];
        const bool pin = inside(p);
        const bool qin = inside(q);
        if (pin) out[m++] = p;
        if (pin != qin) {
            const float dp = distance(p);
            const float dq = distance(q);
            out[m++] = lerp(p, q, dp / (dp - dq));
        }
    }
    return m;
}

uint32_t packColour(const float rgba[4]) {
    auto channel = [](float f) {
        return static_cast<uint32_t>(std::clamp(f, 0.0f, 255.0f) + 0.5f);
    };
    return channel(rgba[3]) << 24 | channel(rgba[0]) << 16 | channel(rgba[1]) << 8 |
           channel(rgba[2]);
}

void unpackColour(uint32_t colour, float rgba[4]) {
    rgba[0] = static_cast<float>((colour >> 16) & 0xFF);
    rgba[1] = static_cast<float>((colour >> 8) & 0xFF);
    rgba[2] = static_cast<float>(colour & 0xFF);
    rgba[3] = static_cast<float>(colour >> 24);
}

int dispatchLoadTexture(lua_State* L) {
    using Member = bool (Graphics::*)(const std::string&, const std::string&);
    Member m = nullptr;
    LuaScript::member(L, &m, sizeof m);
    auto* graphics = static_cast<Graphics*>(LuaScript::object(L));
    const char* name = LuaScript::stringArg(L, 2);
    const char* file = LuaScript::stringArg(L, 3);
    bool result = false;
    try {
        result = (graphics->*m)(name, file);
    } catch (...) {
        LuaScript::keepException(L, std::current_exception());
    }
    lua_pushboolean(L, result);
    return LuaScript::finish(L, 1);
}

// The files of the script's table GloambyTextures ({name, file} pairs),
// which LoadTextures is about to load one by one; none when it has no such
// table.
std::vector<std::string> scriptedFiles(LuaScript& lua) {
    std::vector<std::string> files;
    lua_State* L = lua.state();
    if (lua_getglobal(L, "GloambyTextures") == LUA_TTABLE) {
        const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, -1));
        for (lua_Integer i = 1; i <= n; ++i) {
            if (lua_rawgeti(L, -1, i) == LUA_TTABLE) {
                if (lua_rawgeti(L, -1, 2) == LUA_TSTRING) files.emplace_back(lua_tostring(L, -1));
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    return files;
}

} // namespace

Graphics::Graphics(plt::RenderDevice* device) : device_(device) {}

Graphics::~Graphics() {
    releaseTextures();
    cameras_.clear();
    currentCamera_ = nullptr;
    clearRenderList();
}

bool Graphics::initDevice() {
    if (!device_) return false;
    // Room for a frame's worth of quads; the storage is kept for good.
    scratch_.reserve(6 * 64);
    return true;
}

Camera* Graphics::createCamera(float x, float y, float eyeZ, float targetZ) {
    const int id = static_cast<int>(cameras_.size()) + 1;
    cameras_.push_back(std::make_unique<Camera>(x, y, eyeZ, targetZ, id));
    currentCamera_ = cameras_.back().get();
    return currentCamera_;
}

void Graphics::addToRenderList(Object* object, int32_t layer) {
    if (object) renderList_.push_back({layer, object});
}

void Graphics::removeFromRenderList(Object* object) {
    if (!object) return;
    std::erase_if(renderList_, [object](const RenderEntry& e) { return e.object == object; });
}

void Graphics::clearRenderList() { renderList_.clear(); }

void Graphics::sortRenderList() {
    std::stable_sort(renderList_.begin(), renderList_.end(),
                     [](const RenderEntry& a, const RenderEntry& b) { return a.layer < b.layer; });
}

bool Graphics::loadTexture(const std::string& name, const std::string& file) {
    if (!device_) return false;
    std::string error;
    std::unique_ptr<plt::Texture> texture = device_->loadImage(file, error);
    if (!texture) {
        textureFailures_.push_back("texture \"" + name + "\": " + error);
        return false;
    }
    textures_.emplace(name, std::move(texture)); // an existing name keeps its first image
    return true;
}

const plt::Texture* Graphics::findTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

bool Graphics::loadTextures(const std::string& script, const std::string& greenFile) {
    using Member = bool (Graphics::*)(const std::string&, const std::string&);
    const Member member = &Graphics::loadTexture;
    textureFailures_.clear();
    LuaScript lua;
    lua.bind("GameTable", "GFX", this,
             {{"LoadTexture", &dispatchLoadTexture, &member, sizeof member}});
    lua.runFile(script);
    device_->prefetchImages(scriptedFiles(lua));
    if (!lua.callBool("LoadTextures")) return false;
    loadTexture(kGreenName, greenFile);
    return true;
}

void Graphics::releaseTextures() { textures_.clear(); }

void Graphics::setHook(Hook hook, std::function<void()> fn) { hooks_[index(hook)] = std::move(fn); }

void Graphics::setCameraTransforms() {
    if (!currentCamera_) {
        viewProjection_ = Matrix::identity();
        return;
    }
    const Camera& c = *currentCamera_;
    const float eye[3] = {c.getX(), c.getY(), c.getEyeZ()};
    const float at[3] = {c.getX(), c.getY(), c.getTargetZ()};
    const float up[3] = {0.0f, 1.0f, 0.0f};
    viewProjection_ = Matrix::lookAtLH(eye, at, up) *
                      Matrix::perspectiveLH(kViewWidth, kViewHeight, kNearPlane, kFarPlane);
}

void Graphics::runHook(Hook hook) {
    bool& ran = hookRan_[index(hook)];
    if (ran) return;
    ran = true;
    if (hooks_[index(hook)]) hooks_[index(hook)]();
}

void Graphics::runThresholdHooks(int32_t layer) {
    // Tested in this order, so one entry can set off hero, texts and front
    // effects together, before itself.
    if (layer > 2) runHook(Hook::BackEffects);
    if (layer > 20) runHook(Hook::Hero);
    if (layer > 50) runHook(Hook::Texts);
    if (layer > 30) runHook(Hook::FrontEffects);
}

void Graphics::render() {
    if (!device_) return;
    device_->clear(static_cast<uint8_t>(kClearColour >> 16), static_cast<uint8_t>(kClearColour >> 8),
                   static_cast<uint8_t>(kClearColour));
    setCameraTransforms();
    std::fill(std::begin(hookRan_), std::end(hookRan_), false);
    // Entries under an opaque picture that fills the screen cannot be seen
    // and are not drawn; the hooks between them still run, in their order.
    const size_t first = firstVisibleEntry();
    findCoveredRows(first);
    // By index: a hook may add entries while the list is walked.
    for (size_t i = 0; i < renderList_.size(); ++i) {
        const RenderEntry entry = renderList_[i];
        runThresholdHooks(entry.layer);
        if (!entry.object || i < first) continue;
        hideUnder(i);
        drawEntry(*entry.object);
        hidden_.clear();
    }
    runHook(Hook::Hero); // the hero is drawn every frame, list or not
    device_->present();
}

void Graphics::reportMissing(const std::string& name) {
    if (reportedMissing_.insert(name).second)
        std::fprintf(stderr, "texture \"%s\" is not registered; what shows it is not drawn\n",
                     name.c_str());
}

const plt::Texture* Graphics::textureOf(const Object& object) {
    if (const plt::Texture* texture = object.textureOverride()) return texture;
    const std::string& name = object.textureName();
    const plt::Texture* texture = findTexture(name);
    if (!texture) reportMissing(name);
    return texture;
}

// The last entry that hides the whole screen under it, or 0. Only when the
// device draws: the runner's undrawn passes cost nothing here.
size_t Graphics::firstVisibleEntry() {
    if (!device_->drawingEnabled()) return 0;
    for (size_t i = renderList_.size(); i-- > 0;) {
        const Object* o = renderList_[i].object;
        if (o && coversScreen(*o)) return i;
    }
    return 0;
}

// An opaque image, drawn upright, whose quad holds the whole screen: every
// pixel under it is overwritten by one of its own.
bool Graphics::coversScreen(const Object& object) {
    if (!object.isDrawn() || object.getType() == ObjectType::Block || object.getRotation() != 0.0f)
        return false;
    const plt::Texture* texture = textureOf(object);
    if (!texture || !texture->opaque()) return false;
    const FrameRect r = object.frameRect();
    const float uMin = std::min(r.u0, r.u1), uMax = std::max(r.u0, r.u1);
    const float vMin = std::min(r.v0, r.v1), vMax = std::max(r.v0, r.v1);
    if (uMin < 0.0f || uMax > 1.0f || vMin < 0.0f || vMax > 1.0f) return false;
    // The quad's corners as drawEntry places them.
    const Matrix full = Matrix::scaling(object.getWidth(), object.getHeight(), 1.0f) *
                        Matrix::translation(std::floor(object.getX()), std::floor(object.getY()),
                                            object.getZ()) *
                        viewProjection_;
    float minX = kViewWidth, maxX = 0.0f, minY = kViewHeight, maxY = 0.0f;
    for (const float lx : {-0.5f, 0.5f}) {
        for (const float ly : {-0.5f, 0.5f}) {
            float c[4];
            full.transform(lx, ly, 0.0f, c);
            if (!inDepthRange(c[3]) || !std::isfinite(c[0]) || !std::isfinite(c[1])) return false;
            const plt::Vertex v = toScreen(c, 0.0f, 0.0f, 0);
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
    return minX <= 0.0f && minY <= 0.0f && maxX >= kViewWidth && maxY >= kViewHeight;
}

void Graphics::drawEntry(const Object& object) {
    // A pass that takes no picture looks nothing up: the texture is found,
    // and a missing one reported, on the passes that are drawn.
    if (!object.isDrawn() || !device_->drawingEnabled()) return;
    const plt::Texture* texture = textureOf(object);
    if (!texture) return;
    const FrameRect r = object.frameRect();
    Sprite s;
    // Whole units, so that sprites at depth 0 land on whole pixels.
    s.x = std::floor(object.getX());
    s.y = std::floor(object.getY());
    s.z = object.getZ();
    s.width = object.getWidth();
    s.height = object.getHeight();
    s.rotation = object.getRotation();
    s.u0 = r.u0;
    s.v0 = r.v0;
    s.u1 = r.u1;
    s.v1 = r.v1;
    if (object.getType() == ObjectType::Block) {
        s.u1 = s.width * kBlockTile;
        s.v1 = s.height * kBlockTile;
    }
    if (object.isFlipped()) std::swap(s.u0, s.u1);
    drawSprite(texture, s);
}

void Graphics::drawSprite(const plt::Texture* texture, const Sprite& s) {
    // A pass that takes no picture costs no geometry.
    if (!device_ || !device_->drawingEnabled()) return;
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z) ||
        !std::isfinite(s.width) || !std::isfinite(s.height) || !std::isfinite(s.rotation)) {
        assert(false && "a sprite with a position, size or turn that is not a finite number");
        return;
    }
    // world = scale(w, h, 1) * rotZ(rotation) * translate(x, y, z)
    const Matrix world = Matrix::scaling(s.width, s.height, 1.0f) *
                         Matrix::rotationZ(s.rotation * kDegreesToRadians) *
                         Matrix::translation(s.x, s.y, s.z);
    const Matrix full = world * viewProjection_;
    const Repeat ru = makeRepeat(s.u0, s.u1);
    const Repeat rv = makeRepeat(s.v0, s.v1);
    scratch_.clear();
    blendScratch_.clear();
    // Only upright: along a turned edge the cut's rounding moved a pixel of
    // the spinning cursor by one level.
    const bool cuttable = texture && s.rotation == 0.0f && device_->cutsExactly();
    if (!ru.split && !rv.split && cuttable) {
        emitCropped(full, texture, s);
    } else {
        for (int kx = ru.first; kx <= ru.last; ++kx) {
            const Span sx = spanOf(ru, kx);
            for (int ky = rv.first; ky <= rv.last; ++ky) {
                const Span sy = spanOf(rv, ky);
                const Piece p{sx.t0, sx.t1, sy.t0, sy.t1, sx.s0, sx.s1, sy.s0, sy.s1};
                if (cuttable)
                    emitCells(full, texture, p, s.colour);
                else
                    emitQuad(full, p.t0x, p.t1x, p.t0y, p.t1y, p.u0, p.u1, p.v0, p.v1, s.colour);
            }
        }
    }
    scratch_.insert(scratch_.end(), blendScratch_.begin(), blendScratch_.end());
    if (!scratch_.empty() && device_ && !findingCovers_)
        device_->drawTriangles(texture, scratch_.data(), scratch_.size());
}

namespace {

// One axis of a sprite cut down to the image's visible part: the quad
// fractions t0..t1 and image coordinates c0..c1 that keep it. A sample at
// image coordinate c reads texels floor(c w - 0.5) and the next, so past
// one texel beyond the visible texels [lo, hi) nothing can show; the cut
// falls there, where every pixel drawn would have been left as it was.
struct Cut {
    float t0;
    float t1;
    float c0;
    float c1;
    bool empty;
};

Cut cutAxis(float a, float b, int lo, int hi, int size) {
    if (lo <= 0 && hi >= size) return {0.0f, 1.0f, a, b, false};
    if (hi <= lo || a == b) return {0.0f, 1.0f, a, b, hi <= lo};
    const float n = static_cast<float>(size);
    const float keepLo = std::max(std::min(a, b), static_cast<float>(lo - 1) / n);
    const float keepHi = std::min(std::max(a, b), static_cast<float>(hi + 1) / n);
    if (keepLo >= keepHi) return {0.0f, 1.0f, a, b, true};
    // t(c) = (c - a) / (b - a); a mirrored axis runs from hi to lo.
    const float from = b > a ? keepLo : keepHi;
    const float to = b > a ? keepHi : keepLo;
    return {(from - a) / (b - a), (to - a) / (b - a), from, to, false};
}

} // namespace

// A picture mostly transparent (a full-screen layer with an empty top
// half) is drawn only over its visible part.
void Graphics::emitCropped(const Matrix& full, const plt::Texture* texture, const Sprite& s) {
    const plt::TexelRect c = texture->content();
    const Cut x = cutAxis(s.u0, s.u1, c.x0, c.x1, texture->width());
    const Cut y = cutAxis(s.v0, s.v1, c.y0, c.y1, texture->height());
    if (x.empty || y.empty) return;
    emitCells(full, texture, Piece{x.t0, x.t1, y.t0, y.t1, x.c0, x.c1, y.c0, y.c1}, s.colour);
}

namespace {

// Grid lines every kCellTexels texels from lo to hi (both ends kept).
constexpr float kCellTexels = 64.0f;
// A piece with more cells than this is drawn whole (an image repeated
// to a huge size); one with fewer than two needs no split.
constexpr int kMaxCells = 4096;
constexpr float kMinSplitTexels = 128.0f * 128.0f;

void gridLines(float lo, float hi, std::vector<float>& lines) {
    lines.clear();
    lines.push_back(lo);
    for (float g = (std::floor(lo / kCellTexels) + 1.0f) * kCellTexels; g < hi; g += kCellTexels)
        lines.push_back(g);
    lines.push_back(hi);
}

// Quad fraction of image coordinate c on an axis whose piece runs from t0
// at coordinate c0 to t1 at c1.
float fractionOf(float c, float c0, float c1, float t0, float t1) {
    return t0 + (t1 - t0) * (c - c0) / (c1 - c0);
}

} // namespace

// A large picture is cut along a grid of texels into rectangles, each of
// clear, opaque or mixed texels, and those of one kind that touch are
// drawn as one: the clear ones are left out and the device copies the
// opaque ones rather than blending them. A cliff layer whose lower half is
// solid rock is then blended only along its ragged top.
void Graphics::emitCells(const Matrix& full, const plt::Texture* texture, const Piece& p,
                         uint32_t colour) {
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    gridLines(std::min(p.u0, p.u1) * w, std::max(p.u0, p.u1) * w, cellEdgesX_);
    gridLines(std::min(p.v0, p.v1) * h, std::max(p.v0, p.v1) * h, cellEdgesY_);
    const int columns = static_cast<int>(cellEdgesX_.size()) - 1;
    const int rows = static_cast<int>(cellEdgesY_.size()) - 1;
    const bool opaqueColour = (colour >> 24) == 0xFF;
    // A small picture (an atlas frame, a creature) is not worth the cuts.
    const float texels = (cellEdgesX_.back() - cellEdgesX_.front()) *
                         (cellEdgesY_.back() - cellEdgesY_.front());
    if (columns * rows < 2 || columns * rows > kMaxCells || texels < kMinSplitTexels ||
        p.u0 == p.u1 || p.v0 == p.v1) {
        const size_t from = scratch_.size();
        emitPiece(full, p, colour, true);
        if (findingCovers_ && opaqueColour &&
            texture->coverOf(plt::texelsRead(p.u0, p.v0, p.u1, p.v1, texture->width(),
                                             texture->height())) == plt::Cover::Opaque)
            noteOpaque(from);
        return;
    }
    mergeCells(texture, columns, rows);
    for (const Cell& c : cells_) {
        if (c.cover == static_cast<int>(plt::Cover::Clear)) continue;
        const size_t from = scratch_.size();
        const float ua = cellEdgesX_[c.i0] / w, ub = cellEdgesX_[c.i1] / w;
        const float va = cellEdgesY_[c.j0] / h, vb = cellEdgesY_[c.j1] / h;
        // A mirrored axis runs from high coordinates to low.
        const bool flipU = p.u1 < p.u0, flipV = p.v1 < p.v0;
        const float u0 = flipU ? ub : ua, u1 = flipU ? ua : ub;
        const float v0 = flipV ? vb : va, v1 = flipV ? va : vb;
        emitQuad(full, fractionOf(u0, p.u0, p.u1, p.t0x, p.t1x),
                 fractionOf(u1, p.u0, p.u1, p.t0x, p.t1x),
                 fractionOf(v0, p.v0, p.v1, p.t0y, p.t1y),
                 fractionOf(v1, p.v0, p.v1, p.t0y, p.t1y), u0, u1, v0, v1, colour);
        if (findingCovers_ && opaqueColour && c.cover == static_cast<int>(plt::Cover::Opaque))
            noteOpaque(from);
        if (c.cover == static_cast<int>(plt::Cover::Mixed)) {
            blendScratch_.insert(blendScratch_.end(), scratch_.begin() + static_cast<long>(from),
                                 scratch_.end());
            scratch_.resize(from);
        }
    }
}

// The screen rectangle of the quad just emitted from scratch_[from] on, if
// it is one whole upright quad.
void Graphics::noteOpaque(size_t from) {
    if (scratch_.size() != from + 6) return;
    ScreenRect r{kViewWidth, kViewHeight, 0.0f, 0.0f};
    for (size_t i = from; i < scratch_.size(); ++i) {
        r.x0 = std::min(r.x0, scratch_[i].x);
        r.y0 = std::min(r.y0, scratch_[i].y);
        r.x1 = std::max(r.x1, scratch_[i].x);
        r.y1 = std::max(r.y1, scratch_[i].y);
    }
    for (size_t i = from; i < scratch_.size(); ++i) {
        const plt::Vertex& v = scratch_[i];
        if ((v.x != r.x0 && v.x != r.x1) || (v.y != r.y0 && v.y != r.y1)) return; // turned
    }
    opaqueRects_.push_back(r);
}

namespace {

// The rasterizer places corners to a fraction of a pixel: a pixel centre
// this close to an edge is not counted on either side.
constexpr float kEdgeSnap = 0.01f;
// Pictures with fewer texels than this are not looked at as covers.
constexpr int kMinCoverTexels = 128 * 128;

// Whether spans (sorted by x0) hold every pixel centre of a row. Spans that
// meet share the very same edge, whose pixels the rasterizer gives to one
// side or the other; only the outer ends keep clear of the centres.
bool spansHoldRow(const std::vector<Graphics::ScreenRect>& spans) {
    if (spans.empty() || spans.front().x0 + kEdgeSnap > 0.5f) return false;
    float reach = spans.front().x1;
    for (const Graphics::ScreenRect& s : spans) {
        if (s.x0 > reach) break;
        reach = std::max(reach, s.x1);
    }
    return reach - kEdgeSnap >= kViewWidth - 0.5f;
}

} // namespace

// Before the list is drawn: the screen rows that each large upright
// picture paints from edge to edge with opaque texels. Whatever an earlier
// entry would draw there is painted over, pixel for pixel, so it is not
// drawn (a level's water under the solid part of its cliffs).
void Graphics::findCoveredRows(size_t first) {
    bands_.clear();
    if (!device_->drawingEnabled() || !device_->cutsExactly()) return;
    findingCovers_ = true;
    // What the first entry drawn covers hides nothing.
    for (size_t i = first + 1; i < renderList_.size(); ++i) {
        const Object* o = renderList_[i].object;
        if (!o || !o->isDrawn() || o->getRotation() != 0.0f) continue;
        const plt::Texture* t = textureOf(*o);
        if (!t || t->width() * t->height() < kMinCoverTexels) continue;
        opaqueRects_.clear();
        drawEntry(*o);
        addCoveredRows(i);
    }
    scratch_.clear();
    findingCovers_ = false;
}

void Graphics::addCoveredRows(size_t entry) {
    if (opaqueRects_.empty()) return;
    int runStart = -1;
    const int rows = static_cast<int>(kViewHeight);
    for (int row = 0; row <= rows; ++row) {
        bool held = false;
        if (row < rows) {
            const float centre = static_cast<float>(row) + 0.5f;
            rowSpans_.clear();
            for (const ScreenRect& r : opaqueRects_)
                if (r.y0 + kEdgeSnap <= centre && centre <= r.y1 - kEdgeSnap) rowSpans_.push_back(r);
            std::sort(rowSpans_.begin(), rowSpans_.end(),
                      [](const ScreenRect& a, const ScreenRect& b) { return a.x0 < b.x0; });
            held = spansHoldRow(rowSpans_);
        }
        if (held && runStart < 0) runStart = row;
        if (!held && runStart >= 0) {
            bands_.push_back(Band{entry, runStart, row});
            runStart = -1;
        }
    }
}

// The rows covered by entries drawn after this one, by their top row.
void Graphics::hideUnder(size_t entry) {
    hidden_.clear();
    for (const Band& b : bands_)
        if (b.entry > entry) hidden_.push_back(b);
    std::sort(hidden_.begin(), hidden_.end(),
              [](const Band& a, const Band& b) { return a.top < b.top; });
}

// Row by row, runs of cells of one kind; a run exactly under a rectangle
// of its kind and width lengthens it, any other starts one.
void Graphics::mergeCells(const plt::Texture* texture, int columns, int rows) {
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    cells_.clear();
    openCells_.clear();
    for (int j = 0; j < rows; ++j) {
        const float va = cellEdgesY_[j] / h, vb = cellEdgesY_[j + 1] / h;
        size_t kept = 0; // open rectangles that reached this row, moved to the front
        int i = 0;
        while (i < columns) {
            auto coverAt = [&](int k) {
                return static_cast<int>(texture->coverOf(
                    plt::texelsRead(cellEdgesX_[k] / w, va, cellEdgesX_[k + 1] / w, vb,
                                    texture->width(), texture->height())));
            };
            const int cover = coverAt(i);
            int end = i + 1;
            while (end < columns && coverAt(end) == cover)
                ++end;
            bool grown = false;
            for (size_t k = kept; k < openCells_.size() && !grown; ++k) {
                Cell& c = cells_[openCells_[k]];
                if (c.i0 != i || c.i1 != end || c.cover != cover || c.j1 != j) continue;
                c.j1 = j + 1;
                std::swap(openCells_[k], openCells_[kept++]);
                grown = true;
            }
            if (!grown) {
                cells_.push_back(Cell{i, end, j, j + 1, cover});
                openCells_.push_back(cells_.size() - 1);
                std::swap(openCells_.back(), openCells_[kept++]);
            }
            i = end;
        }
        openCells_.resize(kept);
    }
}

// One piece of a unit quad: quad fractions t (x from the left, y from the top)
// and the image coordinates at its edges.
void Graphics::emitQuad(const Matrix& m, float t0x, float t1x, float t0y,
                        float t1y, float u0, float u1, float v0, float v1, uint32_t colour) {
    emitPiece(m, Piece{t0x, t1x, t0y, t1y, u0, u1, v0, v1}, colour, true);
}

// With cutHidden, the rows of an upright quad that a later entry paints
// over are left out.
void Graphics::emitPiece(const Matrix& m, const Piece& p, uint32_t colour, bool cutHidden) {
    const float t0x = p.t0x, t1x = p.t1x, t0y = p.t0y, t1y = p.t1y;
    const float u0 = p.u0, u1 = p.u1, v0 = p.v0, v1 = p.v1;
    const float lx0 = -0.5f + t0x;
    const float lx1 = -0.5f + t1x;
    const float ly0 = 0.5f - t0y; // v grows down the image, y up the world
    const float ly1 = 0.5f - t1y;
    float c[4][4];
    m.transform(lx0, ly0, 0.0f, c[0]);
    m.transform(lx1, ly0, 0.0f, c[1]);
    m.transform(lx0, ly1, 0.0f, c[2]);
    m.transform(lx1, ly1, 0.0f, c[3]);
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    bool allInside = true;
    for (const auto& p : c) allInside = allInside && inDepthRange(p[3]);
    if (allInside) {
        plt::Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = toScreen(c[i], uv[i][0], uv[i][1], colour);
        if (offScreen(v)) return;
        const bool upright = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x &&
                             v[1].x == v[3].x && v[0].y != v[2].y;
        if (cutHidden && !hidden_.empty() && upright) {
            emitVisibleRows(m, p, v, colour);
            return;
        }
        static constexpr int kOrder[6] = {0, 1, 2, 1, 3, 2};
        for (int i : kOrder) scratch_.push_back(v[i]);
        return;
    }
    // A quad crossing the near or far plane: cut each triangle.
    static constexpr int kTriangles[2][3] = {{0, 1, 2}, {1, 3, 2}};
    for (const auto& tri : kTriangles) {
        float clip[3][4];
        WorldVertex attrs[3];
        for (int k = 0; k < 3; ++k) {
            std::copy(c[tri[k]], c[tri[k]] + 4, clip[k]);
            attrs[k].u = uv[tri[k]][0];
            attrs[k].v = uv[tri[k]][1];
            attrs[k].colour = colour;
        }
        emitClipped(clip, attrs);
    }
}

// An upright quad whose corners' rows run from corners[0].y (at t0y) to
// corners[2].y (at t1y), emitted in the stretches of rows that no later
// entry covers. Screen y is affine in t along an upright quad, so a cut at
// row y falls at t = t0y + (t1y - t0y) (y - y0) / (y2 - y0); the cuts are
// at whole rows, half a pixel from any pixel centre.
void Graphics::emitVisibleRows(const Matrix& m, const Piece& p, const plt::Vertex* corners,
                               uint32_t colour) {
    const float yA = corners[0].y, yB = corners[2].y;
    const float lo = std::min(yA, yB), hi = std::max(yA, yB);
    auto emitRows = [&](float a, float b) {
        if (a <= lo && b >= hi) {
            static constexpr int kOrder[6] = {0, 1, 2, 1, 3, 2};
            for (int i : kOrder) scratch_.push_back(corners[i]);
            return;
        }
        auto at = [&](float y, float c0, float c1) { return c0 + (c1 - c0) * (y - yA) / (yB - yA); };
        Piece cut = p;
        cut.t0y = at(a, p.t0y, p.t1y);
        cut.t1y = at(b, p.t0y, p.t1y);
        cut.v0 = at(a, p.v0, p.v1);
        cut.v1 = at(b, p.v0, p.v1);
        emitPiece(m, cut, colour, false);
    };
    float from = lo;
    for (const Band& band : hidden_) {
        const float top = static_cast<float>(band.top), bottom = static_cast<float>(band.bottom);
        if (bottom <= from) continue;
        if (top >= hi) break;
        if (top > from) emitRows(from, top);
        from = std::max(from, bottom);
    }
    if (from < hi) emitRows(from, hi);
}

void Graphics::emitClipped(const float clip[3][4], const WorldVertex* corners) {
    ClipVertex in[3];
    for (int k = 0; k < 3; ++k) {
        std::copy(clip[k], clip[k] + 4, in[k].c);
        in[k].u = corners[k].u;
        in[k].v = corners[k].v;
        unpackColour(corners[k].colour, in[k].rgba);
    }
    ClipVertex mid[5];
    ClipVertex out[7];
    const int n1 = clipAgainst(in, 3, mid, &insideNear, &nearDistance);
    const int n2 = clipAgainst(mid, n1, out, &insideFar, &farDistance);
    // Past the near plane w >= zn > 0, so every corner left projects.
    for (int i = 1; i + 1 < n2; ++i) {
        for (const ClipVertex* p : {&out[0], &out[i], &out[i + 1]})
            scratch_.push_back(toScreen(p->c, p->u, p->v, packColour(p->rgba)));
    }
}

void Graphics::drawWorldTriangles(const plt::Texture* texture, const WorldVertex* vertices,
                                  size_t count) {
    if (!vertices || !device_ || !device_->drawingEnabled()) return;
    scratch_.clear();
    for (size_t i = 0; i + 2 < count; i += 3) {
        float clip[3][4];
        for (int k = 0; k < 3; ++k) {
            const WorldVertex& w = vertices[i + static_cast<size_t>(k)];
            viewProjection_.transform(w.x, w.y, w.z, clip[k]);
        }
        emitClipped(clip, vertices + i);
    }
    if (!scratch_.empty() && device_) device_->drawTriangles(texture, scratch_.data(), scratch_.size());
}

void Graphics::drawScreenQuad(const plt::Texture* texture, float x, float y, float w, float h,
                              float u0, float v0, float u1, float v1, uint32_t colour) {
    // Clip space of a screen point, so that toScreen gives it back unchanged.
    auto corner = [&](float px, float py, float u, float v) {
        const float c[4] = {px / (kViewWidth * 0.5f) - 1.0f, 1.0f - py / (kViewHeight * 0.5f),
                            0.0f, 1.0f};
        return toScreen(c, u, v, colour);
    };
    if (!device_) return;
    const plt::Vertex q[6] = {corner(x, y, u0, v0),         corner(x + w, y, u1, v0),
                              corner(x, y + h, u0, v1),     corner(x + w, y, u1, v0),
                              corner(x + w, y + h, u1, v1), corner(x, y + h, u0, v1)};
    device_->drawTriangles(texture, q, 6);
}

bool Graphics::worldToScreen(float x, float y, float z, float& sx, float& sy) const {
    float c[4];
    viewProjection_.transform(x, y, z, c);
    if (!inDepthRange(c[3])) return false;
    const plt::Vertex v = toScreen(c, 0.0f, 0.0f, 0);
    sx = v.x;
    sy = v.y;
    return true;
}

std::unique_ptr<plt::Texture> Graphics::loadImage(const std::string& file) {
    if (!device_) return nullptr;
    std::string error;
    auto t = device_->loadImage(file, error);
    if (!t) std::fprintf(stderr, "image %s\n", error.c_str());
    return t;
}

std::unique_ptr<plt::Texture> Graphics::createTexture(int width, int height, const uint8_t* rgba) {
    if (!device_) return nullptr;
    std::string error;
    auto t = device_->createTexture(width, height, rgba, error);
    if (!t) std::fprintf(stderr, "texture from pixels: %s\n", error.c_str());
    return t;
}

bool CreateGraphics(const std::string& textureScript, std::string* failure) {
    DestroyGraphics();
    auto graphics = std::make_unique<Graphics>(plt::services().render);
    if (!graphics->initDevice()) return false;
    // A script exception leaves no graphics object behind on its way up.
    // The script reports false when any of its files failed; those files
    // are named below.
    const bool allLoaded = graphics->loadTextures(textureScript);
    const std::vector<std::string> failed = graphics->textureFailures();
    if (!allLoaded && failed.empty()) return false;
    graphics->createCamera(712.0f, 384.0f, -1.0f, 0.0f);
    g_graphics = graphics.release();
    if (failed.empty()) return true;
    std::string why = textureScript + " names files that cannot be loaded:";
    for (const std::string& f : failed)
        why += "\n  " + f;
    if (failure)
        *failure = why;
    else
        std::fprintf(stderr, "%s\n", why.c_str());
    return false;
}

void DestroyGraphics() {
    if (!g_graphics) return;
    delete g_graphics;
    g_graphics = nullptr;
}

void RenderFrame() {
    if (!g_graphics) return;
    g_graphics->render();
}
