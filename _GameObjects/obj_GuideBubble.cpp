/*
 * Shows tutorial messages in a bubble placed relative to a manatee that it requests from the
 * object factory. update() measures how far the camera moved since the last frame, moves or turns
 * the manatee accordingly, and then places the bubble at the manatee's position plus offset_.
 * Message changes come from outside through showNext() and step(), which refit the size to the new
 * frame.
 */
#include "_GameObjects/obj_GuideBubble.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_Manatee.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"

AnimationList GuideBubble::animations_;

GuideBubble::GuideBubble(float x_, float y_, float width_, float height_)
    : Object(x_, y_, width_, height_, 0.0f, 0.0f) {
    anim.loadAnimations(kAnimationSet, animations_);
    anim.setAnimationIndex(static_cast<size_t>(message_));
    fitToFrame();
    lastCamera_ = cameraPosition();
    // Without a factory manatee_ stays null, and update() then leaves the bubble where it is.
    if (g_objectFactory)
        manatee_ =
            static_cast<Manatee*>(g_objectFactory->create(Manatee::kType, kManateeX, kManateeY));
}

// width = (u1 - u0) 1024, height = (v1 - v0) 1024.
void GuideBubble::fitToFrame() {
    if (!anim.hasFrame()) return;
    const FrameRect f = anim.getFrame();
    // Frame coordinates are fractions of the texture: u from 0.25 to 0.75 gives a width of 512.
    width = (f.u1 - f.u0) * kTextureSize;
    height = (f.v1 - f.v0) * kTextureSize;
}

Vector2D GuideBubble::cameraPosition() const {
    if (g_graphics && g_graphics->getCamera()) {
        const Camera& c = *g_graphics->getCamera();
        return Vector2D(c.getX(), c.getY());
    }
    // Returning the last position makes the camera's movement zero while there is no camera.
    return lastCamera_;
}

void GuideBubble::showNext() {
    if (message_ >= kLastMessage) return;
    ++message_;
    anim.setAnimationIndex(static_cast<size_t>(message_));
    fitToFrame();
}

void GuideBubble::step() {
    anim.nextFrame();
    if (anim.isFinished())
        visible_ = false;
    else
        fitToFrame();
}

void GuideBubble::carryWithCamera(const Vector2D& d) {
    OrbitPnt& home = manatee_->getHome();
    if (d.getX() != 0.0f) {
        if (manatee_->isFacingRight() != (d.getX() >= 0.0f)) manatee_->turn();
        manatee_->setX(manatee_->getX() + d.getX());
        // The home point has to travel too, or it would draw the manatee back to where it was.
        home.setX(home.getX() + d.getX());
    }
    if (d.getY() != 0.0f) {
        manatee_->setY(manatee_->getY() + d.getY());
        home.setY(home.getY() + d.getY());
    }
}

void GuideBubble::lookAtHero() {
    Vector2D hero;
    if (!locateHero(hero)) return;
    if (manatee_->isFacingRight() != (hero.getX() - manatee_->getX() > 0.0f)) manatee_->turn();
}

void GuideBubble::update() {
    const Vector2D camera = cameraPosition();
    const Vector2D d(camera.getX() - lastCamera_.getX(), camera.getY() - lastCamera_.getY());
    if (manatee_) {
        const bool tripping = manatee_->isOneShot();
        const bool moved = d.getX() != 0.0f || d.getY() != 0.0f;
        if (followCamera_ && moved && !tripping) carryWithCamera(d);
        if (!followCamera_ && !tripping && faceHero) lookAtHero();
        // The bubble hides while the manatee swims to a target.
        visible_ = !tripping;
        x = manatee_->getX() + offset_.getX();
        y = manatee_->getY() + offset_.getY();
    }
    // Stored even when the manatee wasn't carried, so that switching following on later doesn't
    // make it jump by the accumulated distance.
    lastCamera_ = camera;
    Object::update();
}
