// The fast mode's view of the front while it advances: live slots linked in ring order, and the
// front edges (each by its start slot) in a grid, so that a chord is tested only against edges
// the crossing test could report. That test rejects exactly by x ranges; by y it can err only
// within a margin, proven for a pair with a vertical segment or with two segments whose slopes are
// bounded, so steep edges are kept by x column alone and a steep chord looks at whole columns.
#pragma once

#include <algorithm>
#include <cstdint>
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
    struct Box {
        int32_t i0, i1, j0, j1;
        bool steep;
    };
    int32_t Column(double x) const;
    int32_t Row(double y) const;
    Box EdgeBox(int32_t k) const;
    void File(int32_t k);
    void FileBox(int32_t k, const Box& box);
    bool Holds(const Box& box, int32_t list) const;
    // The list's entries without dead slots, edges that left it and repeats.
    void Tidy(int32_t list);
    void Refile();
    template <typename Test>
    bool VisitList(int32_t list, Test& test);

    bool on_ = false;
    std::vector<int32_t> next_, previous_;
    // Grid cells row by row, then one list of steep edges per column.
    std::vector<std::vector<int32_t>> lists_;
    std::vector<uint32_t> stamp_, listStamp_;
    uint32_t query_ = 0, listQuery_ = 0;
    int64_t entries_ = 0;
    double width_ = 1, height_ = 1, margin_ = 0;
    int32_t columns_ = 1, rows_ = 1;
};

extern AMG_FrontIndex gAMG_FrontIndex;

template <typename Test>
bool AMG_FrontIndex::VisitList(int32_t list, Test& test)
{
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
    const int32_t i0 = Column(std::min(ax, bx)), i1 = Column(std::max(ax, bx));
    int32_t j0 = 0, j1 = rows_ - 1;
    if (!IsSteep(ax, ay, bx, by)) {
        j0 = Row(std::min(ay, by) - margin_);
        j1 = Row(std::max(ay, by) + margin_);
    }
    for (int32_t j = j0; j <= j1; ++j)
        for (int32_t i = i0; i <= i1; ++i)
            if (VisitList(j * columns_ + i, test))
                return true;
    for (int32_t i = i0; i <= i1; ++i)
        if (VisitList(rows_ * columns_ + i, test))
            return true;
    return false;
}
