#include "ADomainRowLocator.h"

#include <algorithm>
#include <cmath>

#include "AContour.h"
#include "AContourFamily.h"

namespace {

// The nearness of a point to a vertex in the ray test.
constexpr double kTolerance = 1e-6;

} // namespace

ADomainRowLocator::ADomainRowLocator(AContourFamily& family)
{
    const int32_t count = family.ContourCount();
    members_.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        AContour* contour = family.ContourAt(i);
        const ARect r = contour->BoundingRect();
        members_.push_back(Member{
            contour, contour->GetParent(),
            ARect(r.GetX() - kTolerance, r.GetY() - kTolerance, r.GetMaxX() + kTolerance, r.GetMaxY() + kTolerance),
            contour->IsClosed(), contour->IsOnePoint()});
        if (!contour->IsClosed())
            continue;
        const APointList& points = contour->Points();
        for (int32_t k = 1; k < points.Count(); ++k) {
            const double a = points.GetPoint(k - 1).y, b = points.GetPoint(k).y;
            edges_.push_back(Edge{i, k, std::min(a, b) - kTolerance, std::max(a, b) + kTolerance});
        }
    }
    byLow_.resize(edges_.size());
    for (size_t e = 0; e < edges_.size(); ++e)
        byLow_[e] = int32_t(e);
    std::sort(byLow_.begin(), byLow_.end(), [this](int32_t a, int32_t b) { return edges_[a].low < edges_[b].low; });
}

void ADomainRowLocator::SetRow(double y)
{
    if (!started_ || y < y_) {
        active_.clear();
        nextByLow_ = 0;
    }
    started_ = true;
    y_ = y;
    while (nextByLow_ < byLow_.size() && edges_[byLow_[nextByLow_]].low <= y)
        active_.push_back(byLow_[nextByLow_++]);
    std::erase_if(active_, [this, y](int32_t e) { return edges_[e].high < y; });
    GatherRowEdges();
}

void ADomainRowLocator::GatherRowEdges()
{
    // Members and edges in the family's order, as the family asks them.
    std::sort(active_.begin(), active_.end());
    for (int32_t m : rowMembers_)
        members_[m].edgeCount = 0;
    rowMembers_.clear();
    for (int32_t m = 0; m < int32_t(members_.size()); ++m)
        if (members_[m].box.GetY() <= y_ && y_ <= members_[m].box.GetMaxY())
            rowMembers_.push_back(m);
    rowEdges_.clear();
    for (int32_t e : active_) {
        Member& member = members_[edges_[e].member];
        if (member.edgeCount == 0)
            member.firstEdge = int32_t(rowEdges_.size());
        ++member.edgeCount;
        const APointList& points = member.contour->Points();
        const APoint a = points.GetPoint(edges_[e].index - 1), b = points.GetPoint(edges_[e].index);
        const double ylo = std::min(a.y, b.y), yhi = std::max(a.y, b.y);
        rowEdges_.push_back(RowEdge{ALine(a, b), std::min(a.x, b.x), std::max(a.x, b.x), ylo <= y_ && y_ <= yhi,
                                    y_ > ylo, std::fabs(y_ - a.y) < kTolerance, std::fabs(y_ - b.y) < kTolerance});
    }
}

bool ADomainRowLocator::Encloses(const Member& member, const APoint& p) const
{
    int32_t crossings = 0;
    for (int32_t k = member.firstEdge; k < member.firstEdge + member.edgeCount; ++k) {
        const RowEdge& edge = rowEdges_[size_t(k)];
        // APoint::IsNear and ALine::CrossingTest with what the row fixes taken first.
        if ((edge.nearStart && std::fabs(p.x - edge.line.GetStart().x) < kTolerance) ||
            (edge.nearEnd && std::fabs(p.x - edge.line.GetEnd().x) < kTolerance))
            return false;
        if (!edge.spans || p.x > edge.xhi)
            continue;
        if (p.x < edge.xlo) {
            crossings += edge.aboveLow ? 1 : 0;
            continue;
        }
        const int r = edge.line.CrossingTest(p);
        if (r == ALine::kOnSegment)
            return false;
        if (r == ALine::kRayCrosses)
            ++crossings;
    }
    return crossings % 2 == 1;
}

AContour* ADomainRowLocator::ContourAt(double x) const
{
    const APoint p(x, y_);
    AContour* current = nullptr;
    for (int32_t m : rowMembers_) {
        const Member& member = members_[size_t(m)];
        if (member.parent != current || x < member.box.GetX() || x > member.box.GetMaxX())
            continue;
        const bool inside = member.closed && member.edgeCount > 0 && Encloses(member, p);
        if (inside || (member.onePoint && member.contour->GetVertex(0).IsNear(p, kTolerance)))
            current = member.contour;
    }
    return current;
}
