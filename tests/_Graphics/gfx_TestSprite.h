#pragma once
#include "_GameObjects/obj_Object.h"

// A drawable object for renderer tests: shows frame (0, 0, 1, 1) of the
// texture `texture` (by default "Quad").
class TestSprite final : public Object {
public:
    TestSprite(float x, float y, float w, float h, int type = 5, float rotation = 0.0f,
               float z = 0.0f, const char* texture = "Quad")
        : Object(x, y, w, h, rotation, z), type_(type) {
        list_.push_back({"Show", Animation{texture, {FrameRect{0, 0, 1, 1, 0}}, 0}});
        anim.loadAnimations(0, list_); // a filled list runs no script
    }
    int getType() const override { return type_; }
    bool isDrawn() const override { return visible && Object::isDrawn(); }
    const plt::Texture* textureOverride() const override { return ownTexture; }
    void flip() { toggleFlip(); }

    bool visible = true;
    const plt::Texture* ownTexture = nullptr;

private:
    int type_;
    AnimationList list_; // one per sprite: each test picks its own texture name
};

// A quad that shows only an image of its own, and nothing without one.
class OwnImageQuad final : public Object {
public:
    OwnImageQuad(float x, float y, float w, float h) : Object(x, y, w, h, 0.0f) {}
    int getType() const override { return 14; }
    bool isDrawn() const override { return image != nullptr; }
    const plt::Texture* textureOverride() const override { return image; }
    FrameRect frame() const { return frameRect(); }

    const plt::Texture* image = nullptr;
};
