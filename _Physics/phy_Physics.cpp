#include "_Physics/phy_Physics.h"

#include <algorithm>
#include <cassert>

#include "_Physics/phy_Line.h"
#include "_Physics/phy_Object.h"

Physics* g_physics = nullptr;

void Physics::addBody(PhysicsObject* body) {
    bodies_.push_back(body);
}

void Physics::removeBody(PhysicsObject* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
    // Its lines leave the collision tests now rather than at the next rebuild, and
    // its points stop being contacts of the lines that stay: a removed body can no
    // longer be touched, and a deleted one leaves no pointer behind.
    int count = 0;
    Line** lines = body->getLines(count);
    if (count <= 0) return;
    Line** const end = lines + count;
    const auto gone = [&](const Line* l) { return std::find(lines, end, l) != end; };
    activeLines_.erase(std::remove_if(activeLines_.begin(), activeLines_.end(), gone),
                       activeLines_.end());
    std::vector<ControlPoint*> ends;
    for (Line** g = lines; g != end; ++g) {
        ends.push_back((*g)->getA());
        ends.push_back((*g)->getB());
    }
    // Contacts outlive the active set (a line can leave it and come back), so
    // every line still in the world is cleaned, not only the active ones.
    for (PhysicsObject* other : bodies_) {
        int n = 0;
        Line** own = other->getLines(n);
        for (int k = 0; k < n; ++k)
            own[k]->dropContacts(ends);
    }
}

void Physics::clearBodies() {
    bodies_.clear();
    activeLines_.clear();
    focus_ = nullptr;
}

void Physics::setFocus(ControlPoint* focus, float radius, int period) {
    focus_ = focus;
    activeRadius_ = radius;
    refreshPeriod_ = period;
}

void Physics::rebuildActiveLines(bool clearContacts) {
    activeLines_.clear();
    broadPhase_.reset();
    const float radiusSquared = activeRadius_ * activeRadius_;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        int count = 0;
        Line** lines = bodies_[i]->getLines(count);
        for (int k = 0; k < count; ++k) {
            Line* g = lines[k];
            // The hero's arms are always in the set, wherever the focus is.
            const bool taken = !focus_ || g->distanceSquared(*focus_) < radiusSquared ||
                               g->getOwner() == Line::kOwnerArm;
            if (!taken) continue;
            if (clearContacts) g->clearContacts();
            activeLines_.push_back(g);
            if (g->getOwner() >= 0) g->setOwner(static_cast<int>(i));
        }
    }
}

Line* Physics::findEarliestImpact(bool first) {
    Line* best = nullptr;
    const size_t n = activeLines_.size();
    // Nothing moves during the search: each line's swept box is needed only once.
    boxes_.resize(n);
    for (size_t i = 0; i < n; ++i)
        boxes_[i] = activeLines_[i]->sweptBox();
    // Every unordered pair that may meet and whose boxes overlap, once, in the
    // order of a double loop over i < j: the earliest impact wins, and among
    // equal times the pair tested first.
    for (const uint64_t pair : broadPhase_.findPairs(activeLines_, boxes_)) {
        Line& a = *activeLines_[BroadPhase::first(pair)];
        Line& b = *activeLines_[BroadPhase::second(pair)];
        Line* l = a.pairTestOverlapping(b, first);
        if (l && (!best || l->getImpactTime() < best->getImpactTime())) best = l;
    }
    return best;
}

void Physics::handleImpact(Line& best, float t) {
    best.respond(t);
    for (PhysicsObject* body : bodies_) {
        body->advance(t);
        int count = 0;
        Line** lines = body->getLines(count);
        if (count > 0) {
            const int owner = lines[0]->getOwner();
            if (owner == best.getOtherOwner() || owner == best.getOwner()) body->onHit(&best);
        }
    }
    for (Line* l : activeLines_)
        l->clearImpact();
}

void Physics::step() {
    if (stepCounter_ > refreshPeriod_) {
        rebuildActiveLines(false);
        stepCounter_ = 0;
    }
    ++stepCounter_;
    for (PhysicsObject* body : bodies_)
        body->preStep(gravity_);

    // Impact times are fractions of what remains of the step; t accumulates them.
    float t = 0.0f;
    impactsLastStep_ = 0;
    for (int iteration = 0; iteration < kMaxImpacts; ++iteration) {
        Line* best = findEarliestImpact(iteration == 0);
        if (!best) break;
        t = t + best->getImpactTime() * (1.0f - t);
        assert(t >= 0.0f && t <= 1.0f && "impact time outside the step");
        handleImpact(*best, t);
        ++impactsLastStep_;
    }
    for (PhysicsObject* body : bodies_)
        body->advance(0.999999f);
    for (Line* l : activeLines_)
        l->resolveContacts();
    for (PhysicsObject* body : bodies_)
        body->advance(1.0f);
}
