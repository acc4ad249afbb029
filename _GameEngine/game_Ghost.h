#pragma once
#include "_Physics/phy_Vector2D.h"
#include "platform/plt_RunFile.h"

#include <cstdint>
#include <vector>

// The best run of a level, racing along: a translucent starfish drawn from
// the hero's outline as that run recorded it (every few passes of play,
// interpolated between), behind the hero and touching nothing. It also
// knows when that run came by each door and key, so the gap between the two
// can be told as the hero comes by them.
class Ghost final {
  public:
    // 0xAARRGGBB: a pale blue, a little under half opaque.
    static constexpr uint32_t kColour = 0x70BFE6FF;
    // Coming this close to a door or a key counts as passing it.
    static constexpr float kReach = 160.0f;
    static constexpr double kSecondsPerPass = 0.01;

    // The outline points of a sample: centre, five body corners, five arm tips.
    static constexpr uint32_t kPoints = 11;

    // False when the track is not one of such outlines.
    bool load(const plt::RunTrack& track);
    // The doors and keys of the level, where they start; the ghost's own
    // passing of each is found on its track.
    void setCheckpoints(const std::vector<Vector2D>& points);

    // Moves to where the run was after `playPasses` passes of play. With the
    // hero's centre, returns true and the gap in seconds (negative: the hero
    // is ahead) when the hero first comes by a door or key the run came by.
    bool update(uint64_t playPasses, const Vector2D* hero, double& gap);
    // Ten triangles at the hero hook, before the hero.
    void draw() const;
    // The outline now (kPoints x, y pairs).
    const float* outline() const { return now_; }

  private:
    const float* sample(size_t i) const { return &track_.xy[i * kPoints * 2]; }
    size_t samples() const { return track_.xy.size() / (kPoints * 2); }

    struct Checkpoint {
        Vector2D at;
        int64_t ghostPass = -1; // when the run came by; -1 never
        bool heroCame = false;
    };
    plt::RunTrack track_;
    std::vector<Checkpoint> checkpoints_;
    float now_[kPoints * 2] = {};
};
