#pragma once
#include "_LevelSpecific/lvl_LevelBuilder.h"

#include <span>

// The literal tables a level builder is written in, and their placement.
namespace LevelRecords {

// Vent directions and tank kinds, as the vent record takes them.
constexpr int kUp = 0;
constexpr int kDown = 1;
constexpr int kRight = 2;
constexpr int kLeft = 3;
constexpr bool kStill = true;
constexpr bool kBobbing = false;

struct VentAt {
    float x, y;
    int direction;
    float width, length;
    bool still;
};

struct BlockAt {
    float left, top, width, height;
};

struct DecoAt {
    const char* texture;
    float x, y;
    int layer;
    float rotation;
    bool mirrored;
};

inline void placeVents(std::span<const VentAt> vents) {
    for (const VentAt& v : vents)
        LevelSteps::placeVent(v.x, v.y, v.direction, v.width, v.length, v.still);
}

inline void placeBlocks(std::span<const BlockAt> blocks) {
    for (const BlockAt& b : blocks) LevelSteps::placeBlock(b.left, b.top, b.width, b.height);
}

inline void placeDecorations(std::span<const DecoAt> decorations) {
    for (const DecoAt& d : decorations)
        LevelSteps::placeDecoration(d.texture, d.x, d.y, d.layer, d.rotation, d.mirrored);
}

} // namespace LevelRecords
