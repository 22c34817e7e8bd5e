#include "AMG_FrontIndex.h"

#include "AMG_Subdivision.h"

#include <cmath>
#include <limits>

AMG_FrontIndex gAMG_FrontIndex;

namespace {
// Slopes up to this bound keep the crossing test's y error within the margin below.
constexpr double kSteepSlope = 1e4;

const AMG_Point& PointOfSlot(int32_t k)
{
    return AMG_Points()[AMG_FrontSlots()[k]];
}
} // namespace

bool AMG_FrontIndex::IsSteep(double x1, double y1, double x2, double y2)
{
    const double dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    return dx != 0 && !(dy <= kSteepSlope * dx);
}

void AMG_FrontIndex::Begin()
{
    const int32_t n = gAMG.frontSlotCount;
    on_ = false;
    next_.assign(n, -1);
    previous_.assign(n, -1);
    stamp_.assign(n, 0u);
    listStamp_.assign(n, 0u);
    query_ = listQuery_ = 0;
    if (gAMG.liveFrontCount == 0)
        return;
    // The literal walk gives the links once; from here on they follow each change.
    for (int32_t k = 0; k < n; ++k)
        if (AMG_FrontSlots()[k] != -1) {
            next_[k] = AMG_NextFrontIndex(k, 1);
            previous_[next_[k]] = k;
        }
    // Front points lie in the raster and candidates at most a size beyond it, so |x| and |y|
    // stay below L, four times its extent. A reported crossing of segments with slopes up to m
    // has its two points within about 8 eps (L + 2 L m) in y; the margin takes eight times that.
    const double extent = 4 * (std::max(gAMG.columns, gAMG.rows) + 1) * gAMG.cellSize;
    margin_ = 64 * std::numeric_limits<double>::epsilon() * (extent + 4 * extent * kSteepSlope);
    // About sixteen cells per front edge at the start, at most a million lists.
    const int32_t side = std::clamp(static_cast<int32_t>(std::sqrt(16.0 * n)), 1, 1024);
    columns_ = rows_ = side;
    width_ = std::max((gAMG.columns + 1) * gAMG.cellSize / side, 1e-300);
    height_ = std::max((gAMG.rows + 1) * gAMG.cellSize / side, 1e-300);
    lists_.assign(static_cast<size_t>(rows_ + 1) * columns_, {});
    on_ = true;
    Refile();
}

void AMG_FrontIndex::End()
{
    on_ = false;
    next_ = {};
    previous_ = {};
    lists_ = {};
    stamp_ = {};
    listStamp_ = {};
    entries_ = 0;
}

void AMG_FrontIndex::Removed(int32_t k)
{
    const int32_t p = previous_[k], n = next_[k];
    next_[p] = n;
    previous_[n] = p;
    File(p);
}

void AMG_FrontIndex::Inserted(int32_t k)
{
    const int32_t n = k + 1, p = previous_[n];
    next_[p] = k;
    previous_[k] = p;
    next_[k] = n;
    previous_[n] = k;
    File(p);
    File(k);
}

void AMG_FrontIndex::MovedDown(int32_t j, int32_t i)
{
    if (j + 1 > i - 1)
        return;
    const int32_t before = previous_[j + 1];
    next_[before] = j;
    previous_[j] = before;
    for (int32_t k = j; k + 1 <= i - 2; ++k) {
        next_[k] = k + 1;
        previous_[k + 1] = k;
    }
    next_[i - 2] = i;
    previous_[i] = i - 2;
    for (int32_t k = j; k <= i - 2; ++k)
        File(k);
}

void AMG_FrontIndex::PointChanged(int32_t k)
{
    File(previous_[k]);
    File(k);
}

int32_t AMG_FrontIndex::Column(double x) const
{
    // Monotone, so ranges that meet map to index ranges that meet.
    double c = std::floor(x / width_);
    if (!(c >= 0))
        return 0;
    return static_cast<int32_t>(std::min(c, static_cast<double>(columns_ - 1)));
}

int32_t AMG_FrontIndex::Row(double y) const
{
    double r = std::floor(y / height_);
    if (!(r >= 0))
        return 0;
    return static_cast<int32_t>(std::min(r, static_cast<double>(rows_ - 1)));
}

AMG_FrontIndex::Box AMG_FrontIndex::EdgeBox(int32_t k) const
{
    const AMG_Point &a = PointOfSlot(k), &b = PointOfSlot(next_[k]);
    Box box;
    box.i0 = Column(std::min(a.x, b.x));
    box.i1 = Column(std::max(a.x, b.x));
    box.j0 = Row(std::min(a.y, b.y));
    box.j1 = Row(std::max(a.y, b.y));
    box.steep = IsSteep(a.x, a.y, b.x, b.y);
    return box;
}

bool AMG_FrontIndex::Holds(const Box& box, int32_t list) const
{
    const int32_t cells = rows_ * columns_;
    if (list >= cells)
        return box.steep && box.i0 <= list - cells && list - cells <= box.i1;
    const int32_t i = list % columns_, j = list / columns_;
    return !box.steep && box.i0 <= i && i <= box.i1 && box.j0 <= j && j <= box.j1;
}

void AMG_FrontIndex::FileBox(int32_t k, const Box& box)
{
    if (box.steep) {
        for (int32_t i = box.i0; i <= box.i1; ++i)
            lists_[rows_ * columns_ + i].push_back(k);
        entries_ += box.i1 - box.i0 + 1;
        return;
    }
    for (int32_t j = box.j0; j <= box.j1; ++j)
        for (int32_t i = box.i0; i <= box.i1; ++i)
            lists_[j * columns_ + i].push_back(k);
    entries_ += static_cast<int64_t>(box.i1 - box.i0 + 1) * (box.j1 - box.j0 + 1);
}

void AMG_FrontIndex::File(int32_t k)
{
    FileBox(k, EdgeBox(k));
    // Entries left by changed edges are dropped where a query passes; the rest now and then.
    if (entries_ > 8 * static_cast<int64_t>(gAMG.frontSlotCount) + 4096)
        Refile();
}

void AMG_FrontIndex::Refile()
{
    for (std::vector<int32_t>& list : lists_)
        list.clear();
    entries_ = 0;
    for (int32_t k = 0; k < gAMG.frontSlotCount; ++k)
        if (AMG_FrontSlots()[k] != -1)
            FileBox(k, EdgeBox(k));
}

void AMG_FrontIndex::Tidy(int32_t list)
{
    if (++listQuery_ == 0) {
        std::fill(listStamp_.begin(), listStamp_.end(), 0u);
        listQuery_ = 1;
    }
    std::vector<int32_t>& entries = lists_[list];
    size_t kept = 0;
    for (int32_t k : entries) {
        if (AMG_FrontSlots()[k] == -1 || listStamp_[k] == listQuery_ || !Holds(EdgeBox(k), list))
            continue;
        listStamp_[k] = listQuery_;
        entries[kept++] = k;
    }
    entries_ -= static_cast<int64_t>(entries.size() - kept);
    entries.resize(kept);
}
