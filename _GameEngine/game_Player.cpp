#include "_GameEngine/game_Player.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_PlayerProc.h"
#include "_GameEngine/game_RunKeeper.h"
#include "_GameObjects/obj_HealthMeter.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Input/inp_Input.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"
#include "_Sound/snd_SFX.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <utility>

Player* g_player = nullptr;

namespace {

// Animation kinds of the hero's layers (the skin's kind is given).
constexpr int kOverlayKind = 10;
constexpr int kMarkKind = 18;
constexpr int kPausedState = 12;

// The rest-pose box the skin's texture covers, measured from the centre.
constexpr float kSkinLeft = 63.000183f;
constexpr float kSkinWidth = 126.000488f;
constexpr float kSkinBottom = 53.59131f;
constexpr float kSkinHeight = 119.83371f;

// One list per animation kind, shared by every player made in the run.
AnimationList& animationsOf(int kind) {
    static std::map<int, AnimationList> lists;
    return lists[kind];
}

Camera* currentCamera() { return g_graphics ? g_graphics->getCamera() : nullptr; }

// A running timer counts as reading non-zero even on the pass it was
// restarted, when a clock that has not moved yet would give exactly 0: a
// second hit in the same pass must not cost a second point.
bool running(const Timer& t) { return !t.isPaused(); }

bool isFinite(const Vector2D& v) { return std::isfinite(v.getX()) && std::isfinite(v.getY()); }

WorldVertex vertexAt(const Vector2D& p, float u, float v) {
    WorldVertex w;
    w.x = p.getX();
    w.y = p.getY();
    w.u = u;
    w.v = v;
    return w;
}

} // namespace

Vector2D Player::restUV(const Vector2D& p, float x, float y) {
    return Vector2D((p.getX() - x + kSkinLeft) / kSkinWidth, (p.getY() - y + kSkinBottom) / kSkinHeight);
}

Player::Player(float x, float y, int animClass) {
    assert(std::isfinite(x) && std::isfinite(y) && "the hero's start is not a finite point");
    recoverBodyTimer_.pause();
    recoverFaceTimer_.pause();
    hurtSoundTimer_.pause(); // the first hit is heard
    if (g_graphics) g_graphics->loadTexture(kArrowTexture, kArrowFile);
    body_ = std::make_unique<StarFish>(kRadius, x, y);
    body_->installContactHooks();
    bodyOverlay_.loadAnimations(kOverlayKind, animationsOf(kOverlayKind));
    markOverlay_.loadAnimations(kMarkKind, animationsOf(kMarkKind));
    bodySkin_.loadAnimations(animClass, animationsOf(animClass));
    face_.loadAnimations(animClass + 1, animationsOf(animClass + 1));
    bodyOverlay_.setAnimation("PlayerIdle");
    bodySkin_.setAnimation("GloambyBody");
    face_.setAnimation("GloambyHappyFace");
    buildFaces(x, y);
    float cx = 512.0f;
    float cy = 384.0f;
    if (const Camera* camera = currentCamera()) {
        cx = camera->getX();
        cy = camera->getY();
    }
    if (g_objectFactory) {
        healthMeter_ = static_cast<HealthMeter*>(
            g_objectFactory->create(HealthMeter::kType, cx + kMeterDX, cy + kMeterDY));
    }
}

Player::~Player() = default;

void Player::buildFaces(float x, float y) {
    std::vector<MeshFace> mesh;
    body_->meshFaces(mesh);
    faces_.clear();
    faces_.reserve(mesh.size());
    for (const MeshFace& m : mesh) {
        SkinFace f;
        for (size_t k = 0; k < 3; ++k) {
            f.points[k] = m[k];
            f.uv[k] = restUV(m[k]->getPosition(), x, y);
        }
        faces_.push_back(f);
    }
}

float Player::centreX() const { return body_->centreX(); }
float Player::centreY() const { return body_->centreY(); }
Vector2D Player::centre() const { return Vector2D(body_->centreX(), body_->centreY()); }

bool Player::isRecovering() {
    return running(recoverBodyTimer_) || running(recoverFaceTimer_);
}

void Player::update() {
    runTimers();
    if (!running(recoverFaceTimer_)) {
        bodyOverlay_.setAnimationIndex(static_cast<size_t>(body_->selectedArm() + 1));
        if (markedArm_ >= 0) markOverlay_.setAnimationIndex(static_cast<size_t>(markedArm_ + 1));
    }
    bodyOverlay_.update();
    bodySkin_.update();
    face_.update();
    markOverlay_.update();
    followCamera();
}

void Player::runTimers() {
    if (hurtSoundTimer_.getElapsed() > kHurtSoundGap) hurtSoundTimer_.pause();
    if (!isRecovering()) return;
    if (recoverFaceTimer_.getElapsed() > kRecoverFace) {
        recoverFaceTimer_.pause();
        bodyOverlay_.setAnimation("PlayerIdle");
        face_.setAnimation("GloambyHappyFace");
    }
    if (recoverBodyTimer_.getElapsed() > kRecoverBody) {
        recoverBodyTimer_.pause();
        bodySkin_.setAnimation("GloambyBody");
    }
}

// Outside the dead zone the camera is pulled to its edge, and the cursor
// (which lives in world space) moves with the view so it stays put on screen.
void Player::followCamera() {
    Camera* camera = currentCamera();
    if (!camera) return;
    easeLead();
    const float hx = centreX() + lead_.getX();
    const float hy = centreY() + lead_.getY();
    const float cx = camera->getX();
    const float cy = camera->getY();
    if (hx > cx + kDeadZone || hx < cx - kDeadZone) {
        const float edge = hx > cx ? kDeadZone : -kDeadZone;
        if (g_input) g_input->moveCursor(hx - cx - edge - 0.5f, 0.0f);
        camera->setX(std::floor(hx - edge));
        if (healthMeter_) healthMeter_->setX(camera->getX() + kMeterDX);
    }
    if (hy > cy + kDeadZone || hy < cy - kDeadZone) {
        const float edge = hy > cy ? kDeadZone : -kDeadZone;
        if (g_input) g_input->moveCursor(0.0f, hy - cy - edge - 0.5f);
        camera->setY(std::floor(hy - edge));
        if (healthMeter_) healthMeter_->setY(camera->getY() + kMeterDY);
    }
}

namespace {

// The lead on one axis that keeps p within the screen (half extent `half`,
// margin m) wherever the dead zone leaves the camera about hero + lead:
//   hero + L - dead >= p - half + m  and  hero + L + dead <= p + half - m,
// the least such |L|, at most `most` either way.
float leadToward(float hero, float p, float half, float m, float dead, float most) {
    const float lo = p - hero - half + m + dead;
    const float hi = p - hero + half - m - dead;
    float want = 0.0f;
    if (lo > 0.0f)
        want = lo;
    else if (hi < 0.0f)
        want = hi;
    return std::clamp(want, -most, most);
}

float stepToward(float from, float to, float step) {
    return from + std::clamp(to - from, -step, step);
}

} // namespace

// A lesson that asks for a place off the screen (the gate's sight point)
// moves the view toward it, a few pixels a pass, and back when it is done.
void Player::easeLead() {
    Vector2D want;
    Vector2D point;
    const PlayerGate* gate = CurrentPlayerGate();
    if (gate && gate->sightPoint(point)) {
        want.set(leadToward(centreX(), point.getX(), 512.0f, kSightMarginX, kDeadZone, kLeadMaxX),
                 leadToward(centreY(), point.getY(), 384.0f, kSightMarginY, kDeadZone, kLeadMaxY));
    }
    if (want.getX() == lead_.getX() && want.getY() == lead_.getY()) return;
    lead_.set(stepToward(lead_.getX(), want.getX(), kLeadStep),
              stepToward(lead_.getY(), want.getY(), kLeadStep));
}

void Player::playSound(const char* key) {
    if (g_sfx) g_sfx->play(nullptr, key);
}

void Player::hurt(const Vector2D& source) {
    if (!isFinite(source)) return;
    // Knock-back away from the source, softened when the hero already moves
    // that way and strengthened when it moves against it.
    Vector2D k = centre().subtract(source).unit().scale(10.0f);
    const float along = body_->momentum().dot(k);
    if (along > 5.0f) {
        k = k.scale(0.2f);
    } else if (along < -2.0f) {
        k = k.scale(1.5f);
    }
    body_->pushAll(k);
    retractAll();
    if (!running(hurtSoundTimer_)) {
        playSound(kHurtSound);
        hurtSoundTimer_.restart();
    }
    if (isRecovering()) return;
    bodyOverlay_.setAnimation("PlayerHurt");
    bodySkin_.setAnimation("InvincibleGloamby");
    face_.setAnimation("GloambyHurtFace");
    recoverBodyTimer_.restart();
    recoverFaceTimer_.restart();
    const bool tutorial = CurrentPlayerGate() != nullptr;
    if (health_ > 1 || !tutorial) {
        health_ -= 1;
        // The lose screen is not entered from here, in the middle of the
        // objects' update: the frame loop ends the level at its next pass.
        if (health_ == 0 && !tutorial) died_ = true;
        if (healthMeter_) healthMeter_->setHealth(health_);
    }
}

void Player::retractAll() {
    for (int i = 0; i < kArms; ++i) body_->retractArm(i);
}

void Player::letGo() { body_->retractArm(markedArm_ >= 0 ? markedArm_ : selectedArm_); }

void Player::aim(const Vector2D& a) {
    if (!isFinite(a)) return;
    const Vector2D c = centre();
    const Vector2D ahead = c.add(a);
    const Vector2D behind = c.subtract(a);
    selectedArm_ = 0;
    body_->selectArm(0);
    float best = 0.0f;
    for (int i = 0; i < kArms; ++i) {
        const float d = body_->arm(i).root().getPosition().subtract(ahead).length();
        if (i == 0 || d < best) {
            best = d;
            selectedArm_ = i;
        }
    }
    body_->selectArm(selectedArm_);
    // The marked arm is the gripping arm on the far side from the aim: the one
    // the right button lets go of first.
    markedArm_ = kNoArm;
    float nearest = 100000.0f;
    for (int i = 0; i < kArms; ++i) {
        const Arm& arm = body_->arm(i);
        if (arm.state() != Arm::kAttached) continue;
        const Vector2D d = arm.root().getPosition().subtract(behind);
        const float d2 = d.dot(d);
        if (d2 <= nearest) {
            nearest = d2;
            markedArm_ = i;
        }
    }
}

void Player::shoot() {
    if (body_->arm(selectedArm_).state() != Arm::kIdle) return;
    playSound(kShootSound);
    body_->shootArm(selectedArm_);
}

// Arms pointing toward the target pull (reel in), arms pointing away pay out,
// each in proportion to how well it points: l = unit(v) . unit(tip - centre).
void Player::reelToward(const Vector2D& target) {
    if (!isFinite(target)) return;
    const Vector2D c = centre();
    const Vector2D v = target.subtract(c);
    const float len = v.length();
    float speed = 0.0f;
    if (len > 250.0f) {
        speed = 1.5f;
    } else if (len > 100.0f) {
        speed = len * 0.004f + 0.25f;
    }
    const Vector2D u = v.unit();
    for (int i = 0; i < kArms; ++i) {
        Arm& arm = body_->arm(i);
        if (arm.state() != Arm::kAttached) continue;
        const float l = u.dot(arm.tip().getPosition().subtract(c).unit());
        if (l > 0.0f) {
            arm.setReelSpeed(l * speed);
            arm.reelIn();
        } else if (l < 0.0f) {
            arm.setReelSpeed(-l * speed);
            arm.reelOut();
        }
    }
}

void Player::draw() {
    if (!g_graphics) return;
    drawArrow();
    drawSkin();
    drawFace();
}

void Player::drawArrow() {
    if (CurrentGameState() == kPausedState) return;
    if (const PlayerGate* gate = CurrentPlayerGate(); gate && !gate->arrowAllowed()) return;
    const Arm& arm = body_->arm(selectedArm_);
    if (arm.state() != Arm::kIdle && arm.state() != Arm::kShooting) return;
    const Vector2D root = arm.root().getPosition();
    const Vector2D d = arm.tip().getPosition().subtract(centre());
    const Vector2D w = d.perpendicular().unit().scale(kArrowHalfWidth);
    const Vector2D f = d.unit().scale(kArrowLength);
    const Vector2D r0 = root.add(w);
    const Vector2D r1 = root.subtract(w);
    // The strip (r1 + f, r0 + f, r1, r0) as two triangles.
    const WorldVertex strip[4] = {vertexAt(r1.add(f), 0, 0), vertexAt(r0.add(f), 1, 0), vertexAt(r1, 0, 1),
                                  vertexAt(r0, 1, 1)};
    const WorldVertex tris[6] = {strip[0], strip[1], strip[2], strip[1], strip[3], strip[2]};
    g_graphics->drawWorldTriangles(g_graphics->findTexture(kArrowTexture), tris, 6);
}

void Player::drawSkin() {
    // A face whose points have turned it over is flipped back once, for good,
    // so that every face keeps the same winding: cross(b - a, c - a) <= 0.
    for (SkinFace& f : faces_) {
        const Vector2D a = f.points[0]->getPosition();
        const Vector2D b = f.points[1]->getPosition();
        const Vector2D c = f.points[2]->getPosition();
        if (b.subtract(a).cross(c.subtract(a)) > 0.0f) {
            std::swap(f.points[1], f.points[2]);
            std::swap(f.uv[1], f.uv[2]);
        }
    }
    const AnimControl* layers[3] = {&bodySkin_, &bodyOverlay_, markedArm_ >= 0 ? &markOverlay_ : nullptr};
    std::vector<WorldVertex> tris;
    tris.reserve(faces_.size() * 3);
    for (const AnimControl* layer : layers) {
        if (!layer || !layer->hasFrame()) continue;
        const FrameRect r = layer->getFrame();
        tris.clear();
        for (const SkinFace& f : faces_) {
            for (size_t k = 0; k < 3; ++k) {
                const float u = r.u0 + f.uv[k].getX() * (r.u1 - r.u0);
                const float v = r.v0 + f.uv[k].getY() * (r.v1 - r.v0);
                tris.push_back(vertexAt(f.points[k]->getPosition(), u, v));
            }
        }
        g_graphics->drawWorldTriangles(g_graphics->findTexture(layer->getTextureName()), tris.data(),
                                       tris.size());
    }
}

void Player::drawFace() {
    if (!face_.hasFrame()) return;
    const FrameRect r = face_.getFrame();
    const float h = kFaceSize * 0.5f;
    const float cx = centreX();
    const float cy = centreY();
    const WorldVertex strip[4] = {vertexAt({cx - h, cy + h}, r.u0, r.v0), vertexAt({cx + h, cy + h}, r.u1, r.v0),
                                  vertexAt({cx - h, cy - h}, r.u0, r.v1), vertexAt({cx + h, cy - h}, r.u1, r.v1)};
    const WorldVertex tris[6] = {strip[0], strip[1], strip[2], strip[1], strip[3], strip[2]};
    g_graphics->drawWorldTriangles(g_graphics->findTexture(face_.getTextureName()), tris, 6);
}

void CreatePlayer(float x, float y, int animClass) {
    DestroyPlayer();
    if (Camera* camera = currentCamera()) camera->set(x, y, -1.0f, camera->getTargetZ());
    g_player = new Player(x, y, animClass);
    if (g_graphics) {
        g_graphics->setHook(Graphics::Hook::Hero, [] {
            // The best run's ghost goes behind the hero.
            if (g_runKeeper) g_runKeeper->drawGhost();
            if (g_player) g_player->draw();
        });
    }
}

void DestroyPlayer() {
    if (!g_player) return;
    if (g_graphics) g_graphics->setHook(Graphics::Hook::Hero, nullptr);
    // The star and its arms leave the world with their lines, and the world's
    // focus, the star's centre, goes with them.
    if (g_physics) {
        StarFish& body = g_player->body();
        for (int i = 0; i < StarFish::kArms; ++i)
            g_physics->removeBody(&body.arm(i));
        g_physics->removeBody(&body);
        if (g_physics->getFocus() == body.centrePoint()) g_physics->clearFocus();
    }
    delete g_player;
    g_player = nullptr;
}
