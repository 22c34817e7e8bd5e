#include "AContourIndex.h"

#include <algorithm>
#include <cmath>

#include "AContour.h"

namespace {

const int64_t kMaxCellsOfOne = 64;
const double kCellLimit = 1e9;

bool IsFinite(const ARect& r)
{
    return std::isfinite(r.GetX()) && std::isfinite(r.GetY()) && std::isfinite(r.GetMaxX()) &&
           std::isfinite(r.GetMaxY());
}

void Erase(std::vector<AContour*>& list, AContour* contour)
{
    auto at = std::find(list.begin(), list.end(), contour);
    if (at != list.end()) {
        *at = list.back();
        list.pop_back();
    }
}

} // namespace

void AContourIndex::Reset(const std::vector<AContour*>& contours)
{
    cells_.clear();
    entries_.clear();
    wide_.clear();
    ARect bounds;
    int32_t n = 0;
    for (AContour* c : contours) {
        ARect r = c->BoundingRect();
        if (c->VertexCount() == 0 || !IsFinite(r))
            continue;
        if (n++ == 0)
            bounds = r;
        else
            bounds.Include(r);
    }
    double w = bounds.GetWidth(), h = bounds.GetHeight();
    // About two contours per cell when they spread evenly.
    double cell = w > 0 && h > 0 ? std::sqrt(2 * w * h / std::max(n, 1)) : std::max(w, h) / std::max(n, 1);
    cell_ = cell > 0 && std::isfinite(cell) ? cell : 1;
}

int32_t AContourIndex::CellOf(double v) const
{
    double c = std::floor(v / cell_);
    return static_cast<int32_t>(std::clamp(c, -kCellLimit, kCellLimit));
}

uint64_t AContourIndex::Key(int32_t column, int32_t row)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) | static_cast<uint32_t>(row);
}

void AContourIndex::Insert(AContour* contour)
{
    ARect r = contour->BoundingRect();
    Entry e{0, 0, 0, 0, true};
    if (IsFinite(r)) {
        e = Entry{CellOf(r.GetX()), CellOf(r.GetY()), CellOf(r.GetMaxX()), CellOf(r.GetMaxY()), false};
        e.wide = static_cast<int64_t>(e.c1 - e.c0 + 1) * (e.r1 - e.r0 + 1) > kMaxCellsOfOne;
    }
    entries_[contour] = e;
    if (e.wide) {
        wide_.push_back(contour);
        return;
    }
    for (int32_t row = e.r0; row <= e.r1; ++row)
        for (int32_t col = e.c0; col <= e.c1; ++col)
            cells_[Key(col, row)].push_back(contour);
}

void AContourIndex::Remove(AContour* contour)
{
    auto found = entries_.find(contour);
    if (found == entries_.end())
        return;
    Entry e = found->second;
    entries_.erase(found);
    if (e.wide) {
        Erase(wide_, contour);
        return;
    }
    for (int32_t row = e.r0; row <= e.r1; ++row)
        for (int32_t col = e.c0; col <= e.c1; ++col) {
            auto cell = cells_.find(Key(col, row));
            Erase(cell->second, contour);
            if (cell->second.empty())
                cells_.erase(cell);
        }
}

void AContourIndex::Query(double x0, double y0, double x1, double y1, std::vector<AContour*>& out) const
{
    out.assign(wide_.begin(), wide_.end());
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) {
        for (const auto& entry : entries_)
            if (!entry.second.wide)
                out.push_back(entry.first);
        return;
    }
    int32_t c0 = CellOf(x0), c1 = CellOf(x1), r0 = CellOf(y0), r1 = CellOf(y1);
    size_t before = out.size();
    if (static_cast<double>(c1 - c0 + 1) * (r1 - r0 + 1) > static_cast<double>(cells_.size())) {
        for (const auto& cell : cells_) {
            int32_t col = static_cast<int32_t>(cell.first >> 32), row = static_cast<int32_t>(cell.first);
            if (col >= c0 && col <= c1 && row >= r0 && row <= r1)
                out.insert(out.end(), cell.second.begin(), cell.second.end());
        }
    } else {
        for (int32_t row = r0; row <= r1; ++row)
            for (int32_t col = c0; col <= c1; ++col) {
                auto cell = cells_.find(Key(col, row));
                if (cell != cells_.end())
                    out.insert(out.end(), cell->second.begin(), cell->second.end());
            }
    }
    if (c0 != c1 || r0 != r1) {
        std::sort(out.begin() + before, out.end());
        out.erase(std::unique(out.begin() + before, out.end()), out.end());
    }
}
