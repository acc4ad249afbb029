#pragma once

#include <cstdint>
#include <vector>

#include "_Physics/phy_Line.h"

// Finds the pairs of lines whose swept boxes can meet, so that the impact search
// runs its pair tests on those alone. The answer is exactly the pairs the full
// double loop over (i, j), i < j, would test, in the same order: the results
// of a step do not depend on the broad phase, bit for bit.
//
// Sort and sweep along x. The order of the lines by the left edge of their
// boxes is kept from call to call, so that the insertion sort that brings it
// up to date is close to linear: lines move a little each step. Lines are kept
// in groups that never meet among themselves or with certain others (level
// lines, the hero's arm edges, creature outlines), and a line is compared
// only with the open lines of the groups it may meet.
class BroadPhase final {
  public:
    // The rule of the impact search: a line never meets its own body; level
    // geometry and game objects never meet (both meet the hero's arms); two
    // creature outlines never meet.
    static bool mayMeet(int ownerA, int kindA, int ownerB, int kindB) {
        if (ownerA == ownerB) return false;
        if ((ownerA == Line::kOwnerStatic && ownerB >= 0) ||
            (ownerB == Line::kOwnerStatic && ownerA >= 0)) {
            return false;
        }
        return !(kindA == Line::kKindOutline && kindB == Line::kKindOutline);
    }

    // The active set changed: forget the kept order.
    void reset() { order_.clear(); }
    // Every pair (i, j), i < j, of lines[i] and lines[j] that mayMeet and whose
    // boxes overlap (SweptBox::overlaps), in increasing order of i, then j. Each
    // pair is packed as i << 32 | j. boxes[k] is the swept box of lines[k].
    const std::vector<uint64_t>& findPairs(const std::vector<Line*>& lines,
                                           const std::vector<Line::SweptBox>& boxes);

    static uint32_t first(uint64_t pair) { return static_cast<uint32_t>(pair >> 32); }
    static uint32_t second(uint64_t pair) { return static_cast<uint32_t>(pair); }

  private:
    // Level geometry; the hero's arm edges; other bodies' lines; creature
    // outlines of bodies; lines of any other negative owner.
    enum Group : uint8_t { kLevel, kArm, kBody, kOutline, kOther, kGroups };
    struct Tag {
        int owner;
        int kind;
        Group group;
    };
    static Group groupOf(int owner, int kind);
    void sortByLeftEdge(const std::vector<Line::SweptBox>& boxes);
    void sweep(const std::vector<Line::SweptBox>& boxes);
    void scan(std::vector<uint32_t>& open, uint32_t k, const std::vector<Line::SweptBox>& boxes);

    std::vector<Tag> tags_;
    std::vector<float> left_;     // of each box: minX, or -infinity for a NaN
    std::vector<uint32_t> order_; // the lines by left_, ascending
    std::vector<uint32_t> open_[kGroups];
    std::vector<uint64_t> pairs_;
};
