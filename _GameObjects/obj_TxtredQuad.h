#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameObjects/obj_Object.h"

#include <memory>
#include <string>

namespace plt {
class Texture;
}

// The record a level background is made from (the factory's type 16).
struct BackgroundRecord;

// A sprite with an image file of its own rather than a registry texture:
// decorations, air tanks, speech bubbles and the level backgrounds. Its
// animation is a private single frame that either stretches the image over the
// quad or repeats it once per image size.
class TxtredQuad final : public Object {
public:
    static constexpr int kType = ObjectType::Quad;
    static constexpr float kBackgroundDepth = 1.0f;

    // A size of 0 takes the image's size in that direction.
    TxtredQuad(const std::string& texturePath, float x, float y, float width, float height,
               float depth, float rotation, int layer = 0);
    // The background form: depth 1 behind the play plane, size and repeats from
    // the record. It still reports type 14.
    TxtredQuad(const BackgroundRecord& record, float x, float y);
    ~TxtredQuad() override;

    int getType() const override { return kType; }
    bool isDrawn() const override;
    const plt::Texture* textureOverride() const override { return drawTexture(); }

    // The same path again keeps the loaded image. Otherwise the old image is
    // released first, so a failed load leaves the quad without one.
    bool setTexture(const std::string& path);
    // Rebuilds the private frame: u runs 0..width / imageWidth when repeating
    // across, 0..1 otherwise, and v likewise down. False when there is no
    // image to map.
    bool buildQuad();
    void resetSize();

    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // The image while visible, null otherwise; the renderer skips a quad without one.
    const plt::Texture* drawTexture() const;

    int getLayer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    bool repeatsU() const { return repeatU_; }
    bool repeatsV() const { return repeatV_; }
    void setRepeat(bool u, bool v) {
        repeatU_ = u;
        repeatV_ = v;
    }
    unsigned getImageWidth() const { return imageWidth_; }
    unsigned getImageHeight() const { return imageHeight_; }
    const std::string& getTexturePath() const { return texturePath_; }

private:
    int layer_;
    std::unique_ptr<plt::Texture> texture_;
    bool repeatU_ = false;
    bool repeatV_ = false;
    bool visible_ = true;
    unsigned imageWidth_ = 0;
    unsigned imageHeight_ = 0;
    AnimationList frames_; // the one private animation
    std::string texturePath_;
};
