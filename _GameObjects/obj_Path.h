#pragma once
#include "_GameObjects/obj_OrbitPnt.h"

#include <memory>
#include <vector>

class Entity;

// Waypoints that carry a follower point along; each waypoint's k is the
// travel-time factor of the segment that ends at it. The object factory makes
// and owns every path.
class Path final {
public:
    // `current` after a backward run has passed waypoint 0.
    static constexpr unsigned kBeforeFirst = static_cast<unsigned>(-1);
    // The follower has reached a waypoint when strictly within this distance.
    static constexpr float kReachRadius = 10.0f;

    explicit Path(const OrbitPnt& first);
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    // k = |point - last|: the follower travels at 0.5 pixel per unit of dt.
    void addWaypoint(const OrbitPnt& point);
    void addWaypoint(float x, float y);
    // k = 2 |(x, y) - last|: 0.25 pixel per unit of dt.
    void addWaypointSlow(float x, float y);

    bool isFinished() const { return current_ == count_; }
    OrbitPnt& waypoint(unsigned i);
    const OrbitPnt& waypoint(unsigned i) const;
    unsigned getCount() const { return count_; }
    unsigned getCurrent() const { return current_; }

    // The entity plays no part; the follower point is moved.
    void follow(Entity* entity, OrbitPnt& follower, bool forward, float dt);
    void followForward(OrbitPnt& follower, float dt);
    void followBackward(OrbitPnt& follower, float dt);

private:
    float distanceFromLast(float x, float y) const;
    void append(float x, float y, float k);

    std::vector<std::unique_ptr<OrbitPnt>> waypoints_;
    unsigned count_ = 0;
    unsigned current_ = 0;
};
