#include "_Physics/phy_BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Which groups a line of each group may meet (bit g for group g), from
// mayMeet: level lines meet neither their own owner nor bodies and outlines
// (owners >= 0); all arm edges share one owner; two outlines never meet.
// Lines of other negative owners are compared with every group.
constexpr uint8_t kMeets[] = {
    0b10010, // level: arm, other
    0b11101, // arm: level, body, outline, other
    0b11110, // body: arm, body, outline, other
    0b10110, // outline: arm, body, other
    0b11111, // other: everything
};

} // namespace

BroadPhase::Group BroadPhase::groupOf(int owner, int kind) {
    if (owner == Line::kOwnerStatic) return kLevel;
    if (owner == Line::kOwnerArm) return kArm;
    if (owner < 0) return kOther;
    return kind == Line::kKindOutline ? kOutline : kBody;
}

const std::vector<uint64_t>& BroadPhase::findPairs(const std::vector<Line*>& lines,
                                                   const std::vector<Line::SweptBox>& boxes) {
    const size_t n = lines.size();
    tags_.resize(n);
    for (size_t k = 0; k < n; ++k)
        tags_[k] = Tag{lines[k]->getOwner(), lines[k]->getKind(),
                       groupOf(lines[k]->getOwner(), lines[k]->getKind())};
    sortByLeftEdge(boxes);
    pairs_.clear();
    sweep(boxes);
    // The sweep finds the pairs in the order of the left edges; the impact search
    // takes them in the order of the double loop.
    std::sort(pairs_.begin(), pairs_.end());
    return pairs_;
}

// SweptBox::overlaps reads a NaN minX as if it were -infinity (every comparison
// with it is false), so sorting such a box first keeps the sweep exact.
void BroadPhase::sortByLeftEdge(const std::vector<Line::SweptBox>& boxes) {
    const size_t n = boxes.size();
    left_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const float x = boxes[k].minX;
        left_[k] = std::isnan(x) ? -std::numeric_limits<float>::infinity() : x;
    }
    const auto byLeft = [this](uint32_t a, uint32_t b) { return left_[a] < left_[b]; };
    if (order_.size() != n) {
        order_.resize(n);
        std::iota(order_.begin(), order_.end(), 0u);
        std::sort(order_.begin(), order_.end(), byLeft);
        return;
    }
    // Nearly sorted already: an insertion sort moves each line only past the
    // few it overtook since the last call.
    for (size_t m = 1; m < n; ++m) {
        const uint32_t v = order_[m];
        size_t p = m;
        while (p > 0 && byLeft(v, order_[p - 1])) {
            order_[p] = order_[p - 1];
            --p;
        }
        order_[p] = v;
    }
}

// In order of the left edges, each box meets the earlier boxes still open at its
// left edge. A box whose right edge lies before this left edge is closed: it
// cannot overlap this box or any later one (maxX < left <= their minX), which
// is the x half of SweptBox::overlaps failing. Closed boxes leave a group's
// list when a line that may meet the group next looks at it.
void BroadPhase::sweep(const std::vector<Line::SweptBox>& boxes) {
    for (std::vector<uint32_t>& open : open_)
        open.clear();
    for (const uint32_t k : order_) {
        const Group g = tags_[k].group;
        for (int other = 0; other < kGroups; ++other) {
            if (kMeets[g] & (1u << other)) scan(open_[other], k, boxes);
        }
        open_[g].push_back(k);
    }
}

void BroadPhase::scan(std::vector<uint32_t>& open, uint32_t k,
                      const std::vector<Line::SweptBox>& boxes) {
    const float left = left_[k];
    const Tag tk = tags_[k];
    for (size_t m = 0; m < open.size();) {
        const uint32_t a = open[m];
        if (boxes[a].maxX < left) {
            open[m] = open.back();
            open.pop_back();
            continue;
        }
        ++m;
        const Tag ta = tags_[a];
        if (!mayMeet(ta.owner, ta.kind, tk.owner, tk.kind)) continue;
        const uint32_t i = std::min(a, k);
        const uint32_t j = std::max(a, k);
        if (!boxes[i].overlaps(boxes[j])) continue;
        pairs_.push_back(static_cast<uint64_t>(i) << 32 | j);
    }
}
