#pragma once
// Screen boxes bucketed by a square grid, for finding the pairs of boxes that
// meet without testing every pair. Each pair is reported once: from the cell
// that holds the top-left corner of the two boxes' common part.
#include <cstdint>
#include <cstddef>
#include <utility>
#include <vector>

#include "AScreenRect.h"

class AScreenBoxGrid {
public:
    // The cell size follows the boxes' mean extent, so that a box covers few cells.
    explicit AScreenBoxGrid(const std::vector<AScreenRect>& boxes);

    // Calls visit(index) for every box that meets the box, once each, until it answers true.
    template <class Visit>
    bool AnyMeeting(const AScreenRect& box, Visit visit) const;

    // Each starts strictly before the other ends on both axes.
    static bool Meet(const AScreenRect& a, const AScreenRect& b);

private:
    int64_t CellOf(int64_t coordinate) const;
    static int64_t KeyOf(int64_t cx, int64_t cy) { return (cx << 32) ^ (cy & 0xffffffff); }
    // The boxes' index range in the sorted entries of one cell.
    std::pair<size_t, size_t> Range(int64_t key) const;

    const std::vector<AScreenRect>& boxes_;
    int64_t cell_ = 1;
    std::vector<std::pair<int64_t, int32_t>> entries_; // (cell key, box index), sorted
};

template <class Visit>
bool AScreenBoxGrid::AnyMeeting(const AScreenRect& box, Visit visit) const
{
    for (int64_t cx = CellOf(box.x); cx <= CellOf(int64_t(box.x) + box.width); ++cx)
        for (int64_t cy = CellOf(box.y); cy <= CellOf(int64_t(box.y) + box.height); ++cy) {
            auto [begin, end] = Range(KeyOf(cx, cy));
            for (size_t i = begin; i < end; ++i) {
                const AScreenRect& other = boxes_[size_t(entries_[i].second)];
                if (!Meet(box, other))
                    continue;
                int64_t left = box.x > other.x ? box.x : other.x;
                int64_t top = box.y > other.y ? box.y : other.y;
                if (CellOf(left) == cx && CellOf(top) == cy && visit(entries_[i].second))
                    return true;
            }
        }
    return false;
}
