/*
 * Enters contours, by their position in a list, into a uniform grid of cells so that a rectangle
 * query looks at few of them. Build lays the grid over the joint bounds of the finite bounding
 * rectangles; contours too large for it or not finite go to wide_, which Query adds to its answer
 * whatever the rectangle. The answer names candidates by cell, not by exact geometry, and its
 * numbers hold until the list given to Build changes.
 */
#include "AContourGrid.h"

#include <algorithm>
#include <cmath>

#include "AContour.h"

namespace {

const int32_t kMaxSide = 1024;
const int64_t kMaxCellsOfOne = 64;

int32_t CellOf(double v, double origin, double scale, int32_t side)
{
    double c = std::floor((v - origin) * scale);
    // The negated test also sends NaN to cell 0, since NaN fails the comparison.
    if (!(c >= 0))
        return 0;
    // Compared as a double, before the cast, so a huge value cannot overflow. The bounds' far edge
    // lands here: with 4 columns it gives 4 and goes to column 3.
    return c >= side ? side - 1 : static_cast<int32_t>(c);
}

bool IsFinite(const ARect& r)
{
    return std::isfinite(r.GetX()) && std::isfinite(r.GetY()) && std::isfinite(r.GetMaxX()) &&
           std::isfinite(r.GetMaxY());
}

} // namespace

void AContourGrid::Clear()
{
    cells_.clear();
    wide_.clear();
    columns_ = rows_ = 1;
}

void AContourGrid::Build(const YBlock<AContour*>& contours, bool closedOnly)
{
    Clear();
    std::vector<int32_t> entered;
    std::vector<ARect> rects(contours.Count());
    ARect bounds;
    bool first = true;
    for (int32_t i = 0; i < contours.Count(); ++i) {
        AContour* c = contours.Item(i);
        if (c->VertexCount() == 0 || (closedOnly && !c->IsClosed()))
            continue;
        rects[i] = c->BoundingRect();
        if (!IsFinite(rects[i])) {
            wide_.push_back(i);
            continue;
        }
        entered.push_back(i);
        if (first)
            bounds = rects[i];
        else
            bounds.Include(rects[i]);
        first = false;
    }
    double w = bounds.GetWidth(), h = bounds.GetHeight();
    // About one cell per contour: 10 contours give ceil(3.16) = 4, a grid of 4 by 4.
    double side = std::ceil(std::sqrt(static_cast<double>(entered.size())));
    columns_ = w > 0 ? static_cast<int32_t>(std::clamp(side, 1.0, double(kMaxSide))) : 1;
    rows_ = h > 0 ? static_cast<int32_t>(std::clamp(side, 1.0, double(kMaxSide))) : 1;
    minX_ = bounds.GetX();
    minY_ = bounds.GetY();
    scaleX_ = w > 0 ? columns_ / w : 0;
    scaleY_ = h > 0 ? rows_ / h : 0;
    cells_.assign(static_cast<size_t>(columns_) * rows_, {});
    for (int32_t i : entered) {
        const ARect& r = rects[i];
        int32_t c0 = Column(r.GetX()), c1 = Column(r.GetMaxX()), r0 = Row(r.GetY()), r1 = Row(r.GetMaxY());
        // A rectangle over 9 by 8 cells would need 72 entries, so it goes to wide_ instead.
        if (static_cast<int64_t>(c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsOfOne) {
            wide_.push_back(i);
            continue;
        }
        for (int32_t row = r0; row <= r1; ++row)
            for (int32_t col = c0; col <= c1; ++col)
                cells_[static_cast<size_t>(row) * columns_ + col].push_back(i);
    }
    std::sort(wide_.begin(), wide_.end());
}

int32_t AContourGrid::Column(double x) const
{
    return CellOf(x, minX_, scaleX_, columns_);
}

int32_t AContourGrid::Row(double y) const
{
    return CellOf(y, minY_, scaleY_, rows_);
}

void AContourGrid::Query(double x0, double y0, double x1, double y1, std::vector<int32_t>& out) const
{
    out.clear();
    if (!cells_.empty()) {
        int32_t c0 = Column(x0), c1 = Column(x1), r0 = Row(y0), r1 = Row(y1);
        for (int32_t row = r0; row <= r1; ++row)
            for (int32_t col = c0; col <= c1; ++col) {
                const std::vector<int32_t>& cell = cells_[static_cast<size_t>(row) * columns_ + col];
                out.insert(out.end(), cell.begin(), cell.end());
            }
    }
    out.insert(out.end(), wide_.begin(), wide_.end());
    std::sort(out.begin(), out.end());
    // A contour that spans several of the cells was gathered once from each.
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
