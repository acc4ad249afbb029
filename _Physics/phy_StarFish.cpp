/*
 * Simulates the star as a pentagon of spring-joined body points that carries five arms. In
 * preStep() the springs and arms act first and the body points are integrated after them;
 * advance() then moves those points, takes their mean as the centre and undoes a mirrored shape.
 * Contact signals from the physics are routed to a star by installContactHooks(), and a jump is
 * possible only while contactTimer_ is above zero.
 */
#include "_Physics/phy_StarFish.h"

#include <cassert>
#include <cmath>

#include "_Physics/phy_Hooks.h"

namespace {
// Body points every 72 degrees starting straight down; arm tips halfway between.
constexpr float kBodyAngles[StarFish::kArms] = {4.712385f, 5.9690213f, 0.94247705f, 2.1991131f,
                                                3.455749f};
constexpr float kTipAngles[StarFish::kArms] = {5.340703f, 0.314159f, 1.570795f, 2.8274312f,
                                               4.0840673f};

// The point at distance r and the given angle from (x, y); the trigonometry in
// double so that the result cannot depend on how the compiler folds it.
Vector2D onCircle(float x, float y, float r, float angle) {
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    return {x + r * c, y + r * s};
}

void onHeroContact(void* star) {
    static_cast<StarFish*>(star)->signalContact();
}

void onArmContact(void* star, int armIndex, Line* line) {
    if (armIndex < 0 || armIndex >= StarFish::kArms) return;
    static_cast<StarFish*>(star)->arm(armIndex).onHit(line);
}
} // namespace

StarFish::StarFish(float radius, float x, float y)
    : radius_(radius), centre_(x, y, 1.0f, 12.0f, 0.001f) {
    for (int k = 0; k < kArms; ++k) {
        body_[k].setPosition(onCircle(x, y, radius, kBodyAngles[k]));
        body_[k].stop();
        body_[k].setMass(0.05f * radius);
        body_[k].setSecondParam(0.0f);
    }
    // (0,4) (0,3) (0,2) (0,1) (1,4) (1,3) (1,2) (2,4) (2,3) (3,4)
    int s = 0;
    // Joins every pair of body points, 4 + 3 + 2 + 1 = 10 springs: the five edges and the five
    // diagonals, which keep the pentagon from folding flat.
    for (int j = 0; j <= 3; ++j) {
        for (int m = 4; m >= j + 1; --m) {
            springs_[s].link(&body_[j], &body_[m], 1.0f);
            springs_[s].setK((radius + 10.0f) * 1.25f);
            springs_[s].setDamping(40.0f);
            springs_[s].measure();
            ++s;
        }
    }
    // Neighbouring arms share a body point; the modulo closes the ring, so arm 4 stands on points
    // 4 and 0.
    for (int i = 0; i < kArms; ++i) {
        const Vector2D tip = onCircle(x, y, 2.2f * radius, kTipAngles[i]);
        arms_[i].build(&body_[i], &body_[(i + 1) % kArms], 3, tip.getX(), tip.getY(),
                       0.05f * radius, 40.0f, 75.0f, i);
        arms_[i].setReelSpeed(1.0f);
    }
}

StarFish::~StarFish() {
    // The hooks were given a bare pointer to this star, so they must not outlive it.
    phy::clearHooksFor(this);
}

void StarFish::installContactHooks() {
    phy::setHeroContactHook(&onHeroContact, this);
    phy::setArmContactHook(&onArmContact, this);
}

// With a count of 0 the world has no lines to test here, and its handleImpact() never calls
// onHit() on the star.
Line** StarFish::getLines(int& count) {
    count = 0;
    return nullptr;
}

void StarFish::preStep(Vector2D gravity) {
    if (contactTimer_ > 0) --contactTimer_;
    for (Spring& s : springs_)
        s.apply(0);
    for (int i = 0; i < kArms; ++i) {
        arms_[i].radialPush(centre_.getPosition(), radius_);
        body_[i].integrate(gravity);
    }
    // Added after the velocity update, so the push acts in the next step.
    if (jumpTimer_ > 0) {
        for (ControlPoint& p : body_)
            p.addForce(jumpForce_);
        // The push fades by a tenth each step: a direction of length 10 starts at 0.3, then 0.27,
        // and the 40 pushes add up to about 9.85 times the first.
        jumpForce_ *= 0.9f;
    }
    // From 40 the timer gives 40 pushing steps and 20 more of rest down to -20, where it stops and
    // jump() accepts again.
    if (jumpTimer_ > -20) --jumpTimer_;
}

void StarFish::advance(float t) {
    Vector2D sum;
    for (ControlPoint& p : body_) {
        p.advance(t);
        sum += p.getPosition();
    }
    // The centre is never moved by itself; 0.2 is one over the five body points. It must be
    // current before repairMirror(), which measures from it.
    centre_.setPosition(sum * 0.2f);
    repairMirror();
}

void StarFish::repairMirror() {
    // A gripping arm holds the star in whatever shape it has.
    for (const Arm& a : arms_) {
        if (a.state() == Arm::kAttached) return;
    }
    // Arm 0 must lie on the front side of its own base edge; if not, the star has
    // been turned inside out and the two mirrored pairs are swapped back.
    const Arm& a0 = arms_[0];
    const Vector2D o = a0.root().getPosition() - centre_.getPosition();
    const Vector2D e = (a0.base2()->getPosition() - a0.base1()->getPosition()).perpendicular();
    if (e.dot(o) >= 0.0f) return;
    const Vector2D p1 = body_[1].getPosition();
    const Vector2D p2 = body_[2].getPosition();
    // Swapping 1 with 4 and 2 with 3 mirrors the pentagon about point 0. The sum of the positions
    // is unchanged, so the centre computed just before stays valid.
    body_[1].setPosition(body_[4].getPosition());
    body_[4].setPosition(p1);
    body_[2].setPosition(body_[3].getPosition());
    body_[3].setPosition(p2);
}

void StarFish::pushAll(float fx, float fy) {
    for (ControlPoint& p : body_)
        p.addForce(fx, fy);
}

void StarFish::jump(const Vector2D& direction) {
    // Clearing contactTimer_ below lets one contact pay for only one jump.
    if (jumpTimer_ > -20 || contactTimer_ <= 0 || direction.length() < 6.0f) return;
    jumpTimer_ = 40;
    contactTimer_ = 0;
    phy::playEffect("_Assets/_sound/jump.wma");
    jumpForce_ = direction * 0.03f;
}

void StarFish::shootArm(int i) {
    arm(i).shoot(centre_.getPosition());
}

void StarFish::retractArm(int i) {
    Arm& a = arm(i);
    // In any other state nothing happens, not even the sound.
    if (a.state() != Arm::kAttached && a.state() != Arm::kShooting) return;
    phy::playEffect("_Assets/_sound/retract_arm.wma");
    a.retract();
}

// The inner remainder keeps the sign of i, hence the added kArms: -1 gives -1 + 5 = 4, and 7 gives
// 2.
void StarFish::selectArm(int i) {
    // Wrapped into 0..4 for negative numbers too.
    selectedArm_ = ((i % kArms) + kArms) % kArms;
}

Arm& StarFish::arm(int i) {
    assert(i >= 0 && i < kArms && "arm number out of range");
    return arms_[i];
}

// The jet leaves through the edge p0-p1 and is bounded by the sides p0-q0 and p1-q1. For p0 (0,0),
// p1 (10,0), q0 (0,20), q1 (10,20) the mouth is (5,0) and jetDir (0,32), 1.6 times the mean side.
void StarFish::jet(const Vector2D& p0, const Vector2D& p1, const Vector2D& q0, const Vector2D& q1) {
    const Vector2D half = (p1 - p0) * 0.5f;
    const Vector2D mouth = p0 + half;
    const Vector2D side0 = q0 - p0;
    const Vector2D side1 = q1 - p1;
    const Vector2D jetDir = (side0 + side1) * 0.8f;
    const Vector2D wall0 = side0.perpendicular();
    // side1 is negated so that the normals of the two walls face opposite ways.
    const Vector2D wall1 = (-side1).perpendicular();
    for (int i = 0; i < kArms; ++i) {
        arms_[i].jetPush(mouth, jetDir, half, wall0, wall1);
        body_[i].jetForce(mouth, jetDir, half, wall0, wall1, 1.0f);
    }
}

Vector2D StarFish::momentum() const {
    Vector2D sum;
    for (const ControlPoint& p : body_)
        sum += p.getVelocity() * p.getMass();
    for (const Arm& a : arms_)
        sum += a.momentumPart();
    return sum;
}

Vector2D StarFish::steeringDirection() const {
    Vector2D sum;
    for (const Arm& a : arms_)
        sum += a.steering();
    return sum.normalize();
}

// Appends to out without clearing it; a fan of three triangles around point 0 covers the pentagon.
void StarFish::meshFaces(std::vector<MeshFace>& out) {
    out.push_back({&body_[0], &body_[1], &body_[2]});
    out.push_back({&body_[0], &body_[2], &body_[3]});
    out.push_back({&body_[0], &body_[3], &body_[4]});
    for (Arm& a : arms_)
        a.meshFaces(out);
}
