/*
 * Sorts screen boxes into square cells so that boxes near a given one can be found without
 * comparing all pairs. The constructor enters a box under each cell it touches and sorts the
 * entries by cell key; Range then finds a cell's entries by binary search, and Meet does the exact
 * overlap test.
 */
#include "AScreenBoxGrid.h"

#include <algorithm>

AScreenBoxGrid::AScreenBoxGrid(const std::vector<AScreenRect>& boxes) : boxes_(boxes)
{
    int64_t extent = 0;
    for (const AScreenRect& box : boxes)
        extent += std::max(box.width, box.height);
    // A cell is twice the average longer side: sides of 10 and 20 give 2 * 30 / 2 = 30. The
    // minimum of 1 prevents division by zero in CellOf.
    cell_ = boxes.empty() ? 1 : std::max<int64_t>(1, 2 * extent / int64_t(boxes.size()));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const AScreenRect& box = boxes[i];
        for (int64_t cx = CellOf(box.x); cx <= CellOf(int64_t(box.x) + box.width); ++cx)
            for (int64_t cy = CellOf(box.y); cy <= CellOf(int64_t(box.y) + box.height); ++cy)
                entries_.emplace_back(KeyOf(cx, cy), int32_t(i));
    }
    std::sort(entries_.begin(), entries_.end());
}

bool AScreenBoxGrid::Meet(const AScreenRect& a, const AScreenRect& b)
{
    // Strict comparisons mean that boxes which only touch do not meet: x from 0 to 10 and x from
    // 10 to 20 are apart.
    return int64_t(a.x) < int64_t(b.x) + b.width && int64_t(b.x) < int64_t(a.x) + a.width &&
           int64_t(a.y) < int64_t(b.y) + b.height && int64_t(b.y) < int64_t(a.y) + a.height;
}

// With cells of 10, -1 and -10 fall in cell -1 and -11 in cell -2, where plain division would put
// -1 in cell 0.
int64_t AScreenBoxGrid::CellOf(int64_t coordinate) const
{
    // Floor division, so that negative coordinates get cells of their own.
    return coordinate >= 0 ? coordinate / cell_ : -((-coordinate + cell_ - 1) / cell_);
}

std::pair<size_t, size_t> AScreenBoxGrid::Range(int64_t key) const
{
    // The extreme indices enclose all entries with this key. The returned range is half open, and
    // both ends are equal for an empty cell.
    auto lo = std::lower_bound(entries_.begin(), entries_.end(), std::make_pair(key, INT32_MIN));
    auto hi = std::upper_bound(lo, entries_.end(), std::make_pair(key, INT32_MAX));
    return {size_t(lo - entries_.begin()), size_t(hi - entries_.begin())};
}
