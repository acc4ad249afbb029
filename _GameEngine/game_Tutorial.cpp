#include "_GameEngine/game_Tutorial.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameEngine/game_Player.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_GuideBubble.h"
#include "_GameObjects/obj_Key.h"
#include "_GameObjects/obj_Manatee.h"
#include "_GameObjects/obj_OrbitPnt.h"
#include "_GameObjects/obj_Path.h"
#include "_GameObjects/obj_TutorialProp.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_Menus.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_Line.h"
#include "_Physics/phy_Math.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"

#include <algorithm>
#include <cmath>

TutorialController* g_tutorial = nullptr;

namespace {

constexpr int kShoot = 7;
constexpr int kJump = 6;
constexpr int kAim = 2;
constexpr float kGuideSpeed = 35.0f;
constexpr float kPushToChest = 0.0625f;

template <typename T> T* make(int type, float x, float y, void* detail = nullptr, int layer = 0) {
    if (!g_objectFactory) return nullptr;
    return static_cast<T*>(g_objectFactory->create(type, x, y, detail, layer));
}

} // namespace

TutorialController::TutorialController() {
    bubble_ = make<GuideBubble>(ObjectType::Guide, 0.0f, 0.0f);
    for (int i = 0; i < kDoors; ++i) {
        doors_[i] = make<Door>(ObjectType::Door, kDoorX[i], kDoorY[i]);
        if (doors_[i] && g_physics) g_physics->addBody(doors_[i]);
    }
    key_ = make<Key>(ObjectType::Key, kKeyX, kKeyY);
    if (key_ && doors_[3]) key_->addDoor(doors_[3]);
    prop_ = make<TutorialProp>(ObjectType::TutorialProp, kStartX, kStartY);
    heroBubble_ = make<TxtredQuad>(ObjectType::Quad, kStartX, kStartY,
                                   const_cast<char*>(kHeroSays[0]), kHeroBubbleLayer);
    if (heroBubble_) heroBubble_->setVisible(false);
    if (g_player) {
        lastX_ = heroX();
        lastY_ = heroY();
    }
    if (g_player && heroX() > kDoorX[kDoors - 1]) startInLastRoom();
    if (const Manatee* m = getGuide()) {
        guideLastX_ = m->getX();
        guideLastY_ = m->getY();
    }
}

// A hero put past the last door (the game's --hero-at, to try the ride)
// finds the script as if he had come there: every door open, every lesson
// before it spoken, and the guide waiting over the last chasm with the
// last room's words ready, so walking on brings the ride's speech.
void TutorialController::startInLastRoom() {
    for (Door* d : doors_)
        if (d) d->open();
    for (Flag f : {kSpoke0, kSpoke1, kFollow1, kJumped, kSpoke2, kFollow2, kSpotGripped,
                   kGuideSwam, kGuideReached, kLetGoTold, kSpoke3, kSpoke4, kSpoke5})
        flags_[f] = 1;
    stage_ = 6;
    if (prop_) prop_->setFrame(0);
    if (bubble_) {
        while (bubble_->getMessage() < GuideBubble::kLastMessage)
            bubble_->showNext();
        bubble_->setFollowCamera(false);
    }
    if (Manatee* m = getGuide()) {
        m->setX(kRideStartX);
        m->setY(kRideStartY);
        m->setPath(nullptr);
    }
}

TutorialController::~TutorialController() {
    if (CurrentPlayerGate() == this) SetPlayerGate(nullptr);
}

Manatee* TutorialController::getGuide() const {
    return bubble_ ? bubble_->getManatee() : nullptr;
}

// ------------------------------------------------------------------ helpers

float TutorialController::heroX() const {
    return g_player ? g_player->centreX() : 0.0f;
}
float TutorialController::heroY() const {
    return g_player ? g_player->centreY() : 0.0f;
}

// The guide is idle when it is not on a trip of its own.
bool TutorialController::guideIdle() const {
    const Manatee* m = getGuide();
    return m && !m->isOneShot();
}

bool TutorialController::within150(int door) const {
    return kDoorX[door] - heroX() <= 150.0f;
}

bool TutorialController::pastBy(int door, float n) const {
    return heroX() - kDoorX[door] >= n;
}

bool TutorialController::once(Flag f) {
    if (flags_[f]) return false;
    flags_[f] = 1;
    return true;
}

// Opens the door, moves the lesson on, and the guide has its next speech.
void TutorialController::enterStage(int stage, int door) {
    if (doors_[door]) doors_[door]->open();
    stage_ = stage;
    if (bubble_) {
        bubble_->showNext();
        bubble_->setFollowCamera(false);
    }
}

void TutorialController::swimGuide(float x, float y, float speed) {
    if (Manatee* m = getGuide()) m->swimTo(x, y, speed);
}

void TutorialController::showHeroBubble(int picture, float dx, float dy) {
    if (!heroBubble_) return;
    heroBubble_->setTexture(kHeroSays[picture]);
    heroBubble_->resetSize();
    heroBubble_->setX(heroX() + dx);
    heroBubble_->setY(heroY() + dy);
    heroBubble_->setVisible(true);
}

void TutorialController::hideHeroBubble() {
    if (heroBubble_) heroBubble_->setVisible(false);
}

bool TutorialController::heroBubbleVisible() const {
    return heroBubble_ && heroBubble_->isVisible();
}

bool TutorialController::sightPoint(Vector2D& point) const {
    if (stage_ != 2 || !flags_[kSpoke2] || flags_[kSpotGripped] || !prop_) return false;
    point.set(prop_->getX(), prop_->getY());
    return true;
}

// ------------------------------------------------------------------ allows

bool TutorialController::allows(int type) {
    switch (stage_) {
    case 0:
        return allowsStage0(type);
    case 1:
        return allowsStage1(type);
    case 2:
        return allowsStage2(type);
    case 3:
        allowsStage3();
        return true;
    case 4:
        allowsStage4();
        return true;
    case 5:
        allowsStage5();
        return allowsFinal(type);
    default:
        return allowsFinal(type);
    }
}

// Walking only; the guide greets the hero, and D1 opens as he comes near.
bool TutorialController::allowsStage0(int type) {
    if (type > 4) return false;
    Manatee* m = getGuide();
    if (!flags_[kSpoke0]) {
        if (m && m->getX() - heroX() <= 125.0f) {
            flags_[kSpoke0] = 1;
            bubble_->step();
            bubble_->setOffset(-100.0f, 175.0f);
        }
    } else if (within150(0)) {
        swimGuide(kDoorX[0] + 250.0f, 720.0f, kGuideSpeed);
        enterStage(1, 0);
    }
    return true;
}

// Walking and jumping; D2 opens once the hero has tried a jump.
bool TutorialController::allowsStage1(int type) {
    if (type > 6) return false;
    Manatee* m = getGuide();
    if (!flags_[kSpoke1] && m && m->getX() <= heroX() && guideIdle()) {
        flags_[kSpoke1] = 1;
        bubble_->setOffset(250.0f, 75.0f);
        bubble_->step();
    }
    if (!flags_[kFollow1] && heroX() >= 2100.0f && guideIdle()) {
        flags_[kFollow1] = 1;
        bubble_->setFollowCamera(true);
    }
    if (!flags_[kJumped]) {
        if (type == kJump) {
            flags_[kJumped] = 1;
        } else if (within150(1) && !heroBubbleVisible() && heroBubble_) {
            heroBubble_->setX(heroX() - 50.0f);
            heroBubble_->setY(heroY() - 95.0f);
            heroBubble_->setVisible(true);
        }
    } else if (within150(1)) {
        hideHeroBubble();
        enterStage(2, 1);
        swimGuide(kDoorX[1] + 50.0f, 475.0f, kGuideSpeed);
    }
    return true;
}

// Gripping and reeling: only the marked ceiling may be gripped until it has
// been, then the hero goes to the guide and lets go as it tells him.
bool TutorialController::allowsStage2(int type) {
    Manatee* m = getGuide();
    if (!flags_[kSpoke2] && pastBy(1, 150.0f) && guideIdle()) {
        flags_[kSpoke2] = 1;
        bubble_->setOffset(310.0f, -55.0f);
        bubble_->step();
        if (prop_) {
            prop_->setX(3298.0f);
            prop_->setY(772.0f);
            prop_->setFrame(1);
        }
    }
    if (!flags_[kFollow2] && m && heroX() - m->getX() >= 250.0f && guideIdle()) {
        flags_[kFollow2] = 1;
        bubble_->setFollowCamera(true);
    }
    if (flags_[kSpotGripped] && !flags_[kGuideReached]) {
        if (type > 10 || type == kShoot) return false;
        if (guideIdle() && prop_) prop_->setFrame(1);
        return true;
    }
    if (flags_[kGuideReached]) {
        if (!flags_[kLetGoTold]) {
            if (type > 10) {
                flags_[kLetGoTold] = 1;
                bubble_->step();
                bubble_->setOffset(-225.0f, 32.0f);
                swimGuide(heroX() + 235.0f, heroY() - 290.0f, 20.0f);
                bubble_->setFollowCamera(true);
            }
        } else if (within150(2)) {
            enterStage(3, 2);
            swimGuide(kDoorX[2] + 300.0f, kDoorY[2] - 295.0f, kGuideSpeed);
        }
        return true;
    }
    return type <= 10;
}

void TutorialController::allowsStage3() {
    Manatee* m = getGuide();
    if (!flags_[kSpoke3] && m && heroX() - m->getX() >= -200.0f && guideIdle()) {
        flags_[kSpoke3] = 1;
        bubble_->setFollowCamera(true);
        bubble_->step();
        bubble_->setOffset(-270.0f, 50.0f);
    }
}

void TutorialController::allowsStage4() {
    if (!flags_[kSpoke4]) {
        if (pastBy(3, 130.0f) && guideIdle()) {
            flags_[kSpoke4] = 1;
            bubble_->setOffset(-240.0f, 90.0f);
            bubble_->step();
            bubble_->setFollowCamera(true);
        }
    } else if (within150(4)) {
        enterStage(5, 4);
        swimGuide(kDoorX[4] + 250.0f, kDoorY[4] - 300.0f, kGuideSpeed);
        hideHeroBubble();
    }
}

void TutorialController::allowsStage5() {
    if (!flags_[kSpoke5]) {
        if (pastBy(4, 150.0f) && guideIdle()) {
            flags_[kSpoke5] = 1;
            bubble_->setOffset(-295.0f, 20.0f);
            bubble_->step();
            bubble_->setFollowCamera(true);
        }
    } else if (within150(5)) {
        enterStage(6, 5);
        swimGuide(kRideStartX, kRideStartY, kGuideSpeed);
    }
}

// The ride: the guide becomes solid past D6; at the chest only aiming and
// two clicks remain, the second of which ends the tutorial.
bool TutorialController::allowsFinal(int type) {
    if (!flags_[kGuideInWorld]) {
        if (pastBy(5, 150.0f) && guideIdle()) {
            flags_[kGuideInWorld] = 1;
            bubble_->setOffset(-300.0f, -50.0f);
            bubble_->step();
            giveGuideToWorld();
        }
        return true;
    }
    if (!flags_[kChestReached]) return true;
    if (type == kAim) return true;
    if (type != kShoot) return false;
    if (once(kFirstFinalClick)) {
        bubble_->step();
        bubble_->setOffset(-275.0f, -100.0f);
    } else {
        finished_ = true;
    }
    return false;
}

// The guide's outline has stood where it was made while the guide swam
// about outside the world; it is put under the guide first, or its first step
// would sweep it across the level.
void TutorialController::giveGuideToWorld() {
    Manatee* m = getGuide();
    if (!g_physics || !m) return;
    m->preStep(Vector2D());
    m->advance(1.0f);
    g_physics->addBody(m);
    g_physics->rebuildActiveLines(false);
}

// ------------------------------------------------------------------ update

void TutorialController::update() {
    if (g_player) {
        if (stage_ == 1) updateStage1();
        if (stage_ == 2 && !flags_[kSpotGripped]) updateSpot();
        if (stage_ == 2 && flags_[kSpotGripped] && !flags_[kGuideReached]) {
            Manatee* m = getGuide();
            if (m && std::fabs(heroX() - m->getX()) <= 100.0f &&
                std::fabs(heroY() - m->getY()) <= 100.0f) {
                flags_[kGuideReached] = 1;
                bubble_->setOffset(-50.0f, 180.0f);
                bubble_->step();
                if (prop_) prop_->setFrame(0);
            }
        }
        if ((stage_ == 2 || stage_ == 3) && doors_[3] && doors_[3]->isOpened()) {
            stage_ = 4;
            bubble_->showNext();
            swimGuide(kDoorX[3] + 350.0f, kDoorY[3] + 140.0f, kGuideSpeed);
            bubble_->setFollowCamera(false);
        }
        if (stage_ == 4) updateStage4();
        if (stage_ == 6) updateStage6();
    }
    keepGuideInWater();
    followHero();
    placeBubbleClear();
}

void TutorialController::updateStage1() {
    if (!flags_[kJumped] || !heroBubbleVisible()) return;
    hideHeroBubble();
    enterStage(2, 1);
    swimGuide(kDoorX[1] + 50.0f, 475.0f, kGuideSpeed);
}

// Every grip but one on the marked ceiling lets go at once; once the guide
// has spoken, a grip on the mark sends the guide on to the pit.
void TutorialController::updateSpot() {
    StarFish& body = g_player->body();
    for (int k = 0; k < StarFish::kArms; ++k) {
        Arm& arm = body.arm(k);
        if (arm.state() != Arm::kAttached) continue;
        const Vector2D tip = arm.tip().getPosition();
        const bool onSpot =
            tip.getX() > kSpotLeft && tip.getX() < kSpotRight && tip.getY() > kSpotBelow;
        if (onSpot && flags_[kSpoke2]) {
            bubble_->setVisible(false);
            if (prop_) {
                prop_->setFrame(0);
                prop_->setX(3500.0f);
                prop_->setY(400.0f);
            }
            if (once(kGuideSwam)) swimGuide(3650.0f, 450.0f, kGuideSpeed);
            const bool nearProp = prop_ && std::fabs(heroX() - prop_->getX()) <= 125.0f &&
                                  std::fabs(heroY() - prop_->getY()) <= 125.0f;
            if (!nearProp) {
                flags_[kSpotGripped] = 1;
                bubble_->step();
                hideHeroBubble();
                bubble_->setFollowCamera(false);
                bubble_->setOffset(-50.0f, 180.0f);
                return;
            }
            continue;
        }
        body.retractArm(k);
        if (!heroBubbleVisible() && flags_[kSpoke2]) showHeroBubble(1, 55.0f, 95.0f);
    }
}

// Gripping below: a grip at or above the hero's centre lets go.
void TutorialController::updateStage4() {
    StarFish& body = g_player->body();
    bool gripping = false;
    for (int k = 0; k < StarFish::kArms; ++k) {
        Arm& arm = body.arm(k);
        if (arm.state() != Arm::kAttached) continue;
        if (arm.tip().getPosition().getY() >= heroY()) {
            body.retractArm(k);
            if (!heroBubbleVisible() && flags_[kSpoke4]) showHeroBubble(2, 150.0f, 30.0f);
        } else {
            gripping = true;
        }
    }
    if (gripping && heroBubbleVisible()) hideHeroBubble();
}

void TutorialController::updateStage6() {
    StarFish& body = g_player->body();
    Manatee* m = getGuide();
    Object* chest = g_level ? g_level->getGoal() : nullptr;
    // A hero past the last ledge without the ride (he missed the guide's
    // back and dropped into the chasm, or hopped off its back without
    // gripping it) walks up the chasm's steps to the chest, and would find
    // it shut: the ride's grip is the lesson. So the guide swims down over
    // the chest, its belly just over his reach, and asks again: an arm shot
    // anywhere upward from the chest grips it.
    if (chest && !flags_[kCarrying] && flags_[kGuideInWorld] &&
        heroX() >= kLedgeEnd + kPastLedge && heroY() <= kBelowBack && guideIdle() &&
        once(kGuideFetches))
        swimGuide(chest->getX(), chest->getY() + kFetchAbove, kGuideSpeed);
    if (!flags_[kCarrying] && heroHoldsGuide()) {
        flags_[kCarrying] = 1;
        bubble_->step();
        bubble_->faceHero = false;
        giveGuideRide();
    }
    if (m && flags_[kCarrying] && !flags_[kChestReached]) waitAtRideEnd(*m);
    if (!chest) return;
    if (flags_[kCarrying] && !flags_[kChestReached] && chest->touchesHero()) {
        flags_[kChestReached] = 1;
        if (g_hud) g_hud->pauseClock();
        bubble_->step();
        bubble_->setVisible(false);
        bubble_->faceHero = true;
        bubble_->setOffset(-300.0f, -100.0f);
        if (m) m->setPath(nullptr);
        swimGuide(chest->getX() + 75.0f, chest->getY() + 300.0f, kGuideSpeed);
        // The ride is over: a hero still holding on (he gripped the guide
        // from the chest) would be lifted off the chest, and letting go is
        // no longer his to ask, so his grips on the guide let go.
        for (int k = 0; k < StarFish::kArms; ++k) {
            const Arm& arm = body.arm(k);
            if (arm.state() == Arm::kAttached && arm.attachedLine() &&
                arm.attachedLine()->getOwner() != -1)
                body.retractArm(k);
        }
    }
    if (flags_[kChestReached] && !(g_menus && g_menus->isPaused())) {
        // f = unit((chest x, hero y) - centre) / 16: straight across to the chest.
        Vector2D d(chest->getX() - heroX(), 0.0f);
        const float len = std::fabs(d.getX());
        if (len > 0.0f) body.pushAll(Vector2D(d.getX() / len * kPushToChest, 0.0f));
    }
}

// The ride is a path, not a trip: the guide's bubble shows only while it is
// off a trip, and it has its words for the ride. Stopping the guide first
// puts its home on its centre at speed 1, so the path starts where it is;
// at the far end it swims back the same way until the hero gets off.
void TutorialController::giveGuideRide() {
    Manatee* m = getGuide();
    if (!m || !g_objectFactory) return;
    m->setPath(nullptr);
    Path* ride =
        g_objectFactory->createPath(OrbitPnt(m->getHome().getX(), m->getHome().getY(), 1.0f));
    if (!ride) return;
    ride->addWaypointSlow(kRideEndX, kRideEndY);
    m->setPath(ride);
    rideStart_.set(m->getHome().getX(), m->getHome().getY());
}

// Some arm grips a line that is not the level's: the guide's back.
bool TutorialController::heroHoldsGuide() const {
    if (!g_player) return false;
    StarFish& body = g_player->body();
    for (int k = 0; k < StarFish::kArms; ++k) {
        const Arm& arm = body.arm(k);
        if (arm.state() == Arm::kAttached && arm.attachedLine() &&
            arm.attachedLine()->getOwner() != Line::kOwnerStatic)
            return true;
    }
    return false;
}

bool TutorialController::heroOnGuide(const Manatee& m) const {
    const float up = heroY() - m.getY();
    return std::fabs(heroX() - m.getX()) <= kGuideHalfW && up > 0.0f && up <= kOnBackAbove;
}

// A hero hanging under the guide trails it by a body's length or more (his
// weight swings back, and the pointer held where he gripped pulls him back
// further), so when the guide turned at the far end he was still over the
// chasm. So the guide stops there, over the chest's shelf, for as long as
// he holds on or stands on its back, and he is let down onto the shelf.
// Once he is off it swims back and forth again between the ride's two
// ends: a hero who let go over the chasm is fetched from the ledge.
void TutorialController::waitAtRideEnd(Manatee& m) {
    const bool held = heroHoldsGuide() || heroOnGuide(m);
    if (!flags_[kRideWaits]) {
        if (held && m.getHome().isWithin(kRideEndX, kRideEndY, kAtRideEnd)) {
            m.setPath(nullptr);
            flags_[kRideWaits] = 1;
        }
        return;
    }
    if (held || !g_objectFactory) return;
    flags_[kRideWaits] = 0;
    Path* back =
        g_objectFactory->createPath(OrbitPnt(m.getHome().getX(), m.getHome().getY(), 1.0f));
    if (!back) return;
    back->addWaypointSlow(rideStart_.getX(), rideStart_.getY());
    m.setPath(back);
}

// The hero's bubble travels with him.
void TutorialController::followHero() {
    if (!g_player) return;
    const float x = heroX();
    const float y = heroY();
    if (heroBubble_) {
        if (x - lastX_ != 0.0f) heroBubble_->setX(heroBubble_->getX() + (x - lastX_));
        if (y - lastY_ != 0.0f) heroBubble_->setY(heroBubble_->getY() + (y - lastY_));
    }
    lastX_ = x;
    lastY_ = y;
}

// ------------------------------------------------------------------ keeping clear

namespace {

// Even-odd count of the level lines crossed by the ray from (px, py) to +x:
// the outline closes every pool of water, so an odd count is water.
bool pointInWater(const LevelGeometry& g, float px, float py) {
    bool inside = false;
    for (int i = 0; i < g.getCount(); ++i) {
        const Vector2D a = g.line(static_cast<size_t>(i)).getA()->getPosition();
        const Vector2D b = g.line(static_cast<size_t>(i)).getB()->getPosition();
        if ((a.getY() > py) == (b.getY() > py)) continue;
        const float t = (py - a.getY()) / (b.getY() - a.getY());
        if (a.getX() + t * (b.getX() - a.getX()) > px) inside = !inside;
    }
    return inside;
}

// Liang-Barsky: some part of a..b lies inside the box [x0, x1] x [y0, y1].
bool segmentMeetsBox(Vector2D a, Vector2D b, float x0, float y0, float x1, float y1) {
    const float dx = b.getX() - a.getX();
    const float dy = b.getY() - a.getY();
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {a.getX() - x0, x1 - a.getX(), a.getY() - y0, y1 - a.getY()};
    float lo = 0.0f;
    float hi = 1.0f;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0f) {
            if (q[k] < 0.0f) return false;
            continue;
        }
        const float r = q[k] / p[k];
        if (p[k] < 0.0f)
            lo = std::max(lo, r);
        else
            hi = std::min(hi, r);
        if (lo > hi) return false;
    }
    return true;
}

struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box boxAbout(float cx, float cy, float halfW, float halfH) {
    return Box{cx - halfW, cy - halfH, cx + halfW, cy + halfH};
}

} // namespace

bool TutorialController::guideFits(float x, float y) {
    if (!g_level) return true;
    const LevelGeometry& g = g_level->getGeometry();
    if (!pointInWater(g, x, y)) return false;
    const Box b = boxAbout(x, y, kGuideHalfW, kGuideHalfH);
    for (int i = 0; i < g.getCount(); ++i) {
        const Line& l = g.line(static_cast<size_t>(i));
        if (segmentMeetsBox(l.getA()->getPosition(), l.getB()->getPosition(), b.x0, b.y0, b.x1,
                            b.y1))
            return false;
    }
    return true;
}

// The guide rides along with the camera outside the colliding world; a
// carry that would take its body into rock is undone, axis by axis.
void TutorialController::keepGuideInWater() {
    Manatee* m = getGuide();
    if (!m) return;
    if (bubble_ && bubble_->getFollowCamera() && !m->isOneShot() &&
        !guideFits(m->getX(), m->getY())) {
        const float x = m->getX();
        const float y = m->getY();
        float toX = guideLastX_;
        float toY = guideLastY_;
        if (guideFits(x, guideLastY_))
            toX = x;
        else if (guideFits(guideLastX_, y))
            toY = y;
        OrbitPnt& home = m->getHome();
        home.setX(home.getX() + (toX - x));
        home.setY(home.getY() + (toY - y));
        m->setX(toX);
        m->setY(toY);
        bubble_->setX(toX + bubble_->getOffset().getX());
        bubble_->setY(toY + bubble_->getOffset().getY());
    }
    guideLastX_ = m->getX();
    guideLastY_ = m->getY();
}

bool TutorialController::bubbleClearAt(float x, float y) const {
    const Box bubble = boxAbout(x, y, bubble_->getWidth() / 2.0f, bubble_->getHeight() / 2.0f);
    if (g_player && bubble.overlaps(boxAbout(heroX(), heroY(), kHeroHalf, kHeroHalf))) return false;
    if (!g_graphics || !g_graphics->getCamera()) return true;
    // Screen (sx, sy) from the top left is world (cx - 512 + sx, cy + 384 - sy).
    const Camera& c = *g_graphics->getCamera();
    const float left = c.getX() - 512.0f;
    const float top = c.getY() + 384.0f;
    const Box clock{left + kClockLeft, top - kClockBottom, left + 1024.0f, top};
    const Box meter{left, top - kMeterBottom, left + kMeterRight, top};
    if (bubble.overlaps(clock) || bubble.overlaps(meter)) return false;
    return bubble.x0 >= left && bubble.x1 <= left + 1024.0f && bubble.y0 >= top - 768.0f &&
           bubble.y1 <= top;
}

// The bubble stands beside the guide where the script puts it, unless it
// would cover the hero, the clock or the health meter or be cut by the
// screen's edge: then the same offset mirrored, or straight above or below
// the guide, whichever is clear first; failing those, the clear place on the
// screen nearest the scripted one (the screen always has one: the bubble is
// half its width and a quarter of its height). A place that stays good is
// kept, so the bubble does not hop about.
void TutorialController::placeBubbleClear() {
    Manatee* m = getGuide();
    if (!bubble_ || !m || !bubble_->isVisible()) return;
    const float gx = m->getX();
    const float gy = m->getY();
    const float ox = bubble_->getOffset().getX();
    const float oy = bubble_->getOffset().getY();
    if (bubbleOffset_.getX() != ox || bubbleOffset_.getY() != oy)
        bubbleHeld_ = false; // a new speech
    bubbleOffset_.set(ox, oy);
    auto good = [&](const Vector2D& d) { return bubbleClearAt(gx + d.getX(), gy + d.getY()); };
    Vector2D chosen(ox, oy);
    if (!(bubbleHeld_ && good(bubblePlace_))) {
        const float stand = kGuideHalfH + bubble_->getHeight() / 2.0f + 24.0f;
        const Vector2D places[] = {Vector2D(ox, oy),      Vector2D(-ox, oy),
                                   Vector2D(ox, -oy),     Vector2D(-ox, -oy),
                                   Vector2D(0.0f, stand), Vector2D(0.0f, -stand)};
        bool found = false;
        for (const Vector2D& d : places) {
            if (good(d)) {
                chosen = d;
                found = true;
                break;
            }
        }
        if (!found) found = nearestClearPlace(gx + ox, gy + oy, chosen);
        bubbleHeld_ = found;
        bubblePlace_ = chosen;
    } else {
        chosen = bubblePlace_;
    }
    bubble_->setX(gx + chosen.getX());
    bubble_->setY(gy + chosen.getY());
}

// Scans the screen in steps of kScanStep for the bubble's centre: the clear
// place nearest (wx, wy); out is its offset from the guide.
bool TutorialController::nearestClearPlace(float wx, float wy, Vector2D& out) const {
    const Manatee* m = getGuide();
    if (!g_graphics || !g_graphics->getCamera() || !m) return false;
    const Camera& c = *g_graphics->getCamera();
    const float hw = bubble_->getWidth() / 2.0f;
    const float hh = bubble_->getHeight() / 2.0f;
    float best = -1.0f;
    for (float sx = hw; sx <= 1024.0f - hw; sx += kScanStep) {
        for (float sy = hh; sy <= 768.0f - hh; sy += kScanStep) {
            const float x = c.getX() - 512.0f + sx;
            const float y = c.getY() + 384.0f - sy;
            if (!bubbleClearAt(x, y)) continue;
            const float d = (x - wx) * (x - wx) + (y - wy) * (y - wy);
            if (best >= 0.0f && d >= best) continue;
            best = d;
            out.set(x - m->getX(), y - m->getY());
        }
    }
    return best >= 0.0f;
}

// ------------------------------------------------------------------ lifetime

void CreateTutorial() {
    DestroyTutorial();
    g_tutorial = new TutorialController();
    SetPlayerGate(g_tutorial);
}

void DestroyTutorial() {
    if (!g_tutorial) return;
    delete g_tutorial;
    g_tutorial = nullptr;
}
