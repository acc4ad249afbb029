#pragma once
#include <cstdint>
#include <vector>

namespace plt {

struct TexelRect;

// What a rectangle of an image's texels does to what it is drawn over.
enum class Cover {
    Clear,  // every texel wholly transparent: nothing drawn there changes
    Opaque, // every texel wholly opaque: what is under it cannot show
    Mixed,
};

// An image's alpha, summarised over square blocks of texels, that answers
// for any rectangle whether it is clear, opaque or neither. The answer is
// exact for whole blocks and errs towards Mixed for a rectangle that cuts a
// block: a rectangle is said to be opaque or clear only when every block it
// touches is.
class CoverMap final {
  public:
    // Small images (atlases of frames that start anywhere) are mapped texel
    // by texel; larger ones by blocks of 4 x 4, a sixteenth of the memory.
    static constexpr int kSmallTexels = 128 * 1024;
    static int blockFor(int width, int height) {
        return static_cast<long>(width) * height <= kSmallTexels ? 1 : 4;
    }

    CoverMap() = default;
    // `alpha` points at the first texel's alpha; texels are `step` bytes
    // apart and rows `pitch` bytes apart.
    CoverMap(const uint8_t* alpha, int width, int height, int step, int pitch)
        : CoverMap(alpha, width, height, step, pitch, blockFor(width, height)) {}
    CoverMap(const uint8_t* alpha, int width, int height, int step, int pitch, int block);

    // Texels outside the image are those at its nearest edge (what a
    // clamped sample reads), so the rectangle is first cut to the image. An
    // empty map (no image) answers Mixed.
    Cover coverOf(const TexelRect& r) const;

  private:
    // Blocks within [bx0, bx1) x [by0, by1) that are not wholly `kind`.
    int32_t countNot(const std::vector<int32_t>& sums, int bx0, int by0, int bx1, int by1) const;

    int width_ = 0;
    int height_ = 0;
    int block_ = 1;
    int blocksX_ = 0;
    int blocksY_ = 0;
    // Summed-area tables over the blocks, (blocksX_ + 1) x (blocksY_ + 1):
    // the count of blocks above and left that are not wholly opaque, and
    // that are not wholly clear.
    std::vector<int32_t> notOpaque_;
    std::vector<int32_t> notClear_;
};

// The texels that linear samples between image coordinates (u0, v0) and
// (u1, v1), 0..1 across a w x h image, can read: a sample at c reads texels
// floor(c n - 0.5) and the next. A sample at a pixel lies inside the corners'
// range up to a rounding, far less than the half texel that would reach
// another texel.
TexelRect texelsRead(float u0, float v0, float u1, float v1, int w, int h);

} // namespace plt
