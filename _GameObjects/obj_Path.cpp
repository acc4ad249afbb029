/*
 * Carries a follower point along a chain of waypoints, at constant velocity within each segment.
 * Every added waypoint stores a travel factor taken from its distance to the one before, and
 * reaching a waypoint aims the follower at the next. Both directions share current_, the waypoint
 * being headed for, so a path can be reversed at either end.
 */
#include "_GameObjects/obj_Path.h"

#include "_Physics/phy_Math.h"

#include <cassert>
#include <cmath>

namespace {

constexpr float kSegmentTolerance = 0.001f;

} // namespace

// A path always starts with one waypoint, which distanceFromLast relies on when it reads the back
// of the list.
Path::Path(const OrbitPnt& first) { append(first.getX(), first.getY(), first.getK()); }

float Path::distanceFromLast(float x, float y) const {
    const OrbitPnt& last = *waypoints_.back();
    const float dx = x - last.getX();
    const float dy = y - last.getY();
    return SqrtApprox(dx * dx + dy * dy, kSegmentTolerance);
}

void Path::append(float x, float y, float k) {
    assert(std::isfinite(x) && std::isfinite(y) && std::isfinite(k) &&
           "a waypoint must be a finite position");
    waypoints_.push_back(std::make_unique<OrbitPnt>(x, y, k));
    count_ = static_cast<unsigned>(waypoints_.size());
}

void Path::addWaypoint(const OrbitPnt& point) { addWaypoint(point.getX(), point.getY()); }

void Path::addWaypoint(float x, float y) { append(x, y, distanceFromLast(x, y)); }

// Twice the factor means half the speed: a segment of 100 stores 200, and aimFollower divides by
// 400, giving 0.25 per unit of step time instead of 0.5.
void Path::addWaypointSlow(float x, float y) { append(x, y, 2.0f * distanceFromLast(x, y)); }

OrbitPnt& Path::waypoint(unsigned i) {
    assert(i < count_ && "waypoint index past the end of the path");
    return *waypoints_[i];
}

const OrbitPnt& Path::waypoint(unsigned i) const {
    assert(i < count_ && "waypoint index past the end of the path");
    return *waypoints_[i];
}

void Path::follow(Entity*, OrbitPnt& follower, bool forward, float dt) {
    if (forward)
        followForward(follower, dt);
    else
        followBackward(follower, dt);
}

void Path::followForward(OrbitPnt& follower, float dt) {
    // After a full way back the follower rests near waypoint 0, so that waypoint counts as reached
    // at once and the follower is aimed at waypoint 1.
    if (current_ == kBeforeFirst) current_ = 0;
    if (current_ >= count_) return;
    follower.move(dt);
    if (!waypoints_[current_]->isWithin(follower.getX(), follower.getY(), kReachRadius)) return;
    ++current_;
    if (current_ < count_)
        waypoints_[current_]->aimFollower(follower, 0.0f);
    else
        follower.setVelocity(0.0f, 0.0f);
}

void Path::followBackward(OrbitPnt& follower, float dt) {
    // A finished forward run leaves current_ one past the end; stepping back to the last waypoint
    // lets the return begin.
    if (current_ == count_) current_ = count_ - 1;
    // Unsigned: kBeforeFirst is not below count either.
    if (current_ >= count_) return;
    follower.move(dt);
    if (!waypoints_[current_]->isWithin(follower.getX(), follower.getY(), kReachRadius)) return;
    --current_; // wraps to kBeforeFirst past waypoint 0
    if (current_ < count_) {
        // The way back over a segment takes as long as the way out: the factor
        // is that of the waypoint just reached, where the segment ends.
        waypoints_[current_]->aimFollower(follower, waypoints_[current_ + 1]->getK());
    } else {
        follower.setVelocity(0.0f, 0.0f);
    }
}
