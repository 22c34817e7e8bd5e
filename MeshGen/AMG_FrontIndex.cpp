#include "AMG_FrontIndex.h"

#include "AMG_Array.h"
#include "AMG_RunState.h"
#include "AMG_SizeRaster.h"
#include "AMG_Subdivision.h"

#include <cmath>
#include <limits>

AMG_FrontIndex gAMG_FrontIndex;

namespace {
// Slopes up to this bound keep the crossing test's y error within the margin below.
constexpr double kSteepSlope = 1e4;

// floor(v) within 0 ... last, and 0 for NaN. Monotone, so ranges that meet map to index ranges
// that meet.
int32_t ClampedFloor(double v, int32_t last)
{
    const double f = std::floor(v);
    if (!(f >= 0))
        return 0;
    return static_cast<int32_t>(std::min(f, static_cast<double>(last)));
}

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
    boxes_.assign(n, Box{0, 0, 0, 0, 0, -1, 0, -1, false, false});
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
    // About sixteen cells per front edge at the start, at most a million cells.
    const int32_t side = std::clamp(static_cast<int32_t>(std::sqrt(16.0 * n)), 1, 1024);
    columns_ = rows_ = side;
    width_ = std::max((gAMG.columns + 1) * gAMG.cellSize / side, 1e-300);
    height_ = std::max((gAMG.rows + 1) * gAMG.cellSize / side, 1e-300);
    SplitCells();
    on_ = true;
    Refile();
}

void AMG_FrontIndex::SplitCells()
{
    // Each cell's finest raster size, over the raster cells it overlaps; a sub-cell spans about
    // three of it, at most 32 a side.
    const int32_t cells = rows_ * columns_;
    std::vector<double> finest(cells, std::numeric_limits<double>::infinity());
    const double* sizes = AMG_Elements<double>(gAMG.sizeRaster);
    auto rasterRange = [](double lo, double hi, int32_t last, int32_t* first, int32_t* end) {
        *first = std::clamp(static_cast<int32_t>(std::floor(lo / gAMG.cellSize)), 0, last);
        *end = std::clamp(static_cast<int32_t>(std::floor(hi / gAMG.cellSize)), 0, last);
    };
    for (int32_t j = 0; j < rows_; ++j) {
        int32_t r0, r1;
        rasterRange(j * height_, (j + 1) * height_, gAMG.rows, &r0, &r1);
        for (int32_t i = 0; i < columns_; ++i) {
            int32_t q0, q1;
            rasterRange(i * width_, (i + 1) * width_, gAMG.columns, &q0, &q1);
            double& f = finest[j * columns_ + i];
            for (int32_t r = r0; r <= r1; ++r)
                for (int32_t q = q0; q <= q1; ++q)
                    f = std::min(f, sizes[AMG_CellIndex(q, r, gAMG.stride)]);
        }
    }
    constexpr int32_t kMostSplit = 32;
    constexpr double kMostLists = 4e6;
    split_.assign(cells, 1);
    double total = 0;
    for (int32_t c = 0; c < cells; ++c) {
        const double want = std::min(width_, height_) / (3 * finest[c]);
        split_[c] = want >= kMostSplit ? kMostSplit : want > 1 ? static_cast<int32_t>(want) : 1;
        total += static_cast<double>(split_[c]) * split_[c];
    }
    if (total > kMostLists) {
        const double scale = std::sqrt(kMostLists / total);
        for (int32_t& f : split_)
            f = std::max(1, static_cast<int32_t>(f * scale));
    }
    firstList_.assign(cells, 0);
    cellOfList_.clear();
    int32_t lists = 0;
    for (int32_t c = 0; c < cells; ++c) {
        firstList_[c] = lists;
        lists += split_[c] * split_[c];
        cellOfList_.resize(lists, c);
    }
    steepLists_ = lists;
    lists_.assign(static_cast<size_t>(lists) + columns_, {});
    dirty_.assign(lists_.size(), 0);
}

void AMG_FrontIndex::End()
{
    on_ = false;
    next_ = {};
    previous_ = {};
    lists_ = {};
    stamp_ = {};
    listStamp_ = {};
    boxes_ = {};
    dirty_ = {};
    split_ = {};
    firstList_ = {};
    cellOfList_ = {};
    entries_ = 0;
}

void AMG_FrontIndex::Removed(int32_t k)
{
    const int32_t p = previous_[k], n = next_[k];
    next_[p] = n;
    previous_[n] = p;
    Unfile(k);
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
    Unfile(i - 1);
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
    return ClampedFloor(x / width_, columns_ - 1);
}

int32_t AMG_FrontIndex::Row(double y) const
{
    return ClampedFloor(y / height_, rows_ - 1);
}

int32_t AMG_FrontIndex::SubColumn(int32_t c, int32_t i, double x) const
{
    const int32_t f = split_[c];
    return ClampedFloor((x - i * width_) * f / width_, f - 1);
}

int32_t AMG_FrontIndex::SubRow(int32_t c, int32_t j, double y) const
{
    const int32_t f = split_[c];
    return ClampedFloor((y - j * height_) * f / height_, f - 1);
}

AMG_FrontIndex::Box AMG_FrontIndex::MakeBox(double x0, double x1, double y0, double y1, bool steep) const
{
    return Box{x0, x1, y0, y1, Column(x0), Column(x1), Row(y0), Row(y1), steep, true};
}

AMG_FrontIndex::Box AMG_FrontIndex::EdgeBox(int32_t k) const
{
    const AMG_Point &a = PointOfSlot(k), &b = PointOfSlot(next_[k]);
    return MakeBox(std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y),
                   IsSteep(a.x, a.y, b.x, b.y));
}

bool AMG_FrontIndex::Holds(const Box& box, int32_t list) const
{
    if (!box.filed)
        return false;
    if (list >= steepLists_)
        return box.steep && box.i0 <= list - steepLists_ && list - steepLists_ <= box.i1;
    if (box.steep)
        return false;
    const int32_t c = cellOfList_[list], i = c % columns_, j = c / columns_;
    if (!(box.i0 <= i && i <= box.i1 && box.j0 <= j && j <= box.j1))
        return false;
    const int32_t f = split_[c];
    if (f == 1)
        return true;
    const int32_t s = (list - firstList_[c]) % f, t = (list - firstList_[c]) / f;
    return (i != box.i0 || SubColumn(c, i, box.x0) <= s) && (i != box.i1 || s <= SubColumn(c, i, box.x1)) &&
           (j != box.j0 || SubRow(c, j, box.y0) <= t) && (j != box.j1 || t <= SubRow(c, j, box.y1));
}

void AMG_FrontIndex::Unfile(int32_t k)
{
    Box& old = boxes_[k];
    if (old.filed)
        ForEachList(old, [&](int32_t list) {
            dirty_[list] = 1;
            return false;
        });
    old.filed = false;
}

void AMG_FrontIndex::FileBox(int32_t k, Box box)
{
    // A list in both the old box and the new one holds the edge already; one only in the old
    // box keeps an entry that its next query drops.
    const Box old = boxes_[k];
    boxes_[k] = box;
    // The same one unsplit cell: the list holds the edge as it is.
    if (old.filed && !old.steep && !box.steep && old.i0 == box.i0 && old.i1 == box.i0 && box.i1 == box.i0 &&
        old.j0 == box.j0 && old.j1 == box.j0 && box.j1 == box.j0 && split_[box.j0 * columns_ + box.i0] == 1)
        return;
    if (old.filed)
        ForEachList(old, [&](int32_t list) {
            if (!Holds(box, list))
                dirty_[list] = 1;
            return false;
        });
    ForEachList(box, [&](int32_t list) {
        if (!Holds(old, list)) {
            lists_[list].push_back(k);
            ++entries_;
        }
        return false;
    });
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
    std::fill(dirty_.begin(), dirty_.end(), 0);
    for (Box& box : boxes_)
        box.filed = false;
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
    dirty_[list] = 0;
    std::vector<int32_t>& entries = lists_[list];
    size_t kept = 0;
    for (int32_t k : entries) {
        if (listStamp_[k] == listQuery_ || !Holds(boxes_[k], list))
            continue;
        listStamp_[k] = listQuery_;
        entries[kept++] = k;
    }
    entries_ -= static_cast<int64_t>(entries.size() - kept);
    entries.resize(kept);
}
