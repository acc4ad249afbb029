#pragma once
#include "_GameObjects/obj_AnimControl.h"
#include "_Physics/phy_Object.h"
#include "_Physics/phy_Vector2D.h"

#include <memory>
#include <string>

class ControlPoint;
class Line;
namespace plt {
class Texture;
}

// Everything placed in the world and drawn as a textured quad. With an
// outline (count > 0) it is also a physics body.
class Object : public PhysicsObject {
public:
    // Where the hero's body centre is, when there is a hero; the player code
    // installs it.
    using HeroLocator = bool (*)(Vector2D& centre);
    static void setHeroLocator(HeroLocator locator);
    // False when there is no hero (or nobody installed a locator).
    static bool locateHero(Vector2D& centre);

    Object(float x, float y, float width, float height, float rotation, float z = 0.0f);
    // All numbers 0, both flags clear (particles).
    Object();
    ~Object() override;

    void preStep(Vector2D gravity) override;
    void advance(float t) override;
    void onHit(Line* line) override;
    Line** getLines(int& count) override;
    // Advances the animation; subclasses call it once a frame after their own logic.
    virtual void update();
    virtual int getType() const = 0;

    // Whether the renderer draws the object this frame (an object whose
    // animation shows nothing is not drawn).
    virtual bool isDrawn() const { return anim.hasFrame(); }
    // A texture of the object's own instead of the registry's.
    virtual const plt::Texture* textureOverride() const { return nullptr; }

    float getX() const { return x; }
    void setX(float v) { x = v; }
    float getY() const { return y; }
    void setY(float v) { y = v; }
    float getZ() const { return z; }
    void setZ(float v) { z = v; }
    float getWidth() const { return width; }
    void setWidth(float v) { width = v; }
    float getHeight() const { return height; }
    void setHeight(float v) { height = v; }
    float getRotation() const { return rotation; }
    void setRotation(float v) { rotation = v; }
    bool isFlipped() const { return flipped; }
    void toggleFlip() { flipped = !flipped; }
    bool isHit() const { return hit; }
    void clearHit() { hit = false; }

    FrameRect frameRect() const { return anim.getFrame(); }
    const std::string& textureName() const { return anim.getTextureName(); }
    AnimControl& getAnim() { return anim; }
    const AnimControl& getAnim() const { return anim; }

    // (px - x)^2 + (py - y)^2 < r^2
    bool isWithin(float px, float py, float r) const;
    // The hero's centre within width/2 + 16 and height/2 + 16 of ours.
    bool touchesHero() const;

    int getCount() const { return count; }
    ControlPoint* getPoints() { return points.get(); }

protected:
    // Corner points of the outline (mass 1, 12, drag 0.001, at rest) and the
    // lines joining corner i to i + 1 and the last to the first, of one kind.
    void buildOutline(const Vector2D* corners, int n, int lineKind);

    AnimControl anim;
    float x;
    float y;
    float z;
    float width;
    float height;
    float rotation;
    bool flipped = false;
    bool hit = false;
    std::unique_ptr<Line*[]> lineTable;
    std::unique_ptr<ControlPoint[]> points;
    std::unique_ptr<Line[]> lines;
    int count = 0;
};
