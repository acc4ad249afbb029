#include "_GameObjects/obj_Entity.h"
#include "_GameObjects/obj_OrbitPnt.h"
#include "_GameObjects/obj_Path.h"
#include "_Physics/phy_Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class Swimmer final : public Entity {
public:
    Swimmer(float x, float y, float vx, float vy) : Entity(x, y, 10, 10, 0, vx, vy) {}
    int getType() const override { return 99; }
};

float distance(const OrbitPnt& a, const OrbitPnt& b) {
    return std::hypot(a.getX() - b.getX(), a.getY() - b.getY());
}

// Steps forward until the path is finished or the frame budget runs out.
int runForward(Path& path, OrbitPnt& follower, int budget, float dt = 1.0f) {
    int frames = 0;
    while (!path.isFinished() && frames < budget) {
        path.follow(nullptr, follower, true, dt);
        ++frames;
    }
    return frames;
}

TEST(OrbitPnt, PullAddsOffsetOverStiffness) {
    const OrbitPnt home(100.0f, 50.0f, 1000.0f);
    Swimmer s(0.0f, 150.0f, -1.0f, 2.0f);
    home.pull(s);
    EXPECT_FLOAT_EQ(s.getVX(), -1.0f + 100.0f / 1000.0f);
    EXPECT_FLOAT_EQ(s.getVY(), 2.0f - 100.0f / 1000.0f);
    // The pull changes velocity only; the position is the creature's to move.
    EXPECT_FLOAT_EQ(s.getX(), 0.0f);
    EXPECT_FLOAT_EQ(s.getY(), 150.0f);
}

TEST(OrbitPnt, MoveScalesVelocityByStep) {
    OrbitPnt p(1.0f, 2.0f, 1.0f);
    p.setVelocity(3.0f, -4.0f);
    p.move(0.5f);
    EXPECT_FLOAT_EQ(p.getX(), 2.5f);
    EXPECT_FLOAT_EQ(p.getY(), 0.0f);
}

TEST(OrbitPnt, IsWithinIsStrict) {
    const OrbitPnt p(0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(p.isWithin(9.99f, 0.0f, 10.0f));
    EXPECT_FALSE(p.isWithin(10.0f, 0.0f, 10.0f));
    EXPECT_FALSE(p.isWithin(6.0f, 8.0f, 10.0f));
}

TEST(OrbitPnt, AimUsesTimeOrOwnStiffness) {
    const OrbitPnt target(100.0f, 40.0f, 20.0f);
    OrbitPnt f(0.0f, 0.0f, 1.0f);
    target.aimFollower(f, 0.0f); // a = 2k = 40
    EXPECT_FLOAT_EQ(f.getVX(), 2.5f);
    EXPECT_FLOAT_EQ(f.getVY(), 1.0f);
    target.aimFollower(f, 5.0f); // a = 2t = 10
    EXPECT_FLOAT_EQ(f.getVX(), 10.0f);
    EXPECT_FLOAT_EQ(f.getVY(), 4.0f);
}

// A zero-length segment (k = 0, or the approximate root of 0) or a nonsense
// factor must not fling the follower: it aims over a factor of 1 instead.
TEST(OrbitPnt, DegenerateTravelFactorAimsWithOne) {
    struct Case {
        float k;
        float t;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{0.0f, 0.0f},
                          {SqrtApprox(0.0f, 0.001f), 0.0f},
                          {-3.0f, 0.0f},
                          {nan, 0.0f},
                          {50.0f, SqrtApprox(0.0f, 0.001f)},
                          {50.0f, -2.0f}};
    for (const Case& c : cases) {
        const OrbitPnt target(8.0f, -6.0f, c.k);
        OrbitPnt f(0.0f, 0.0f, 1.0f);
        target.aimFollower(f, c.t);
        EXPECT_FLOAT_EQ(f.getVX(), 4.0f) << "k " << c.k << " t " << c.t;
        EXPECT_FLOAT_EQ(f.getVY(), -3.0f) << "k " << c.k << " t " << c.t;
    }
}

TEST(Path, StartsWithOneCopiedWaypoint) {
    OrbitPnt first(10.0f, 20.0f, 1.0f);
    Path path(first);
    first.setX(999.0f);
    EXPECT_EQ(path.getCount(), 1u);
    EXPECT_EQ(path.getCurrent(), 0u);
    EXPECT_FALSE(path.isFinished());
    EXPECT_FLOAT_EQ(path.waypoint(0).getX(), 10.0f);
    EXPECT_FLOAT_EQ(path.waypoint(0).getK(), 1.0f);
}

// k of an added waypoint is the segment length (twice it for the slow kind),
// so aimed with t = 0 the follower's speed is fixed whatever the distance.
TEST(Path, WaypointSpeedIndependentOfDistance) {
    struct Case {
        float x, y;
        bool slow;
        float speed;
    };
    const Case cases[] = {{300.0f, 400.0f, false, 0.5f},
                          {30.0f, 40.0f, false, 0.5f},
                          {-1200.0f, 50.0f, false, 0.5f},
                          {300.0f, 400.0f, true, 0.25f},
                          {-1200.0f, 50.0f, true, 0.25f}};
    for (const Case& c : cases) {
        Path path(OrbitPnt(0.0f, 0.0f, 1.0f));
        if (c.slow)
            path.addWaypointSlow(c.x, c.y);
        else
            path.addWaypoint(OrbitPnt(c.x, c.y, 7.0f));
        const float len = std::hypot(c.x, c.y);
        EXPECT_NEAR(path.waypoint(1).getK(), c.slow ? 2 * len : len, 0.01f);
        OrbitPnt f(0.0f, 0.0f, 1.0f);
        path.waypoint(1).aimFollower(f, 0.0f);
        EXPECT_NEAR(std::hypot(f.getVX(), f.getVY()), c.speed, 1e-4f) << c.x << "," << c.y;
    }
}

TEST(Path, OneWaypointFinishesOnArrivalAndStops) {
    Path path(OrbitPnt(100.0f, 0.0f, 1.0f));
    OrbitPnt f(0.0f, 0.0f, 1.0f);
    f.setVelocity(2.0f, 0.0f);
    const int frames = runForward(path, f, 1000);
    EXPECT_TRUE(path.isFinished());
    // At 2 px a frame the follower first comes strictly within 10 at x = 92.
    EXPECT_EQ(frames, 46);
    EXPECT_FLOAT_EQ(f.getX(), 92.0f);
    EXPECT_FLOAT_EQ(f.getVX(), 0.0f);
    EXPECT_FLOAT_EQ(f.getVY(), 0.0f);
    path.follow(nullptr, f, true, 1.0f);
    EXPECT_FLOAT_EQ(f.getX(), 92.0f);
    EXPECT_TRUE(path.isFinished());
}

TEST(Path, FollowerThatNeverArrivesFliesOn) {
    Path path(OrbitPnt(0.0f, 100.0f, 1.0f));
    OrbitPnt f(0.0f, 0.0f, 1.0f);
    f.setVelocity(3.0f, 0.0f);
    for (int i = 0; i < 200; ++i) path.follow(nullptr, f, true, 1.0f);
    EXPECT_EQ(path.getCurrent(), 0u);
    EXPECT_FLOAT_EQ(f.getX(), 600.0f);
    EXPECT_FLOAT_EQ(f.getVX(), 3.0f);
}

class PathRoute : public ::testing::Test {
protected:
    PathRoute() : path(OrbitPnt(0.0f, 0.0f, 1.0f)), follower(0.0f, 0.0f, 1.0f) {
        path.addWaypoint(200.0f, 0.0f);
        path.addWaypoint(200.0f, 300.0f);
    }
    Path path;
    OrbitPnt follower;
};

TEST_F(PathRoute, ForwardVisitsEveryWaypointInOrder) {
    unsigned last = path.getCurrent();
    int frames = 0;
    while (!path.isFinished() && frames < 5000) {
        path.follow(nullptr, follower, true, 1.0f);
        ASSERT_GE(path.getCurrent(), last);
        ASSERT_LE(path.getCurrent(), last + 1);
        last = path.getCurrent();
        ++frames;
    }
    ASSERT_TRUE(path.isFinished());
    EXPECT_LT(distance(follower, path.waypoint(2)), 10.0f);
    EXPECT_FLOAT_EQ(follower.getVX(), 0.0f);
    EXPECT_FLOAT_EQ(follower.getVY(), 0.0f);
    // 0.5 px a frame over 200 + 300 px, less the 10 px arrival margins.
    EXPECT_NEAR(frames, 1000, 45);
}

TEST_F(PathRoute, BackwardReturnsToStartThenForwardRestarts) {
    runForward(path, follower, 5000);
    ASSERT_TRUE(path.isFinished());
    path.follow(nullptr, follower, false, 1.0f);
    // A finished path is walked back from its last waypoint, where the
    // follower already is: it heads straight for the one before.
    EXPECT_EQ(path.getCurrent(), 1u);
    EXPECT_NEAR(follower.getVX(), 0.0f, 0.01f);
    EXPECT_LT(follower.getVY(), -0.4f);
    int frames = 1;
    while (path.getCurrent() != Path::kBeforeFirst && frames < 5000) {
        path.follow(nullptr, follower, false, 1.0f);
        ++frames;
    }
    ASSERT_EQ(path.getCurrent(), Path::kBeforeFirst);
    EXPECT_LT(distance(follower, path.waypoint(0)), 10.0f);
    EXPECT_FLOAT_EQ(follower.getVX(), 0.0f);
    EXPECT_FLOAT_EQ(follower.getVY(), 0.0f);
    // The way back takes as long as the way out.
    EXPECT_NEAR(frames, 1000, 45);

    // Further backward calls do nothing; a forward one restarts at waypoint 0.
    const float x = follower.getX();
    path.follow(nullptr, follower, false, 1.0f);
    EXPECT_EQ(path.getCurrent(), Path::kBeforeFirst);
    EXPECT_FLOAT_EQ(follower.getX(), x);
    path.follow(nullptr, follower, true, 1.0f);
    EXPECT_EQ(path.getCurrent(), 1u);
    EXPECT_GT(follower.getVX(), 0.0f);
    runForward(path, follower, 5000);
    EXPECT_TRUE(path.isFinished());
}

TEST_F(PathRoute, StepTimeScalesTravel) {
    const int normal = runForward(path, follower, 5000, 1.0f);
    Path fast(OrbitPnt(0.0f, 0.0f, 1.0f));
    fast.addWaypoint(200.0f, 0.0f);
    fast.addWaypoint(200.0f, 300.0f);
    OrbitPnt f(0.0f, 0.0f, 1.0f);
    const int quick = runForward(fast, f, 5000, 4.0f);
    EXPECT_TRUE(fast.isFinished());
    EXPECT_NEAR(quick * 4, normal, 40);
}

// A waypoint at the position of the previous one: the follower still arrives
// and stops there, both ways, instead of being thrown off the path.
TEST(Path, RepeatedWaypointIsReachedBothWays) {
    for (bool slow : {false, true}) {
        Path path(OrbitPnt(0.0f, 0.0f, 1.0f));
        path.addWaypoint(100.0f, 0.0f);
        if (slow)
            path.addWaypointSlow(100.0f, 0.0f);
        else
            path.addWaypoint(100.0f, 0.0f);
        path.addWaypoint(100.0f, 80.0f);
        OrbitPnt f(0.0f, 0.0f, 1.0f);
        runForward(path, f, 5000);
        ASSERT_TRUE(path.isFinished()) << "slow " << slow;
        EXPECT_LT(distance(f, path.waypoint(3)), 10.0f);
        int frames = 0;
        while (path.getCurrent() != Path::kBeforeFirst && frames < 5000) {
            path.follow(nullptr, f, false, 1.0f);
            ASSERT_TRUE(std::isfinite(f.getX()) && std::isfinite(f.getY()));
            ASSERT_LT(std::fabs(f.getX()), 200.0f) << "follower thrown off, slow " << slow;
            ++frames;
        }
        EXPECT_EQ(path.getCurrent(), Path::kBeforeFirst);
        EXPECT_LT(distance(f, path.waypoint(0)), 10.0f);
    }
}

} // namespace
