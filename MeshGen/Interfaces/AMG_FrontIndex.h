// The fast mode's view of the front while it advances: live slots linked in ring order, and the
// front edges (each by its start slot) in a grid, so that a chord is tested only against edges
// the crossing test could report. That test rejects exactly by x ranges; by y it can err only
// within a margin, proven for a pair with a vertical segment or with two segments whose slopes are
// bounded, so steep edges are kept by x column alone and a steep chord looks at whole columns.
// Each grid cell is split into as many sub-cells as the size raster's finest element there asks
// for, so that where the front is dense a list still holds only a few edges.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

class AMG_FrontIndex {
public:
    // Links the live slots and files every front edge; the index answers until End.
    void Begin();
    void End();
    bool IsOn() const { return on_; }

    int32_t Next(int32_t slot) const { return next_[slot]; }
    int32_t Previous(int32_t slot) const { return previous_[slot]; }

    // Slot k has left the front.
    void Removed(int32_t k);
    // Dead slot k holds a point again, before slot k + 1.
    void Inserted(int32_t k);
    // AMG_CompactFront moved slots j + 1 ... i - 1 down by one.
    void MovedDown(int32_t j, int32_t i);
    // Live slot k holds a new point: both its edges changed.
    void PointChanged(int32_t k);

    // Calls test(start slot) for every live edge that could cross segment ab, each once, until
    // it answers true; answers whether any did.
    template <typename Test>
    bool AnyEdgeNear(double ax, double ay, double bx, double by, Test test);

    // Whether a segment's slope is too steep for the y margin (a vertical one is not).
    static bool IsSteep(double x1, double y1, double x2, double y2);

private:
    // A range of coordinates and the cells it reaches.
    struct Box {
        double x0, x1, y0, y1;
        int32_t i0, i1, j0, j1;
        bool steep;
        // Whether the edge is filed by this box (a dead slot's is not).
        bool filed;
    };
    int32_t Column(double x) const;
    int32_t Row(double y) const;
    // The sub-cell of x (or y) in cell c at column i (or row j): monotone in x, clamped.
    int32_t SubColumn(int32_t c, int32_t i, double x) const;
    int32_t SubRow(int32_t c, int32_t j, double y) const;
    Box MakeBox(double x0, double x1, double y0, double y1, bool steep) const;
    Box EdgeBox(int32_t k) const;
    // Calls visit(list) for each list the box reaches until it answers true.
    template <typename Visit>
    bool ForEachList(const Box& box, Visit visit) const;
    void File(int32_t k);
    void FileBox(int32_t k, Box box);
    void Unfile(int32_t k);
    bool Holds(const Box& box, int32_t list) const;
    void SplitCells();
    // The list's entries without dead slots, edges that left it and repeats.
    void Tidy(int32_t list);
    void Refile();
    template <typename Test>
    bool VisitList(int32_t list, Test& test);

    bool on_ = false;
    std::vector<int32_t> next_, previous_;
    // Sub-cells cell by cell (each row by row), then one list of steep edges per column.
    std::vector<std::vector<int32_t>> lists_;
    // Per cell its split and its first list; per list its cell.
    std::vector<int32_t> split_, firstList_, cellOfList_;
    int32_t steepLists_ = 0;
    std::vector<uint32_t> stamp_, listStamp_;
    // Each slot's box as last filed.
    std::vector<Box> boxes_;
    // Lists that may hold a stale entry are tidied before their next query.
    std::vector<uint8_t> dirty_;
    uint32_t query_ = 0, listQuery_ = 0;
    int64_t entries_ = 0;
    double width_ = 1, height_ = 1, margin_ = 0;
    int32_t columns_ = 1, rows_ = 1;
};

extern AMG_FrontIndex gAMG_FrontIndex;

template <typename Visit>
bool AMG_FrontIndex::ForEachList(const Box& box, Visit visit) const
{
    if (box.steep) {
        for (int32_t i = box.i0; i <= box.i1; ++i)
            if (visit(steepLists_ + i))
                return true;
        return false;
    }
    for (int32_t j = box.j0; j <= box.j1; ++j)
        for (int32_t i = box.i0; i <= box.i1; ++i) {
            const int32_t c = j * columns_ + i, f = split_[c];
            if (f == 1) {
                if (visit(firstList_[c]))
                    return true;
                continue;
            }
            const int32_t s0 = i == box.i0 ? SubColumn(c, i, box.x0) : 0;
            const int32_t s1 = i == box.i1 ? SubColumn(c, i, box.x1) : f - 1;
            const int32_t t0 = j == box.j0 ? SubRow(c, j, box.y0) : 0;
            const int32_t t1 = j == box.j1 ? SubRow(c, j, box.y1) : f - 1;
            for (int32_t t = t0; t <= t1; ++t)
                for (int32_t s = s0; s <= s1; ++s)
                    if (visit(firstList_[c] + t * f + s))
                        return true;
        }
    return false;
}

template <typename Test>
bool AMG_FrontIndex::VisitList(int32_t list, Test& test)
{
    if (dirty_[list])
        Tidy(list);
    for (int32_t k : lists_[list]) {
        if (stamp_[k] == query_)
            continue;
        stamp_[k] = query_;
        if (test(k))
            return true;
    }
    return false;
}

template <typename Test>
bool AMG_FrontIndex::AnyEdgeNear(double ax, double ay, double bx, double by, Test test)
{
    if (++query_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        query_ = 1;
    }
    const double inf = std::numeric_limits<double>::infinity();
    const double x0 = std::min(ax, bx), x1 = std::max(ax, bx);
    // A steep chord looks at whole columns, grid and steep lists alike.
    Box box = MakeBox(x0, x1, -inf, inf, false);
    if (!IsSteep(ax, ay, bx, by))
        box = MakeBox(x0, x1, std::min(ay, by) - margin_, std::max(ay, by) + margin_, false);
    if (ForEachList(box, [&](int32_t list) { return VisitList(list, test); }))
        return true;
    box.steep = true;
    return ForEachList(box, [&](int32_t list) { return VisitList(list, test); });
}
