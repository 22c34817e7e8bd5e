/*
 * Finds which contour of a nested family holds a point, doing the work that depends only on y once
 * per row. The constructor pads boxes and edge ranges and orders the edges by their low end;
 * SetRow then picks the members and edges that meet a row. ContourAt answers for one x and
 * ContoursAlong for many, both from that row's state, so SetRow must come first. The contours are
 * kept by pointer and their points read again at each row, so they must outlive the locator
 * unchanged.
 */
#include "ADomainRowLocator.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
        // An open contour stays a member without edges, so it can be found only as a single point.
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
    // Rows in rising order let the active set move forward only; a smaller y starts again from
    // nothing, because edges already dropped are not looked at again. An edge from y 2 to 5 enters
    // at row 3, leaves at row 6, and returns for row 4 only through this reset.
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
    // Edge numbers were handed out member by member, so the sorted active list puts a member's
    // edges side by side, and firstEdge with edgeCount is enough to name them.
    rowEdges_.clear();
    for (int32_t e : active_) {
        Member& member = members_[edges_[e].member];
        if (member.edgeCount == 0)
            member.firstEdge = int32_t(rowEdges_.size());
        ++member.edgeCount;
        const APointList& points = member.contour->Points();
        const APoint a = points.GetPoint(edges_[e].index - 1), b = points.GetPoint(edges_[e].index);
        const double ylo = std::min(a.y, b.y), yhi = std::max(a.y, b.y);
        // The strict test against the low end counts a vertex shared by two edges once. At row 2,
        // edges from 0 to 2 and 2 to 4 give 1 + 0, while a peak of two edges from 0 to 2 gives 2,
        // which leaves the parity alone.
        rowEdges_.push_back(RowEdge{ALine(a, b), std::min(a.x, b.x), std::max(a.x, b.x), ylo <= y_ && y_ <= yhi,
                                    y_ > ylo, std::fabs(y_ - a.y) < kTolerance, std::fabs(y_ - b.y) < kTolerance});
    }
}

// Counts the edges crossed by a ray towards greater x; an odd count means inside. A point on the
// border or near a vertex is reported as outside.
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

// Descends from the contours without a parent: a member is tested only if its parent is the
// contour found so far, so the family must list parents before their children.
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

// Away from every edge's x range the count of crossings is that of the edges
// to the right; where a range holds x the full test decides.
void ADomainRowLocator::EnclosesAlong(const Member& member, const std::vector<double>& xs, size_t first, size_t last,
                                      std::vector<uint8_t>& inside)
{
    sweepOrder_.clear();
    int32_t crossingsRight = 0;
    for (int32_t k = member.firstEdge; k < member.firstEdge + member.edgeCount; ++k) {
        sweepOrder_.push_back(k);
        const RowEdge& edge = rowEdges_[size_t(k)];
        // Starts with every crossing this row can give, as if x lay left of all the edges; the
        // sweep takes edges off as x reaches them.
        crossingsRight += edge.spans && edge.aboveLow ? 1 : 0;
    }
    std::sort(sweepOrder_.begin(), sweepOrder_.end(),
              [this](int32_t a, int32_t b) { return rowEdges_[size_t(a)].xlo < rowEdges_[size_t(b)].xlo; });
    size_t next = 0;
    double reach = -std::numeric_limits<double>::infinity();
    for (size_t i = first; i < last; ++i) {
        const double x = xs[i];
        for (; next < sweepOrder_.size() && rowEdges_[size_t(sweepOrder_[next])].xlo - kTolerance <= x; ++next) {
            const RowEdge& edge = rowEdges_[size_t(sweepOrder_[next])];
            crossingsRight -= edge.spans && edge.aboveLow ? 1 : 0;
            reach = std::max(reach, edge.xhi + kTolerance);
        }
        // With sides at x 0 and 10 the count starts at 2. At x 5 one edge has been passed and
        // reach is just above 0, so the odd count 1 means inside; at x 12 the count is 0. Close to
        // 0 or 10 reach covers x, and Encloses decides.
        const bool near = reach >= x;
        inside[i - first] = near ? Encloses(member, APoint(x, y_)) : crossingsRight % 2 == 1;
    }
}

void ADomainRowLocator::ContoursAlong(const std::vector<double>& xs, std::vector<AContour*>& found)
{
    // The xs must be in ascending order, since the box searches depend on it and the sweeps only
    // move forward.
    found.assign(xs.size(), nullptr);
    // The members enclosing each x, then the descent of ContourAt over them in the family's order.
    struct Span {
        int32_t member;
        size_t first, last, flags;
    };
    std::vector<Span> spans;
    inside_.clear();
    for (int32_t m : rowMembers_) {
        const Member& member = members_[size_t(m)];
        const size_t first = size_t(std::lower_bound(xs.begin(), xs.end(), member.box.GetX()) - xs.begin());
        const size_t last = size_t(std::upper_bound(xs.begin(), xs.end(), member.box.GetMaxX()) - xs.begin());
        if (first >= last)
            continue;
        // Spans share one flag buffer: the flag of xs[i] sits at flags + (i - first).
        const size_t flags = inside_.size();
        inside_.resize(flags + (last - first), 0);
        if (member.closed && member.edgeCount > 0) {
            std::vector<uint8_t> flagsOfMember(last - first);
            EnclosesAlong(member, xs, first, last, flagsOfMember);
            std::copy(flagsOfMember.begin(), flagsOfMember.end(), inside_.begin() + std::ptrdiff_t(flags));
        }
        spans.push_back(Span{m, first, last, flags});
    }
    // Spans open and close along the row; the open ones stay in the family's order.
    std::vector<size_t> opening(spans.size()), open;
    for (size_t s = 0; s < spans.size(); ++s)
        opening[s] = s;
    std::sort(opening.begin(), opening.end(), [&](size_t a, size_t b) { return spans[a].first < spans[b].first; });
    size_t nextOpening = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        std::erase_if(open, [&](size_t s) { return spans[s].last <= i; });
        for (; nextOpening < opening.size() && spans[opening[nextOpening]].first <= i; ++nextOpening) {
            const size_t s = opening[nextOpening];
            // Span numbers follow rowMembers_, so inserting by number keeps a parent ahead of its
            // children even when the spans open in another order.
            open.insert(std::upper_bound(open.begin(), open.end(), s), s);
        }
        AContour* current = nullptr;
        for (size_t s : open) {
            const Member& member = members_[size_t(spans[s].member)];
            if (member.parent != current)
                continue;
            const bool inside = inside_[spans[s].flags + (i - spans[s].first)] != 0;
            if (inside || (member.onePoint && member.contour->GetVertex(0).IsNear(APoint(xs[i], y_), kTolerance)))
                current = member.contour;
        }
        found[i] = current;
    }
}
