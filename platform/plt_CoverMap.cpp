/*
 * Answers quickly whether a rectangle of an image is fully opaque, fully clear or neither. The
 * constructor reads every alpha once, reduces each block to two yes-or-no facts and adds these up
 * in two running-sum tables. texelsRead turns image coordinates into a texel rectangle, and
 * coverOf widens such a rectangle to whole blocks and looks up the counts, at a cost that does not
 * grow with its size.
 */
#include "platform/plt_CoverMap.h"

#include "platform/plt_RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace plt {

// Block counts round up, so 10 texels in blocks of 4 make 3 blocks, the last only 2 wide. The
// counts use block_, which must stay declared ahead of them to be set first.
CoverMap::CoverMap(const uint8_t* alpha, int width, int height, int step, int pitch, int block)
    : width_(width), height_(height), block_(std::max(block, 1)),
      blocksX_((width + block_ - 1) / block_), blocksY_((height + block_ - 1) / block_) {
    if (!alpha || width <= 0 || height <= 0) {
        *this = CoverMap();
        return;
    }
    // Per block: the AND and the OR of its alphas (255 and 0 for a block
    // wholly opaque, and wholly clear).
    std::vector<uint8_t> all(static_cast<size_t>(blocksX_) * blocksY_, 0xFF);
    std::vector<uint8_t> any(all.size(), 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = alpha + static_cast<ptrdiff_t>(y) * pitch;
        const size_t blockRow = static_cast<size_t>(y / block_) * blocksX_;
        for (int x = 0; x < width; ++x) {
            const uint8_t a = row[static_cast<ptrdiff_t>(x) * step];
            all[blockRow + x / block_] &= a;
            any[blockRow + x / block_] |= a;
        }
    }
    // The extra first row and column stay 0, so the sum below needs no special case at the top and
    // left edges.
    const int stride = blocksX_ + 1;
    notOpaque_.assign(static_cast<size_t>(stride) * (blocksY_ + 1), 0);
    notClear_.assign(notOpaque_.size(), 0);
    // S(x + 1, y + 1) = S(x, y + 1) + S(x + 1, y) - S(x, y) + block(x, y)
    for (int by = 0; by < blocksY_; ++by) {
        for (int bx = 0; bx < blocksX_; ++bx) {
            const size_t b = static_cast<size_t>(by) * blocksX_ + bx;
            const size_t s = static_cast<size_t>(by + 1) * stride + bx + 1;
            notOpaque_[s] = notOpaque_[s - 1] + notOpaque_[s - stride] -
                            notOpaque_[s - stride - 1] + (all[b] != 0xFF ? 1 : 0);
            notClear_[s] = notClear_[s - 1] + notClear_[s - stride] -
                           notClear_[s - stride - 1] + (any[b] != 0 ? 1 : 0);
        }
    }
}

int32_t CoverMap::countNot(const std::vector<int32_t>& sums, int bx0, int by0, int bx1,
                           int by1) const {
    const int stride = blocksX_ + 1;
    auto at = [&](int x, int y) { return sums[static_cast<size_t>(y) * stride + x]; };
    // The corner above and left is taken away twice by the two subtractions, so it is added back
    // once.
    return at(bx1, by1) - at(bx0, by1) - at(bx1, by0) + at(bx0, by0);
}

TexelRect texelsRead(float u0, float v0, float u1, float v1, int w, int h) {
    auto first = [](float c, int n) {
        return static_cast<int>(std::floor(c * static_cast<float>(n) - 0.5f));
    };
    const float uLo = std::min(u0, u1), uHi = std::max(u0, u1);
    const float vLo = std::min(v0, v1), vHi = std::max(v0, v1);
    // The ends are exclusive, hence + 2: one for the second texel a sample reads, one to step past
    // it. For u 0 to 0.5 across 8 texels this gives -1 to 5, so texels -1 to 4. Corners may come
    // in either order, as for a mirrored image.
    return TexelRect{first(uLo, w), first(vLo, h), first(uHi, w) + 2, first(vHi, h) + 2};
}

Cover CoverMap::coverOf(const TexelRect& r) const {
    if (width_ <= 0) return Cover::Mixed;
    // Clamped: a rectangle past an edge reads the edge's texels.
    const int x0 = std::clamp(r.x0, 0, width_ - 1);
    const int y0 = std::clamp(r.y0, 0, height_ - 1);
    // At least one texel always remains: a rectangle wholly to the right of the image becomes its
    // last column.
    const int x1 = std::clamp(r.x1, x0 + 1, width_);
    const int y1 = std::clamp(r.y1, y0 + 1, height_);
    const int bx0 = x0 / block_, by0 = y0 / block_;
    // Ends round up to whole blocks: texels 3 to 9 in blocks of 4 touch blocks 0, 1 and 2, so bx1
    // = 12 / 4 = 3.
    const int bx1 = (x1 + block_ - 1) / block_, by1 = (y1 + block_ - 1) / block_;
    if (countNot(notOpaque_, bx0, by0, bx1, by1) == 0) return Cover::Opaque;
    if (countNot(notClear_, bx0, by0, bx1, by1) == 0) return Cover::Clear;
    return Cover::Mixed;
}

} // namespace plt
