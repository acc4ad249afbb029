#pragma once
#include "_Graphics/gfx_Matrix.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Camera;
class Object;
namespace plt {
class RenderDevice;
class Texture;
struct Vertex;
} // namespace plt

// One (layer, object) pair of the render list; the list does not own the object.
struct RenderEntry {
    int32_t layer;
    Object* object;
};

// A world corner for drawWorldTriangles: position, texture coordinates and a
// colour that multiplies the texel (0xAARRGGBB).
struct WorldVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    uint32_t colour = 0xFFFFFFFF;
};

// A unit quad (corners at +-0.5) scaled to width x height, turned by rotation
// degrees counter-clockwise and placed at (x, y, z). Texture coordinates past
// 1 repeat the image; u0 > u1 mirrors it.
struct Sprite {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    float rotation = 0.0f;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    uint32_t colour = 0xFFFFFFFF;
};

// The renderer: the render device, the texture registry, the cameras and the
// layer-sorted render list, drawn once per render pass by RenderFrame.
class Graphics final {
public:
    // A rectangle of the screen, in pixels from the top-left corner.
    struct ScreenRect {
        float x0, y0, x1, y1;
    };
    // Drawers that are not list entries, run at fixed layer thresholds.
    enum class Hook { BackEffects, Hero, Texts, FrontEffects, Count };
    static constexpr const char* kTextureScript = "_Graphics/gfx_LoadTextures.lua";
    static constexpr const char* kGreenFile = "_Assets/_art/art_green.png";
    static constexpr uint32_t kClearColour = 0xFF2957F9;

    explicit Graphics(plt::RenderDevice* device);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    bool initDevice();
    plt::RenderDevice* getDevice() const { return device_; }
    Camera* getCamera() const { return currentCamera_; }
    Camera* createCamera(float x, float y, float eyeZ, float targetZ);

    void addToRenderList(Object* object, int32_t layer);
    void removeFromRenderList(Object* object);
    void clearRenderList();
    void sortRenderList();
    const std::vector<RenderEntry>& renderList() const { return renderList_; }

    // Texture registry: the first texture registered under a name stays.
    bool loadTexture(const std::string& name, const std::string& file);
    const plt::Texture* findTexture(const std::string& name) const;
    size_t textureCount() const { return textures_.size(); }
    // After a run that reports success, "green" is registered from greenFile.
    bool loadTextures(const std::string& script = kTextureScript,
                      const std::string& greenFile = kGreenFile);
    void releaseTextures();
    // What the last loadTextures could not load: one line per file, naming
    // it and saying why (missing, unreadable, not an image).
    const std::vector<std::string>& textureFailures() const { return textureFailures_; }

    // The hero hook also tells whether there is a player; an empty function
    // unregisters. Hooks run at most once a frame.
    void setHook(Hook hook, std::function<void()> fn);
    bool hasHook(Hook hook) const { return static_cast<bool>(hooks_[index(hook)]); }

    void setCameraTransforms();
    void render();

    // Drawing for the hooks and other drawers, through the current camera.
    // Images outside the registry (textured quads, texts) are owned by the caller.
    std::unique_ptr<plt::Texture> loadImage(const std::string& file);
    std::unique_ptr<plt::Texture> createTexture(int width, int height, const uint8_t* rgba);
    void drawSprite(const plt::Texture* texture, const Sprite& sprite);
    void drawWorldTriangles(const plt::Texture* texture, const WorldVertex* vertices, size_t count);
    // A rectangle in screen pixels, (x, y) its top-left corner from the top left.
    void drawScreenQuad(const plt::Texture* texture, float x, float y, float w, float h,
                        float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f,
                        uint32_t colour = 0xFFFFFFFF);
    // Screen pixel of a world point and its view depth; false when it lies
    // outside the near and far planes.
    bool worldToScreen(float x, float y, float z, float& sx, float& sy) const;

private:
    static size_t index(Hook h) { return static_cast<size_t>(h); }
    void runHook(Hook hook);
    void runThresholdHooks(int32_t layer);
    void drawEntry(const Object& object);
    const plt::Texture* textureOf(const Object& object);
    size_t firstVisibleEntry();
    bool coversScreen(const Object& object);
    // A piece of a unit quad: quad fractions t (x from the left, y from the
    // top) and the image coordinates at its edges.
    struct Piece {
        float t0x, t1x, t0y, t1y;
        float u0, u1, v0, v1;
    };
    // An upright piece split into rectangles of clear, opaque and mixed texels.
    struct Cell {
        int i0, i1, j0, j1; // columns [i0, i1) and rows [j0, j1) of the grid
        int cover;          // a plt::Cover
    };
    // Rows [top, bottom) of the screen.
    struct Band {
        size_t entry; // what draws over these rows
        int top;
        int bottom;
    };
    void findCoveredRows(size_t first);
    void addCoveredRows(size_t entry);
    void hideUnder(size_t entry);
    void emitCropped(const Matrix& full, const plt::Texture* texture, const Sprite& s);
    void emitCells(const Matrix& full, const plt::Texture* texture, const Piece& p,
                   uint32_t colour);
    void mergeCells(const plt::Texture* texture, int columns, int rows);
    void emitQuad(const Matrix& world, float t0x, float t1x,
                  float t0y, float t1y, float u0, float u1, float v0, float v1, uint32_t colour);
    void emitVisibleRows(const Matrix& m, const Piece& p, const plt::Vertex* corners,
                         uint32_t colour);
    void emitPiece(const Matrix& m, const Piece& p, uint32_t colour, bool cutHidden);
    void noteOpaque(size_t from);
    void emitClipped(const float clip[3][4], const WorldVertex* corners);
    void reportMissing(const std::string& name);

    plt::RenderDevice* device_;
    Camera* currentCamera_ = nullptr;
    std::vector<std::unique_ptr<Camera>> cameras_;
    std::map<std::string, std::unique_ptr<plt::Texture>> textures_;
    std::vector<std::string> textureFailures_;
    std::vector<RenderEntry> renderList_;
    std::function<void()> hooks_[static_cast<size_t>(Hook::Count)];
    bool hookRan_[static_cast<size_t>(Hook::Count)] = {};
    Matrix viewProjection_;
    std::set<std::string> reportedMissing_;
    // Scratch storage kept between frames so that drawing allocates nothing.
    std::vector<plt::Vertex> scratch_;
    // A sprite's mixed rectangles, drawn after its opaque ones: they do not
    // overlap, and the device then changes from copying to blending once.
    std::vector<plt::Vertex> blendScratch_;
    std::vector<float> cellEdgesX_; // a split piece's grid lines, in texels
    std::vector<float> cellEdgesY_;
    std::vector<Cell> cells_;       // its merged rectangles
    std::vector<size_t> openCells_; // rectangles still growing down the grid
    // Screen rows that an opaque part of a later entry paints over from edge
    // to edge, found before the list is drawn; what is drawn under them is
    // cut off there.
    std::vector<Band> bands_;
    std::vector<Band> hidden_;          // those over the entry being drawn
    bool findingCovers_ = false;        // emitting only to see what covers
    std::vector<ScreenRect> opaqueRects_; // what the measured entry covers
    std::vector<ScreenRect> rowSpans_;
};

extern Graphics* g_graphics;

// Replaces any graphics object by a new one on plt::services().render, runs
// the texture script and makes the camera; false (and no graphics) when the
// device is missing or the script does not report success. A file the
// script names that cannot be loaded is a failure too: `failure`, when
// given, then says which files and why (the game cannot be drawn without
// them), and the graphics are kept.
bool CreateGraphics(const std::string& textureScript = Graphics::kTextureScript,
                    std::string* failure = nullptr);
void DestroyGraphics();
void RenderFrame();
