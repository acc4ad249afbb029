/*
 * Builds small physics worlds for tests and benchmarks and reduces their state to a hash, so that
 * two runs can be compared bit for bit. Points and lines sit in deques, whose elements keep their
 * addresses as more are appended, because lines, springs, line tables and the focus refer to them
 * by pointer. A make function fills the level, body, outlines or star first and then calls
 * registerAll, which hands them to the world. In a step, preStep readies a body's points and
 * advance moves them.
 */
#include "tests/_Physics/phy_Scenes.h"

#include <cmath>
#include <cstring>

namespace scenes {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kBodyMass = 0.4f;

// The pointers hold only while the caller's deque lives and keeps its elements, so this takes the
// owner's deque by reference and not a copy.
std::vector<Line*> tableOf(std::deque<Line>& lines) {
    std::vector<Line*> table;
    for (Line& l : lines)
        table.push_back(&l);
    return table;
}
} // namespace

// Mixes 16 bytes per point into h, lowest byte of each float first by shifting, so the machine's
// byte order does not matter. Bits count and not values: 0.0 and -0.0 hash differently. Chain
// points by passing the last result as h; their order changes the outcome.
uint64_t hashPoint(uint64_t h, const ControlPoint& p) {
    const float values[4] = {p.getPosition().getX(), p.getPosition().getY(), p.getVelocity().getX(),
                             p.getVelocity().getY()};
    for (float v : values) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

Line& StaticLines::addSegment(float ax, float ay, float bx, float by) {
    // Each segment gets two points of its own, even where it meets a neighbour, and both must
    // exist before the line takes their addresses.
    ControlPoint& a = points_.emplace_back(ax, ay, 1.0f);
    ControlPoint& b = points_.emplace_back(bx, by, 1.0f);
    Line& l = lines_.emplace_back(&a, &b);
    l.setOwner(Line::kOwnerStatic);
    l.setKind(Line::kKindLevel);
    table_.push_back(&l);
    return l;
}

// Gravity is ignored, and accelerations gathered by level points are dropped here and again in
// advance, so no push builds up from step to step.
void StaticLines::preStep(Vector2D) {
    for (ControlPoint& p : points_) {
        p.clearAcceleration();
        p.clearDragVector();
        p.setStepFraction(0.0f);
    }
}

void StaticLines::advance(float t) {
    for (ControlPoint& p : points_) {
        p.clearAcceleration();
        p.clearDragVector();
        p.advance(t);
    }
}

Line** StaticLines::getLines(int& count) {
    count = static_cast<int>(table_.size());
    // This is the table's own storage: a later addSegment may move it, so fetch the pointer again
    // after adding lines.
    return table_.data();
}

ControlPoint& SoftBody::addPoint(float x, float y, float mass) {
    return points_.emplace_back(x, y, mass, 0.0f);
}

Spring& SoftBody::addSpring(ControlPoint& a, ControlPoint& b, float k, float damping) {
    Spring& s = springs_.emplace_back();
    // Factor 1 makes the present distance the rest length, so both points must be in place before
    // they are joined.
    s.link(&a, &b, 1.0f);
    s.setK(k);
    s.setDamping(damping);
    return s;
}

Line& SoftBody::addEdge(ControlPoint& a, ControlPoint& b) {
    Line& l = edges_.emplace_back(&a, &b);
    l.setOwner(Line::kOwnerArm);
    table_.push_back(&l);
    return l;
}

void SoftBody::preStep(Vector2D gravity) {
    // All springs add their forces before the first point is integrated, so each point integrates
    // the sum of its springs.
    for (Spring& s : springs_)
        s.apply(0);
    for (ControlPoint& p : points_)
        p.integrate(gravity);
}

void SoftBody::advance(float t) {
    for (ControlPoint& p : points_)
        p.advance(t);
}

Line** SoftBody::getLines(int& count) {
    count = static_cast<int>(table_.size());
    return table_.data();
}

// Points are taken in the order they were added, so equal bodies must also be built in equal
// order. Springs and the hit count are left out, and an empty body gives the bare starting value.
uint64_t SoftBody::hash() const {
    uint64_t h = 14695981039346656037ull;
    for (const ControlPoint& p : points_)
        h = hashPoint(h, p);
    return h;
}

KinematicOutline::KinematicOutline(float cx, float cy, float radius, int corners, float vx,
                                   float vy, int kind)
    : cx_(cx), cy_(cy), vx_(vx), vy_(vy) {
    // Offsets and points are filled in step, since preStep pairs them by index. With six corners
    // and radius 20, corner 0 is at offset (20, 0) and corner 1 at about (10, 17.32).
    for (int i = 0; i < corners; ++i) {
        // Counter-clockwise corners give outward normals.
        const double angle = static_cast<double>(kTwoPi) * i / corners;
        const Vector2D off(static_cast<float>(radius * std::cos(angle)),
                           static_cast<float>(radius * std::sin(angle)));
        offsets_.push_back(off);
        points_.emplace_back(cx + off.getX(), cy + off.getY(), 1.0f);
    }
    for (int i = 0; i < corners; ++i) {
        Line& l = lines_.emplace_back(&points_[i], &points_[(i + 1) % corners]);
        l.setKind(kind);
    }
    table_ = tableOf(lines_);
}

void KinematicOutline::preStep(Vector2D) {
    // The centre moves first, then each corner's velocity becomes the whole gap to its new place,
    // so a full step lands on it. A corner that was displaced is brought back in the next step
    // instead of drifting. At vx = 0.5 an undisturbed corner gets velocity (0.5, 0).
    cx_ += vx_;
    cy_ += vy_;
    for (size_t i = 0; i < points_.size(); ++i) {
        const Vector2D target(cx_ + offsets_[i].getX(), cy_ + offsets_[i].getY());
        points_[i].setVelocity(target - points_[i].getPosition());
        points_[i].setStepFraction(0.0f);
    }
}

void KinematicOutline::advance(float t) {
    for (ControlPoint& p : points_)
        p.advance(t);
}

Line** KinematicOutline::getLines(int& count) {
    count = static_cast<int>(table_.size());
    return table_.data();
}

// Adds the rim, then the inner ring, then the middle point; middleOf relies on the middle being
// last. Both counts must be at least 1, as they serve as divisors. The defaults give 55 points, 40
// edges and 188 springs.
void buildStarBody(SoftBody& body, float cx, float cy, float radius, int rimCount, int innerCount) {
    std::vector<ControlPoint*> rim;
    std::vector<ControlPoint*> inner;
    for (int i = 0; i < rimCount; ++i) {
        // Five lobes: the rim radius swings between radius and 0.6 radius.
        const double angle = static_cast<double>(kTwoPi) * i / rimCount;
        // With 40 rim points and radius 50, i = 0 gives 50, i = 4 (36 degrees, cosine of 180)
        // gives 30, and i = 8 is back at 50.
        const double r = radius * (0.8 + 0.2 * std::cos(5.0 * angle));
        rim.push_back(&body.addPoint(cx + static_cast<float>(r * std::cos(angle)),
                                     cy + static_cast<float>(r * std::sin(angle)), kBodyMass));
    }
    for (int i = 0; i < innerCount; ++i) {
        const double angle = static_cast<double>(kTwoPi) * i / innerCount;
        // At 0.4 radius the ring stays inside the rim's narrowest 0.6.
        const double r = radius * 0.4;
        inner.push_back(&body.addPoint(cx + static_cast<float>(r * std::cos(angle)),
                                       cy + static_cast<float>(r * std::sin(angle)), kBodyMass));
    }
    ControlPoint& middle = body.addPoint(cx, cy, kBodyMass);
    for (int i = 0; i < rimCount; ++i) {
        ControlPoint& here = *rim[i];
        ControlPoint& next = *rim[(i + 1) % rimCount];
        body.addEdge(here, next);
        body.addSpring(here, next, 200.0f, 20.0f);
        // Reaching past the next point makes the rim resist folding at the point between.
        body.addSpring(here, *rim[(i + 2) % rimCount], 150.0f, 20.0f);
        // Two spokes per rim point, so that every quad between the rings is braced.
        const int j = i * innerCount / rimCount;
        // Integer division spreads the rim over the ring: with 40 and 14, i = 3 gives 42 / 40 = 1,
        // and i = 39 gives 546 / 40 = 13, whose neighbour wraps to 0.
        body.addSpring(here, *inner[j], 150.0f, 20.0f);
        body.addSpring(here, *inner[(j + 1) % innerCount], 150.0f, 20.0f);
    }
    for (int i = 0; i < innerCount; ++i) {
        body.addSpring(*inner[i], *inner[(i + 1) % innerCount], 200.0f, 20.0f);
        body.addSpring(*inner[i], middle, 200.0f, 20.0f);
    }
}

void Scene::registerAll(ControlPoint* focus, float radius, int period) {
    // Clearing first keeps a second call from registering the same bodies twice.
    world.clearBodies();
    world.addBody(&level);
    if (!body.points().empty()) world.addBody(&body);
    if (star) {
        world.addBody(star.get());
        for (int i = 0; i < StarFish::kArms; ++i)
            world.addBody(&star->arm(i));
    }
    for (auto& o : outlines)
        world.addBody(o.get());
    world.setFocus(focus, radius, period);
    // Comes last, when the bodies and the focus it works from are set.
    world.rebuildActiveLines(true);
}

// Level and outlines are not hashed; a difference there shows only once it affects the body or
// star. Without a star the result equals body.hash().
uint64_t Scene::hash() const {
    uint64_t h = body.hash();
    if (star) {
        for (int k = 0; k < StarFish::kArms; ++k)
            h = hashPoint(h, star->bodyPoint(k));
        for (int i = 0; i < StarFish::kArms; ++i) {
            Arm& a = star->arm(i);
            h = hashPoint(h, a.tip());
            for (int j = 0; j < a.segments(); ++j) {
                h = hashPoint(h, a.centre(j));
                h = hashPoint(h, a.left(j));
                h = hashPoint(h, a.right(j));
            }
        }
    }
    return h;
}

namespace {

ControlPoint* middleOf(SoftBody& body) {
    // The body must already be built: back() on an empty deque is undefined.
    return &body.points().back();
}

// 40 floor segments of 20 pixels from x = -400 to 400 at y = 0, drawn right to
// left so they face up, and 160 short ledges scattered below and beside it.
void addLevelLines(StaticLines& level) {
    for (int i = 0; i < 40; ++i) {
        const float x0 = -400.0f + 20.0f * static_cast<float>(i);
        // For i = 0 this runs from (-380, 0) to (-400, 0).
        level.addSegment(x0 + 20.0f, 0.0f, x0, 0.0f);
    }
    for (int i = 0; i < 160; ++i) {
        const float col = static_cast<float>(i % 16);
        const float row = static_cast<float>(i / 16);
        // Sixteen columns by ten rows: i = 17 is column 1, row 1, so x = -490 and y = -115. The
        // left end lies 8 lower, giving each ledge a slope.
        const float x = -560.0f + 70.0f * col;
        const float y = -60.0f - 55.0f * row;
        level.addSegment(x + 30.0f, y, x, y - 8.0f);
    }
}

} // namespace

// The outline starts at x = -350 and moves 0.5 a step, so its centre reaches the body's starting x
// of 40 after 780 steps.
std::unique_ptr<Scene> makeDeterminismScene() {
    auto scene = std::make_unique<Scene>();
    scene->world.setGravity(Vector2D(0.0f, -0.016f));
    // A V-shaped valley and a ledge, all facing the open water above them.
    scene->level.addSegment(0.0f, 0.0f, -300.0f, 120.0f);
    scene->level.addSegment(300.0f, 120.0f, 0.0f, 0.0f);
    scene->level.addSegment(-100.0f, 200.0f, -260.0f, 200.0f);
    buildStarBody(scene->body, 40.0f, 260.0f, 50.0f);
    // Sweeps from left to right through the body once it has landed, and on past it.
    scene->outlines.push_back(
        std::make_unique<KinematicOutline>(-350.0f, 70.0f, 25.0f, 6, 0.5f, 0.0f, 2));
    scene->registerAll(middleOf(scene->body), 800.0f, 40);
    return scene;
}

// The level is registered too but holds no lines, so the body falls freely.
std::unique_ptr<Scene> makeBodyOnlyScene() {
    auto scene = std::make_unique<Scene>();
    scene->world.setGravity(Vector2D(0.0f, -0.016f));
    buildStarBody(scene->body, 0.0f, 40.0f, 35.0f);
    scene->registerAll(middleOf(scene->body), 800.0f, 40);
    return scene;
}

std::unique_ptr<Scene> makeFloorScene() {
    auto scene = std::make_unique<Scene>();
    scene->world.setGravity(Vector2D(0.0f, -0.016f));
    addLevelLines(scene->level);
    // The lowest rim point starts at least 40 - 35 = 5 above the floor, so the world must be
    // stepped before the body rests on it.
    buildStarBody(scene->body, 0.0f, 40.0f, 35.0f);
    scene->registerAll(middleOf(scene->body), 800.0f, 40);
    return scene;
}

std::unique_ptr<Scene> makeCrowdedScene() {
    auto scene = std::make_unique<Scene>();
    scene->world.setGravity(Vector2D(0.0f, -0.016f));
    addLevelLines(scene->level);
    buildStarBody(scene->body, 0.0f, 40.0f, 35.0f);
    for (int i = 0; i < 30; ++i) {
        // Three rows of ten hexagons above the floor, bobbing slowly.
        const float x = -450.0f + 100.0f * static_cast<float>(i % 10);
        const float y = 120.0f + 90.0f * static_cast<float>(i / 10);
        // The speed is constant: even hexagons rise and odd ones sink by 0.05 a step, without
        // turning back.
        const float vy = (i % 2 == 0) ? 0.05f : -0.05f;
        scene->outlines.push_back(std::make_unique<KinematicOutline>(x, y, 20.0f, 6, 0.0f, vy, 2));
    }
    scene->registerAll(middleOf(scene->body), 800.0f, 40);
    return scene;
}

// The soft body stays empty here, so registerAll skips it and the star's centre is the focus.
std::unique_ptr<Scene> makeHeroScene(bool gripping) {
    auto scene = std::make_unique<Scene>();
    scene->world.setGravity(Vector2D(0.0f, -0.016f));
    addLevelLines(scene->level);
    scene->level.addSegment(-300.0f, 220.0f, 300.0f, 220.0f); // a ceiling, facing down
    scene->star = std::make_unique<StarFish>(30.0f, 0.0f, 80.0f);
    scene->star->installContactHooks();
    scene->registerAll(scene->star->centrePoint(), 800.0f, 40);
    // Lets the star drop from y = 80 and settle before an arm is shot.
    for (int i = 0; i < 300; ++i)
        scene->world.step();
    if (gripping) {
        scene->star->shootArm(2);
        // Stops as soon as the arm holds. After 60 steps the scene is returned either way, so a
        // caller that needs the grip should check the arm's state.
        for (int i = 0; i < 60 && scene->star->arm(2).state() != Arm::kAttached; ++i) {
            scene->world.step();
        }
    }
    return scene;
}

} // namespace scenes
