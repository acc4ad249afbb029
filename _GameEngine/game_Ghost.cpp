#include "_GameEngine/game_Ghost.h"

#include "_Graphics/gfx_Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

float distanceSquared(const float* xy, const Vector2D& p) {
    const float dx = xy[0] - p.getX();
    const float dy = xy[1] - p.getY();
    return dx * dx + dy * dy;
}

} // namespace

bool Ghost::load(const plt::RunTrack& track) {
    if (track.points != kPoints || track.every == 0 || track.xy.size() < kPoints * 2) return false;
    track_ = track;
    std::copy(sample(0), sample(0) + kPoints * 2, now_);
    checkpoints_.clear();
    return true;
}

// The first sample whose centre is within reach of each point.
void Ghost::setCheckpoints(const std::vector<Vector2D>& points) {
    checkpoints_.clear();
    const float reach2 = kReach * kReach;
    for (const Vector2D& p : points) {
        Checkpoint c;
        c.at = p;
        for (size_t i = 0; i < samples(); ++i) {
            if (distanceSquared(sample(i), p) <= reach2) {
                c.ghostPass = static_cast<int64_t>(i) * track_.every;
                break;
            }
        }
        checkpoints_.push_back(c);
    }
}

// Between samples s and s + 1 the outline moves on a straight line:
// p = a + (b - a) f, with f the share of the sampling interval gone.
bool Ghost::update(uint64_t playPasses, const Vector2D* hero, double& gap) {
    if (track_.xy.empty()) return false;
    const size_t s = static_cast<size_t>(playPasses / track_.every);
    if (s + 1 >= samples()) {
        std::copy(sample(samples() - 1), sample(samples() - 1) + kPoints * 2, now_);
    } else {
        const float f =
            static_cast<float>(playPasses % track_.every) / static_cast<float>(track_.every);
        const float* a = sample(s);
        const float* b = sample(s + 1);
        for (size_t i = 0; i < kPoints * 2; ++i)
            now_[i] = a[i] + (b[i] - a[i]) * f;
    }
    // The hero is looked at on the passes the track was sampled on, so that
    // both are timed alike and the same run is 0.00 s from its ghost.
    if (!hero || playPasses % track_.every != 0) return false;
    const float reach2 = kReach * kReach;
    for (Checkpoint& c : checkpoints_) {
        if (c.heroCame) continue;
        const float dx = hero->getX() - c.at.getX();
        const float dy = hero->getY() - c.at.getY();
        if (dx * dx + dy * dy > reach2) continue;
        c.heroCame = true;
        if (c.ghostPass < 0) continue;
        gap =
            (static_cast<double>(playPasses) - static_cast<double>(c.ghostPass)) * kSecondsPerPass;
        return true;
    }
    return false;
}

// The body as five triangles round the centre, each arm as one from the two
// corners it grows between out to its tip; untextured, in one colour.
void Ghost::draw() const {
    if (!g_graphics || track_.xy.empty()) return;
    auto vertex = [&](size_t i) {
        WorldVertex v;
        v.x = now_[2 * i];
        v.y = now_[2 * i + 1];
        v.colour = kColour;
        return v;
    };
    WorldVertex tris[30];
    size_t n = 0;
    for (size_t k = 0; k < 5; ++k) {
        const size_t corner = 1 + k;
        const size_t next = 1 + (k + 1) % 5;
        tris[n++] = vertex(0);
        tris[n++] = vertex(corner);
        tris[n++] = vertex(next);
        tris[n++] = vertex(corner);
        tris[n++] = vertex(6 + k);
        tris[n++] = vertex(next);
    }
    g_graphics->drawWorldTriangles(nullptr, tris, n);
}
