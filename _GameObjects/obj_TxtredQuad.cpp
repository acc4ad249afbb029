/*
 * Draws an image owned by the object itself through a one-frame animation. setTexture() loads the
 * image and fills in sizes left at 0, then buildQuad() turns the sizes and repeat flags into
 * texture coordinates. A later change of image, size or repeat needs buildQuad() again, since the
 * frame holds copies of these values.
 */
#include "_GameObjects/obj_TxtredQuad.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_Graphics/gfx_Graphics.h"
#include "platform/plt_RenderDevice.h"

#include <cassert>
#include <cmath>

namespace {
// The private list is never filled by a script, so the kind is only a label.
constexpr int kPrivateKind = TxtredQuad::kType;
constexpr const char* kQuadAnimation = "Quad";
} // namespace

TxtredQuad::TxtredQuad(const std::string& texturePath, float x_, float y_, float width_,
                       float height_, float depth, float rotation_, int layer)
    : Object(x_, y_, width_, height_, rotation_, depth), layer_(layer) {
    setTexture(texturePath);
    buildQuad();
}

TxtredQuad::TxtredQuad(const BackgroundRecord& record, float x_, float y_)
    : Object(x_, y_, record.width, record.height, 0.0f, kBackgroundDepth), layer_(-1),
      repeatU_(record.repeatU != 0), repeatV_(record.repeatV != 0) {
    assert(std::isfinite(record.width) && std::isfinite(record.height) &&
           "background size is not a finite number");
    // A std::string must not be built from a null pointer, hence the substitute.
    setTexture(record.texture ? record.texture : "");
    buildQuad();
}

// Defined here, where plt::Texture is a complete type, because unique_ptr needs that to delete it.
TxtredQuad::~TxtredQuad() = default;

bool TxtredQuad::setTexture(const std::string& path) {
    if (path == texturePath_ && texture_) return true;
    texture_.reset();
    texturePath_.clear();
    imageWidth_ = imageHeight_ = 0;
    if (!g_graphics) return false;
    texture_ = g_graphics->loadImage(path);
    if (!texture_) return false;
    imageWidth_ = static_cast<unsigned>(texture_->width());
    imageHeight_ = static_cast<unsigned>(texture_->height());
    // Only a size of 0 is filled in, so a second image is fitted to the size the first one gave;
    // resetSize() takes over the new one.
    if (width == 0.0f) width = static_cast<float>(imageWidth_);
    if (height == 0.0f) height = static_cast<float>(imageHeight_);
    texturePath_ = path;
    return true;
}

bool TxtredQuad::buildQuad() {
    // Past 1 the renderer repeats the image: width / imageWidth copies across.
    const bool haveImage = imageWidth_ > 0 && imageHeight_ > 0;
    // A repeating quad 1024 wide with an image 256 wide gets 4, so four copies lie side by side.
    // Without an image the extent stays 1, which also avoids dividing by 0.
    const float right = repeatU_ && haveImage ? width / static_cast<float>(imageWidth_) : 1.0f;
    const float bottom = repeatV_ && haveImage ? height / static_cast<float>(imageHeight_) : 1.0f;
    frames_.clear();
    Animation quad;
    quad.textureName = texturePath_;
    quad.frames.push_back(FrameRect{0.0f, 0.0f, right, bottom, 0.0f});
    frames_.push_back(AnimationEntry{kQuadAnimation, std::move(quad)});
    anim.loadAnimations(kPrivateKind, frames_); // a filled list runs no script
    return haveImage;
}

void TxtredQuad::resetSize() {
    width = static_cast<float>(imageWidth_);
    height = static_cast<float>(imageHeight_);
}

const plt::Texture* TxtredQuad::drawTexture() const { return visible_ ? texture_.get() : nullptr; }

bool TxtredQuad::isDrawn() const { return drawTexture() != nullptr && Object::isDrawn(); }
