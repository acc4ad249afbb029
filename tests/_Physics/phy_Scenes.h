#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "_Physics/phy_ControlPoint.h"
#include "_Physics/phy_Line.h"
#include "_Physics/phy_Object.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_Spring.h"
#include "_Physics/phy_StarFish.h"

// Bodies and scenes shared by the physics tests and benchmarks.
namespace scenes {

// Level geometry: fixed points joined by one-sided lines (owner -1, kind 1).
class StaticLines final : public PhysicsObject {
  public:
    // The front faces left of the direction a -> b (a floor drawn right to left faces up).
    Line& addSegment(float ax, float ay, float bx, float by);
    void preStep(Vector2D gravity) override;
    void advance(float t) override;
    void onHit(Line*) override {}
    Line** getLines(int& count) override;
    size_t size() const { return lines_.size(); }

  private:
    std::deque<ControlPoint> points_;
    std::deque<Line> lines_;
    std::vector<Line*> table_;
};

// Free points held together by springs, with an outline of arm-like edges
// (owner -2) so that it collides with level geometry and creature outlines.
class SoftBody final : public PhysicsObject {
  public:
    ControlPoint& addPoint(float x, float y, float mass);
    Spring& addSpring(ControlPoint& a, ControlPoint& b, float k, float damping);
    Line& addEdge(ControlPoint& a, ControlPoint& b);
    void preStep(Vector2D gravity) override;
    void advance(float t) override;
    void onHit(Line*) override { ++hits_; }
    Line** getLines(int& count) override;

    std::deque<ControlPoint>& points() { return points_; }
    int hits() const { return hits_; }
    uint64_t hash() const;

  private:
    std::deque<ControlPoint> points_;
    std::deque<Spring> springs_;
    std::deque<Line> edges_;
    std::vector<Line*> table_;
    int hits_ = 0;
};

// A creature-like kinematic outline: fixed points that follow a moving centre
// exactly (kind-2 lines, owner renumbered by the world).
class KinematicOutline final : public PhysicsObject {
  public:
    KinematicOutline(float cx, float cy, float radius, int corners, float vx, float vy, int kind);
    void preStep(Vector2D gravity) override;
    void advance(float t) override;
    void onHit(Line*) override { ++hits_; }
    Line** getLines(int& count) override;
    int hits() const { return hits_; }
    Vector2D centre() const { return {cx_, cy_}; }

  private:
    float cx_, cy_, vx_, vy_;
    std::vector<Vector2D> offsets_;
    std::deque<ControlPoint> points_;
    std::deque<Line> lines_;
    std::vector<Line*> table_;
    int hits_ = 0;
};

// A star-shaped soft body: a five-lobed rim of rimCount points with its outline
// (one edge per rim point, wound so the normals face out), a ring of inner
// points and a middle point, all joined by springs. 40 + 15 points by default.
void buildStarBody(SoftBody& body, float cx, float cy, float radius, int rimCount = 40,
                   int innerCount = 14);

// A world with gravity, a body and the level; owns everything it points at.
struct Scene {
    Physics world;
    StaticLines level;
    SoftBody body;
    std::vector<std::unique_ptr<KinematicOutline>> outlines;
    std::unique_ptr<StarFish> star;
    // Registers the level, the body (if it has points), the star and its arms
    // (if there is one) and the outlines, then rebuilds the active set.
    void registerAll(ControlPoint* focus, float radius, int period);
    uint64_t hash() const;
};

// A star body falling onto a V of static lines with one kinematic outline
// sweeping through it.
std::unique_ptr<Scene> makeDeterminismScene();
// Bench scenes: the soft body alone; resting on a floor among 200 level lines
// within 800 pixels; the same plus 30 six-sided creature outlines nearby.
std::unique_ptr<Scene> makeBodyOnlyScene();
std::unique_ptr<Scene> makeFloorScene();
std::unique_ptr<Scene> makeCrowdedScene();
// The real hero among the same 200 level lines and a ceiling, settled on the
// floor; when gripping, arm 2 has been shot up and holds the ceiling. The
// contact hooks point at the star of the scene made last.
std::unique_ptr<Scene> makeHeroScene(bool gripping);

// FNV-1a over the bit patterns of positions and velocities.
uint64_t hashPoint(uint64_t h, const ControlPoint& p);

} // namespace scenes
