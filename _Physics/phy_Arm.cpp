/*
 * Simulates a tube of point masses: a centre chain tied by springs to two base points, with a row
 * of side points on either side whose edges collide. In each step preStep updates the timed
 * lengths, applies the springs and sets velocities; advance then moves the points to fraction t
 * and, at t = 1, rebuilds the centre from the sides, so a deflected side carries the chain with
 * it. The state decides whether the tip flies freely or is held by a line. build must run before
 * any stepping.
 */
#include "_Physics/phy_Arm.h"

#include <cassert>

#include "_Physics/phy_Math.h"

namespace {
Vector2D midpoint(const Vector2D& p, const Vector2D& q) {
    return (p + q) * 0.5f;
}
} // namespace

void Arm::build(ControlPoint* base1, ControlPoint* base2, int segments, float tipX, float tipY,
                float mass, float damping, float stiffness, int number) {
    assert(base1 && base2 && "an arm stands on two base points");
    assert(segments >= 1 && "an arm has at least one segment");
    base1_ = base1;
    base2_ = base2;
    segments_ = segments;
    state_ = kIdle;
    timer_ = 0;
    reelSteps_ = 0;
    reelDirection_ = 0;
    attachedOwner_ = 0;
    attachedLine_ = nullptr;
    gripWeight_ = 0.0f;
    steering_.setZero();
    // Each point of a group gets the whole share: mass 2 over 3 segments gives 2 / 4 = 0.5 to
    // every centre, left and right point.
    const float m = mass / static_cast<float>(segments + 1);
    buildPoints(tipX, tipY, m);
    // buildPoints assigns a fresh ControlPoint to the tip, with index -1, so the number has to be
    // set after it.
    tip_.setArmIndex(number);
    // Springs and edges are given the addresses of vector elements, so the points must be in place
    // first and the vectors must not be resized afterwards.
    buildSprings(damping, stiffness);
    halfWidth_ = (root_.getPosition() - base2_->getPosition()).length();
    buildEdges();
}

void Arm::buildPoints(float tipX, float tipY, float m) {
    const int n = segments_;
    // The tip weighs a hair less than the other points, so that it is never "fixed".
    tip_ = ControlPoint(tipX, tipY, m - 0.0001f);
    root_ = ControlPoint(0.0f, 0.0f, m);
    root_.setPosition(midpoint(base1_->getPosition(), base2_->getPosition()));
    centre_.assign(n, ControlPoint());
    left_.assign(n, ControlPoint());
    right_.assign(n, ControlPoint());
    const Vector2D tip = tip_.getPosition();
    for (int i = 1; i <= n; ++i) {
        // For 3 segments s is 0.25, 0.5 and 0.75: index 0 lies nearest the bases, index n - 1
        // nearest the tip.
        const float s = static_cast<float>(i) / static_cast<float>(n + 1);
        const Vector2D& b1 = base1_->getPosition();
        const Vector2D& b2 = base2_->getPosition();
        const Vector2D& r = root_.getPosition();
        left_[i - 1] = ControlPoint(0.0f, 0.0f, m);
        left_[i - 1].setPosition(b1 + (tip - b1) * s);
        right_[i - 1] = ControlPoint(0.0f, 0.0f, m);
        right_[i - 1].setPosition(b2 + (tip - b2) * s);
        centre_[i - 1] = ControlPoint(0.0f, 0.0f, m);
        centre_[i - 1].setPosition(r + (tip - r) * s);
    }
}

void Arm::buildSprings(float damping, float stiffness) {
    const int n = segments_;
    const float nf = static_cast<float>(n);
    sideA_.assign(n + 1, Spring());
    sideB_.assign(n + 1, Spring());
    chain_.assign(n + 1, Spring());
    sideRest_.assign(n + 1, 0.0f);
    // Side springs hold the arm's width: each base to the tip and to every centre point.
    for (int j = 0; j <= n; ++j) {
        // Springs count from the tip, points from the root: for 3 segments, j = 0 to 3 reaches the
        // tip, then centre points 2, 1 and 0.
        ControlPoint* far = j == 0 ? &tip_ : &centre_[n - j];
        sideA_[j].link(base1_, far, 1.0f);
        sideB_[j].link(base2_, far, 1.0f);
        for (Spring* s : {&sideA_[j], &sideB_[j]}) {
            s->setDamping(damping / nf);
            s->setK(stiffness / nf);
        }
        sideRest_[j] = sideB_[j].getRest();
    }
    // The chain runs from the tip down the centre points to the root.
    for (int j = 0; j <= n; ++j) {
        ControlPoint* a = j == 0 ? &tip_ : &centre_[n - j];
        ControlPoint* b = j == n ? &root_ : &centre_[n - j - 1];
        chain_[j].link(a, b, 1.0f);
        chain_[j].setDamping(damping);
        chain_[j].setK(stiffness);
    }
    // The points are evenly spaced from root to tip, so link 0 can stand for every link when
    // lengths are compared.
    builtRest_ = chain_[0].getRest();
}

void Arm::buildEdges() {
    const int n = segments_;
    leftEdge_.assign(n + 1, Line());
    rightEdge_.assign(n + 1, Line());
    // The outline runs base1 -> tip -> base2, so every normal faces out of the arm.
    leftEdge_[0].setEnds(base1_, &left_[0]);
    rightEdge_[0].setEnds(&right_[0], base2_);
    for (int k = 1; k < n; ++k) {
        leftEdge_[k].setEnds(&left_[k - 1], &left_[k]);
        rightEdge_[k].setEnds(&right_[k], &right_[k - 1]);
    }
    leftEdge_[n].setEnds(&left_[n - 1], &tip_);
    rightEdge_[n].setEnds(&tip_, &right_[n - 1]);
    edgeTable_.clear();
    for (int k = 0; k <= n; ++k) {
        for (Line* e : {&leftEdge_[k], &rightEdge_[k]}) {
            e->setOwner(Line::kOwnerArm);
            e->setKind(0);
            edgeTable_.push_back(e);
        }
    }
}

// The result points into edgeTable_ itself and holds only until the next build; 3 segments give 2
// * 4 = 8 lines.
Line** Arm::getLines(int& count) {
    count = static_cast<int>(edgeTable_.size());
    return edgeTable_.data();
}

void Arm::runTimers() {
    if (state_ == kShooting && timer_ > 0) {
        // Grows by a shrinking factor each step: about 9.3 times over the 60 steps.
        scaleLength(1.0f + static_cast<float>(timer_) * 0.00125f);
        const bool missed = timer_ == 1;
        // The count drops before retract runs, because retract loads the timer with 80 and a later
        // decrement would cost it a step.
        --timer_;
        if (missed) retract();
    } else if (state_ == kRetracting && timer_ > 0) {
        // 80 steps at 0.975 leave about 0.13 of the length, so a full missed shot ends near 1.23
        // times the built length and restoreLength removes the rest.
        scaleLength(0.975f);
        tip_.addForce(0.0f, 0.05f);
        const bool done = timer_ == 1;
        --timer_;
        if (done) {
            state_ = kIdle;
            restoreLength();
        }
    }
}

void Arm::preStep(Vector2D gravity) {
    steering_.setZero();
    // Timers go first so that the springs work with this step's rest lengths; the springs go
    // before integrate, which uses up and clears each point's acceleration.
    runTimers();
    for (int j = 0; j <= segments_; ++j) {
        sideA_[j].apply(state_);
        sideB_[j].apply(state_);
        chain_[j].apply(state_);
    }
    if (state_ == kAttached) {
        // A gripping tip skips integrate and is left to the line, which must therefore outlive the
        // grip.
        attachedLine_->gripPoint(tip_, gripWeight_);
        reelStep();
    } else {
        tip_.integrate(gravity);
    }
    steerSides(gravity);
}

void Arm::reelStep() {
    if (reelSteps_ <= 0) return;
    const float rest = chain_[0].getRest();
    const bool canShorten = reelDirection_ < 0 && rest > builtRest_;
    const bool canLengthen = reelDirection_ > 0 && rest < 10.0f * builtRest_;
    // At a limit the reel waits: nothing changes and the steps are kept.
    if (!canShorten && !canLengthen) return;
    // At speed 1 a link changes by 0.2 a step, so a full command of 20 steps gives 4 per link. The
    // limits are tested before the change, so the last one can carry a link slightly past them.
    const float change = static_cast<float>(reelDirection_) * reelSpeed_ * 0.2f;
    for (int j = 0; j <= segments_; ++j) {
        chain_[j].setRest(chain_[j].getRest() + change);
        // sideRestFor reads the chain's rest length, so the chain must be changed first.
        const float side = sideRestFor(j);
        sideA_[j].setRest(side);
        sideB_[j].setRest(side);
    }
    --reelSteps_;
}

void Arm::steerSides(const Vector2D& gravity) {
    const int n = segments_;
    // Measured from the bases as they stand now, not taken from halfWidth_, so the tube's width
    // follows them.
    const float w = (base2_->getPosition() - base1_->getPosition()).length() * 0.5f;
    for (int j = 0; j < n; ++j) {
        ControlPoint& c = centre_[j];
        c.integrate(gravity);
        // Two directions along the chain, both pointing toward the root.
        Vector2D first, second;
        if (j == 0) {
            first = root_.getPosition() - c.getPosition();
            // With a single segment there is no centre_[1], and the tip is the next point.
            const Vector2D& next = n > 1 ? centre_[1].getPosition() : tip_.getPosition();
            second = c.getPosition() - next;
        } else if (j == n - 1) {
            first = c.getPosition() - tip_.getPosition();
            second = centre_[n - 2].getPosition() - c.getPosition();
        } else {
            first = centre_[j - 1].getPosition() - c.getPosition();
            second = c.getPosition() - centre_[j + 1].getPosition();
        }
        // Half the width, tapering toward the tip.
        const float taper = w * static_cast<float>(n - j) / static_cast<float>(n + 1);
        // For 3 segments the offsets are 0.75, 0.5 and 0.25 of w, from root to tip.
        const Vector2D off = (first.unit() + second.unit()).perpendicular().unit() * taper;
        // Side points are steered to lie either side of the centre by the step's end.
        left_[j].setStepFraction(0.0f);
        // Side points never pass through integrate, which resets the fraction for other points;
        // left at 1 from the last step, advance would not move them.
        right_[j].setStepFraction(0.0f);
        // With the centre at x = 10 moving by 2, an offset of 3 and the left point at 6, the
        // velocity is 2 + (10 - 3 - 6) = 3. The point ends at 9, which is 3 short of the centre's
        // 12.
        left_[j].setVelocity(c.getVelocity() + (c.getPosition() - off - left_[j].getPosition()));
        right_[j].setVelocity(c.getVelocity() + (c.getPosition() + off - right_[j].getPosition()));
    }
}

void Arm::advance(float t) {
    // The root has no motion of its own, so the bases must already have been moved to t.
    root_.setPosition(midpoint(base1_->getPosition(), base2_->getPosition()));
    if (state_ != kAttached) tip_.advance(t);
    for (int j = 0; j < segments_; ++j) {
        left_[j].advance(t);
        right_[j].advance(t);
        // The step must close with exactly 1.0f: centre points are not advanced on their own and
        // would otherwise stay behind.
        if (t == 1.0f) {
            // The centre chain sits between the sides at the end of every step.
            centre_[j].setPosition(midpoint(left_[j].getPosition(), right_[j].getPosition()));
            centre_[j].setVelocity(midpoint(left_[j].getVelocity(), right_[j].getVelocity()));
            // Stopping comes after the averaging above, which still needs these velocities.
            left_[j].stop();
            right_[j].stop();
        }
    }
}

void Arm::onHit(Line* line) {
    // Every arm hears every arm impact: only this arm's own tip, while shooting, counts.
    if (state_ != kShooting || !line || line->getHitPoint() != &tip_) return;
    if (line->getKind() != Line::kKindLevel) {
        retract();
        return;
    }
    tip_.stop();
    state_ = kAttached;
    attachedLine_ = line;
    // Taken once at the impact and handed to gripPoint on every attached step.
    gripWeight_ = line->param(tip_);
    attachedOwner_ = line->getOwner();
}

void Arm::shoot(const Vector2D& aimFrom) {
    if (state_ != kIdle) return;
    state_ = kShooting;
    timer_ = kShootSteps;
    // The push points away from aimFrom and waits in the acceleration until the next integrate.
    const Vector2D d = (root_.getPosition() - aimFrom).unit() * 0.5f;
    for (ControlPoint& c : centre_)
        c.addForce(d);
    tip_.addForce(d);
}

void Arm::retract() {
    // A repeated call must not restart the 80 steps. attachedLine_ keeps its old value, which
    // preStep reads only while attached.
    if (state_ != kAttached && state_ != kShooting) return;
    state_ = kRetracting;
    timer_ = kRetractSteps;
    tip_.clearAcceleration();
}

// If 5 of 20 steps are done, 15 remain, and the opposite command gets 20 - 15 = 5. Repeating the
// same direction starts a full 20.
void Arm::reel(int direction) {
    // Reversing undoes what the previous command has reeled so far.
    reelSteps_ = reelDirection_ == -direction ? kReelSteps - reelSteps_ : kReelSteps;
    reelDirection_ = direction;
}

// All links are taken as equally long: for 3 segments, j = 0 spans 4 links, so a rest of 1 and a
// half width of 3 give about 5.
float Arm::sideRestFor(int j) const {
    const float along = chain_[j].getRest() * static_cast<float>(segments_ - j + 1);
    return SqrtApprox(halfWidth_ * halfWidth_ + along * along, 0.0001f);
}

void Arm::scaleLength(float factor) {
    if (state_ == kIdle) return;
    for (int j = 0; j <= segments_; ++j) {
        chain_[j].scaleRest(factor);
        const float side = sideRestFor(j);
        sideA_[j].setRest(side);
        sideB_[j].setRest(side);
    }
}

void Arm::restoreLength() {
    for (int j = 0; j <= segments_; ++j) {
        // Saved values are put back instead of scaling in reverse, so rounding from many factors
        // does not build up.
        chain_[j].setRest(builtRest_);
        sideA_[j].setRest(sideRest_[j]);
        sideB_[j].setRest(sideRest_[j]);
    }
}

void Arm::radialPush(const Vector2D& centre, float a) {
    // All points share the direction from centre to root, so the arm is pushed as one; only the
    // strength varies with each point's distance.
    const Vector2D u = (root_.getPosition() - centre).unit();
    for (int j = 0; j < segments_; ++j) {
        centre_[j].radialForce(centre, a, u);
        left_[j].radialForce(centre, a, u);
        right_[j].radialForce(centre, a, u);
    }
    tip_.radialForce(centre, a, u);
}

void Arm::jetPush(const Vector2D& mouth, const Vector2D& jet, const Vector2D& half,
                  const Vector2D& wall0, const Vector2D& wall1) {
    float a = 0.28f;
    if (state_ != kIdle) {
        // A longer arm catches more of the current; a gripping one pulls the hero along.
        a = chain_[0].getRest() / (builtRest_ * 14.0f);
        if (state_ == kAttached) a = a * 6.0f;
    }
    for (int j = 0; j < segments_; ++j) {
        right_[j].jetForce(mouth, jet, half, wall0, wall1, a);
        left_[j].jetForce(mouth, jet, half, wall0, wall1, a);
        centre_[j].jetForce(mouth, jet, half, wall0, wall1, a);
    }
    tip_.jetForce(mouth, jet, half, wall0, wall1, a * 2.3f);
}

Vector2D Arm::momentumPart() const {
    Vector2D sum;
    for (int j = 0; j < segments_; ++j) {
        sum += centre_[j].getVelocity();
        sum += left_[j].getVelocity();
        sum += right_[j].getVelocity();
    }
    sum += tip_.getVelocity();
    // One mass serves for all, as the tip differs from the others by only 0.0001. The root and
    // bases are not counted.
    return sum * tip_.getMass();
}

void Arm::meshFaces(std::vector<MeshFace>& out) {
    // A strip rolling over three slots from the bases out to the tip.
    MeshFace slots = {&right_[0], base2_, base1_};
    out.push_back(slots);
    slots[1] = &left_[0];
    out.push_back(slots);
    // k marks the oldest slot, the next to be replaced. For 2 segments the faces go on as (R0, L0,
    // R1), (L1, L0, R1) and (L1, tip, R1); n segments append 2n + 1 faces.
    int k = 2;
    for (int i = 1; i < segments_; ++i) {
        slots[k] = &right_[i];
        out.push_back(slots);
        slots[(k + 1) % 3] = &left_[i];
        out.push_back(slots);
        k = (k + 2) % 3;
    }
    slots[k] = &tip_;
    out.push_back(slots);
}
