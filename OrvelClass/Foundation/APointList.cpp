/*
 * Treats an ordered list of points as a polyline or, when the last point repeats the first, as a
 * polygon, and answers how it relates to points, segments and other lists. The relation methods
 * build on each other: polygon tests walk one list's segments through SegmentRelationToPolygon,
 * list tests through RelationToSegment, and both settle containment with LocatePoint. Contact
 * itself comes from ALine::IntersectSegments, whose result depends on which segment is asked.
 * LengthInsideQuad instead cuts segments at a rectangle's sides with the local IntersectSegments
 * and sums the pieces inside.
 */
#include "APointList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

const double kTolerance = 1e-6;

} // namespace

APointList::APointList(int32_t n) : points(static_cast<uint32_t>(n)) {}

void APointList::Clear()
{
    points.Clear();
}

void APointList::Append(const APoint& p)
{
    points.InsertAt(p, -1);
}

void APointList::RemoveLast()
{
    points.RemoveAt(-1);
}

void APointList::Insert(const APoint& p, int32_t index)
{
    points.InsertAt(p, index);
}

int32_t APointList::Count() const
{
    return points.Count();
}

APoint APointList::GetPoint(int32_t index) const
{
    return points.Item(index);
}

void APointList::SetPoint(int32_t index, const APoint& p)
{
    points.At(index) = p;
}

// Accepts a point if the new segment merely continues the list or closes it. A repeat of the last
// point is refused, since it would give a segment without direction.
bool APointList::AppendIfNoCrossing(const APoint& p)
{
    if (Count() == 0) {
        Append(p);
        return true;
    }
    APoint last = points.Item(Count() - 1);
    if (p == last)
        return false;
    int r = RelationToSegment(ALine(last, p));
    if (r != kSegmentExtends && r != kSegmentCloses)
        return false;
    Append(p);
    return true;
}

// Reports how s would fit as the next segment: extending the list's end, closing onto its first
// point, meeting it elsewhere, or lying apart. For (0,0),(4,0),(4,3) and a segment from (4,3) to
// (0,0), the first edge sets closes, the last edge returns kEndToStart, and the result is
// kSegmentCloses.
int APointList::RelationToSegment(const ALine& s) const
{
    int32_t n = Count();
    if (n == 0)
        return kSegmentApart;
    // Relative to the segment's start, with a tolerance that scales with the segment.
    APoint origin = s.GetStart();
    APoint end = s.GetEnd() - origin;
    double t = kTolerance * std::max(std::fabs(end.x), std::fabs(end.y));
    // Starting at the origin makes this line's c 0, so Relation compares the edge line's distance
    // from the origin with 0.
    ALine segment(APoint(), end);
    APoint first = points.Item(0) - origin;
    if (n == 1) {
        if (first.IsNear(APoint(), t))
            return kSegmentExtends;
        return segment.IsNearSegment(first, t) ? kSegmentMeets : kSegmentApart;
    }
    bool closes = false;
    int r = ALine::kApart;
    int32_t i = 0;
    segment.Compute(ALine::kXRange);
    APoint from = first;
    for (; i < n - 1; ++i) {
        const APoint to = points.Item(i + 1) - origin;
        ALine edge(from, to);
        from = to;
        // Most edges of a long list lie apart in x, which needs no more.
        int32_t lo = 0, hi = 0;
        ALine::XRangeOf(edge.GetStart(), edge.GetEnd(), lo, hi);
        if (segment.xmax < lo || hi < segment.xmin) {
            r = ALine::kApart;
            continue;
        }
        // The edge is asked, so kEndToStart means that it ends where the segment starts.
        r = edge.IntersectSegments(segment, t);
        if (r == ALine::kTouch && i == 0 && end.IsNear(first, t)) {
            // Ending on the first point is a contact the list allows once: it closes the polyline.
            if (segment.IntersectSegments(edge, t) == ALine::kEndToStart) {
                closes = true;
                r = ALine::kApart;
                continue;
            }
            r = ALine::kCross;
            break;
        }
        if (r != ALine::kApart)
            break;
    }
    if (r == ALine::kApart)
        return closes ? kSegmentMeets : kSegmentApart;
    // Just the last edge may hand over to the segment; kEndToStart on an earlier edge means that s
    // starts at an inner vertex.
    if (r == ALine::kEndToStart && i == n - 2 && !IsClosed())
        return closes ? kSegmentCloses : kSegmentExtends;
    return kSegmentMeets;
}

// Vertices are tested first, with a tolerance, then the edge, and at the end the parity of the ray
// crossings decides. For the closed square (0,0),(4,0),(4,4),(0,4) and p = (1,1), the edge at x =
// 4 alone is crossed, so p is inside. An open list has no inside.
int APointList::LocatePoint(const APoint& p) const
{
    int32_t n = Count();
    if (n == 0)
        return kOutside;
    APoint first = points.Item(0);
    if (p.IsNear(first, kTolerance))
        return kOnVertex;
    if (n == 1)
        return kOutside;
    int crossings = 0;
    ALine edge(first, first);
    for (int32_t i = 1; i < n; ++i) {
        APoint next = points.Item(i);
        edge.Advance(next);
        if (p.IsNear(next, kTolerance))
            return kOnVertex;
        int r = edge.CrossingTest(p);
        if (r == ALine::kOnSegment)
            return kOnEdge;
        if (r == ALine::kRayCrosses)
            ++crossings;
    }
    return IsClosed() && crossings % 2 == 1 ? kInside : kOutside;
}

int APointList::RelationToPointList(const APointList& o) const
{
    int32_t n = Count();
    if (n == 0)
        return kListsApart;
    APoint first = points.Item(0);
    if (n == 1) {
        int r = o.LocatePoint(first);
        if (r == kInside)
            return kThisInside;
        return r == kOutside ? kListsApart : kListsMeet;
    }
    if (!GetBounds().Intersects(o.GetBounds()))
        return kListsApart;
    ALine segment(first, first);
    for (int32_t i = 1; i < n; ++i) {
        segment.Advance(points.Item(i));
        int r = o.RelationToSegment(segment);
        if (r == kSegmentMeets || r == kSegmentExtends || r == kSegmentCloses)
            return kListsMeet;
    }
    if (o.IsClosed() && o.LocatePoint(first) == kInside)
        return kThisInside;
    if (IsClosed() && o.Count() > 0 && LocatePoint(o.GetPoint(0)) == kInside)
        return kOtherInside;
    return kListsApart;
}

// Looks at the first point of each list and not at crossings, so the answer holds just for lists
// known not to cross.
int APointList::NestingRelation(const APointList& o) const
{
    if (Count() == 0 || o.Count() == 0)
        return kListsApart;
    if (LocatePoint(o.GetPoint(0)) == kInside)
        return kOtherInside;
    if (o.LocatePoint(GetPoint(0)) == kInside)
        return kThisInside;
    return kListsApart;
}

// A corner shared with the polygon touches two edges, so a third touch means contact at another
// place: in the square from (0,0) to (4,4), the diagonal touches all four edges and counts as
// crossing. A segment equal to an edge also touches its two neighbours, which stays within the
// limit.
int APointList::SegmentRelationToPolygon(const ALine& s) const
{
    APoint origin = s.GetStart();
    APoint end = s.GetEnd() - origin;
    ALine segment(APoint(), end);
    auto isSegmentEnd = [&](const APoint& p) { return p.IsNear(APoint(), kTolerance) || p.IsNear(end, kTolerance); };
    int32_t n = Count();
    int state = kSegmentOutsidePolygon;
    int touches = 0;
    if (n > 0) {
        APoint first = points.Item(0) - origin;
        ALine edge(first, first);
        for (int32_t i = 1; i < n && state != kSegmentCrossesPolygon; ++i) {
            edge.Advance(points.Item(i) - origin);
            int r = edge.IntersectSegments(segment, kTolerance);
            switch (r) {
            case ALine::kEndToStart:
            case ALine::kTouch:
                if (r == ALine::kTouch && !isSegmentEnd(edge.GetStart()) && !isSegmentEnd(edge.GetEnd()))
                    state = kSegmentCrossesPolygon; // an end point in the middle of the other
                else if (++touches == 3)
                    state = kSegmentCrossesPolygon;
                else if (LocatePoint(s.GetStart()) == kInside || LocatePoint(s.GetEnd()) == kInside)
                    state = kSegmentCrossesPolygon;
                else if (state != kSegmentOnPolygonEdge)
                    state = kSegmentTouchesPolygon;
                break;
            case ALine::kCross:
                state = kSegmentCrossesPolygon;
                break;
            case ALine::kOverlap: {
                const APoint& a = edge.GetStart();
                const APoint& b = edge.GetEnd();
                APoint zero;
                bool same = (a.IsNear(zero, kTolerance) && b.IsNear(end, kTolerance)) ||
                            (a.IsNear(end, kTolerance) && b.IsNear(zero, kTolerance));
                state = same ? kSegmentOnPolygonEdge : kSegmentCrossesPolygon;
                break;
            }
            default:
                break;
            }
        }
    }
    // Without contact the segment is wholly inside or outside, so its start decides. LocatePoint
    // takes list coordinates, hence s and not the shifted segment.
    if (state == kSegmentOutsidePolygon)
        return LocatePoint(s.GetStart()) == kInside ? kSegmentInsidePolygon : kSegmentOutsidePolygon;
    return state;
}

// Walks the segments of o against this polygon; kPolygonInside means that o lies inside this one,
// kPolygonAround that o encloses it.
int APointList::RelationToPolygon(const APointList& o) const
{
    if (!GetBounds().Intersects(o.GetBounds()))
        return kPolygonOutside;
    int32_t m = o.Count();
    bool crossing = false;
    bool onEdge = false;
    int touches = 0;
    if (m > 0) {
        APoint first = o.GetPoint(0);
        ALine segment(first, first);
        for (int32_t j = 1; j < m && !crossing; ++j) {
            segment.Advance(o.GetPoint(j));
            switch (SegmentRelationToPolygon(segment)) {
            case kSegmentCrossesPolygon:
                crossing = true;
                break;
            case kSegmentTouchesPolygon:
                // One common corner is touched by the two segments of o that meet there; a third
                // touch means a second contact.
                crossing = ++touches == 3;
                break;
            case kSegmentOnPolygonEdge:
                crossing = onEdge;
                onEdge = true;
                break;
            default:
                break;
            }
        }
    }
    int result;
    if (crossing)
        result = kPolygonCrosses;
    else if (onEdge)
        result = kPolygonSharesEdge;
    else if (touches > 0)
        result = kPolygonTouches;
    else if (Count() == 0 || m == 0)
        result = kPolygonOutside; // an empty list has no first point to locate
    else if (o.IsClosed() && o.LocatePoint(GetPoint(0)) == kInside)
        result = kPolygonAround;
    else if (LocatePoint(o.GetPoint(0)) == kInside)
        result = kPolygonInside;
    else
        result = kPolygonOutside;
    if (result == kPolygonTouches || result == kPolygonSharesEdge) {
        // Touching from inside the other polygon is no touch from outside.
        for (int32_t i = 0; i < Count() - 1; ++i)
            if (o.LocatePoint(points.Item(i)) == kInside)
                return kPolygonCrosses;
    }
    return result;
}

// Gives infinity for an empty list, so it loses against any finite distance; starting from the
// first point covers a list of one.
double APointList::SquaredDistanceTo(const APoint& p) const
{
    int32_t n = Count();
    if (n == 0)
        return std::numeric_limits<double>::infinity();
    APoint first = points.Item(0);
    double best = p.SquaredDistance(first);
    ALine segment(first, first);
    for (int32_t i = 1; i < n; ++i) {
        segment.Advance(points.Item(i));
        best = std::min(best, segment.SquaredDistanceToSegment(p));
    }
    return best;
}

double APointList::DistanceTo(const APoint& p) const
{
    return std::sqrt(SquaredDistanceTo(p));
}

// Ties keep the lower index, so the first point wins over an equal repeat at the end. An empty
// list gives -1.
int32_t APointList::NearestVertex(const APoint& p) const
{
    int32_t n = Count();
    if (n == 0)
        return -1;
    int32_t best = 0;
    double bestDistance = p.SquaredDistance(points.Item(0));
    for (int32_t i = 1; i < n; ++i) {
        double d = p.SquaredDistance(points.Item(i));
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Four points are the least: a triangle's three corners and the first again.
bool APointList::IsClosed() const
{
    int32_t n = Count();
    return n >= 4 && points.Item(n - 1).IsNear(points.Item(0), kTolerance);
}

// Shoelace sum without a closing term, so the list must repeat its first point.
// (0,0),(4,0),(4,3),(0,0) sums to 12 and gives 6; the reverse order gives -6.
double APointList::SignedArea() const
{
    double sum = 0;
    for (int32_t i = 1; i < Count(); ++i) {
        APoint p = points.Item(i - 1);
        APoint q = points.Item(i);
        sum += p.x * q.y - q.x * p.y;
    }
    return sum / 2;
}

// Compares the segments pairwise: neighbours may meet only end to start, others not at all, except
// that a closed list's last segment may end on the start of its first.
bool APointList::IsSimple() const
{
    int32_t n = Count();
    if (n < 3)
        return true;
    bool closed = IsClosed();
    APoint origin = points.Item(0);
    ALine si{APoint(), APoint()};
    for (int32_t i = 0; i + 1 < n - 1; ++i) {
        si.Advance(points.Item(i + 1) - origin);
        ALine sj(si.GetEnd(), si.GetEnd());
        for (int32_t j = i + 1; j < n - 1; ++j) {
            sj.Advance(points.Item(j + 1) - origin);
            int r = si.IntersectSegments(sj, kTolerance);
            if (r == ALine::kApart)
                continue;
            if (j == i + 1) {
                if (r != ALine::kEndToStart)
                    return false;
            } else if (!(closed && i == 0 && j == n - 2 &&
                         sj.IntersectSegments(si, kTolerance) == ALine::kEndToStart)) {
                return false;
            }
        }
    }
    return true;
}

ARect APointList::GetBounds() const
{
    int32_t n = Count();
    if (n == 0)
        return ARect();
    APoint lo = points.Item(0);
    APoint hi = lo;
    for (int32_t i = 1; i < n; ++i) {
        APoint p = points.Item(i);
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
    }
    return ARect(lo.x, lo.y, hi.x, hi.y);
}

double APointList::Length() const
{
    double length = 0;
    for (int32_t i = 1; i < Count(); ++i)
        length += points.Item(i - 1).Distance(points.Item(i));
    return length;
}

// Meets the axis-parallel side a1 to a2 with the segment b1 to b2. The side must run from its
// lower to its higher coordinate. Returns 0 without touching out, 1 with the crossing as a
// fraction of the way from b1 to b2, or 3 with the length of a collinear overlap.
int APointList::IntersectSegments(const APoint& a1, const APoint& a2, const APoint& b1, const APoint& b2, int mode,
                                  double& out) const
{
    if (a1.IsNear(a2, kTolerance) || b1.IsNear(b2, kTolerance))
        return 0;
    if (std::fabs(a1.x - a2.x) < kTolerance)
        mode = kVertical;
    else if (std::fabs(a1.y - a2.y) < kTolerance)
        mode = kHorizontal;
    APoint p1 = b1;
    APoint p2 = b2;
    bool reversed = (mode == kVertical) ? p2.y < p1.y : p2.x < p1.x;
    if (reversed)
        std::swap(p1, p2);
    int result = 0;
    double value = 0;
    if (mode == kHorizontal) {
        if (p1.y != p2.y) {
            double u = (a1.y - p1.y) / (p2.y - p1.y);
            double x = p1.x + u * (p2.x - p1.x);
            bool vertical = p1.x == p2.x;
            if (a1.x <= x && x <= a2.x && p1.x <= x && x <= p2.x && (!vertical || (0 <= u && u <= 1))) {
                // For the side (0,0) to (4,0) and the segment (1,-1) to (3,3), u = 0.25 and x =
                // 1.5, so value is 0.25. A vertical segment has no width to divide by and takes u.
                value = vertical ? u : (x - p1.x) / (p2.x - p1.x);
                result = 1;
            }
        } else if (p1.y == a1.y && p1.x <= a2.x && a1.x <= p2.x) {
            value = std::min(a2.x, p2.x) - std::max(a1.x, p1.x);
            result = 3;
        }
    } else if (mode == kVertical) {
        if (p1.x != p2.x) {
            double u = (a1.x - p1.x) / (p2.x - p1.x);
            double y = p1.y + u * (p2.y - p1.y);
            bool horizontal = p1.y == p2.y;
            if (a1.y <= y && y <= a2.y && p1.y <= y && y <= p2.y && (!horizontal || (0 <= u && u <= 1))) {
                value = horizontal ? u : (y - p1.y) / (p2.y - p1.y);
                result = 1;
            }
        } else if (p1.x == a1.x && p1.y <= a2.y && a1.y <= p2.y) {
            value = std::min(a2.y, p2.y) - std::max(a1.y, p1.y);
            result = 3;
        }
    }
    // The ends were swapped, so the fraction is turned round: 0.25 from the far end is 0.75 from
    // b1. An overlap length needs no such turn.
    if (result == 1 && reversed)
        value = 1 - value;
    if (result != 0)
        out = value;
    return result;
}

namespace {

// The rectangle's corners from its base corner and its sides, as LengthInsideQuad walks them.
struct QuadSides {
    APoint q[4];
    struct Side {
        APoint from, to;
        int mode;
        bool countsOverlap;
    } sides[4];
};

} // namespace

// Expects this list to be an axis-parallel rectangle. With the base corner at index 3, index 4 is
// read too, so the first point must be repeated at the end. The callback takes i for the segment
// of o from point i - 1 to point i, so i starts at 1.
template <class Segments>
double APointList::LengthInsideQuadOf(const APointList& o, Segments&& segments) const
{
    // Base corner: the one with the smaller x and y.
    int k = 0;
    for (int i = 1; i < 4; ++i) {
        APoint c = points.Item(i);
        APoint base = points.Item(k);
        if (c.x <= base.x && c.y <= base.y)
            k = i;
    }
    // Walk from the base corner so that q1 shares its x and q2 is opposite.
    bool backwards = points.Item(k + 1).x != points.Item(k).x;
    QuadSides quad;
    APoint* q = quad.q;
    for (int j = 0; j < 4; ++j)
        q[j] = points.Item(backwards ? (k - j + 4) % 4 : (k + j) % 4);
    // Each side runs from its lower to its higher coordinate, as IntersectSegments requires.
    // Overlap counts on the sides at the smallest x and the largest y alone, so length along a
    // side shared by two adjoining rectangles is added once.
    quad.sides[0] = {q[0], q[1], kVertical, true};
    quad.sides[1] = {q[3], q[2], kVertical, false};
    quad.sides[2] = {q[1], q[2], kHorizontal, true};
    quad.sides[3] = {q[0], q[3], kHorizontal, false};
    double total = 0;
    std::vector<double> crossings;
    segments([&](int32_t i) {
        APoint p = o.GetPoint(i - 1);
        APoint d = o.GetPoint(i) - p;
        double length = std::sqrt(d.x * d.x + d.y * d.y);
        crossings.clear();
        bool onSide = false;
        for (const QuadSides::Side& side : quad.sides) {
            double out = 0;
            int r = IntersectSegments(side.from, side.to, p, o.GetPoint(i), side.mode, out);
            if (r == 1) {
                crossings.push_back(out);
            } else if (r == 3) {
                onSide = true;
                if (side.countsOverlap)
                    total += out;
            }
        }
        // Ends this segment alone: its length along the side is already settled, and the inclusive
        // midpoint test below could add it again.
        if (onSide)
            return;
        // The cuts split the segment into pieces that are wholly in or out, so each midpoint
        // decides for its piece. In the rectangle (0,0) to (4,3), the segment (-2,1) to (6,1) is
        // cut at 0.25 and 0.75, and the middle piece adds 0.5 * 8 = 4.
        std::sort(crossings.begin(), crossings.end());
        crossings.push_back(1);
        double u0 = 0;
        for (double u1 : crossings) {
            double mid = (u0 + u1) / 2;
            APoint at(p.x + mid * d.x, p.y + mid * d.y);
            if (q[0].x <= at.x && at.x <= q[2].x && q[0].y <= at.y && at.y <= q[2].y)
                total += (u1 - u0) * length;
            u0 = u1;
        }
    });
    return total;
}

double APointList::LengthInsideQuad(const APointList& o) const
{
    int32_t m = o.Count();
    if (m < 2)
        return 0;
    return LengthInsideQuadOf(o, [m](auto&& segment) {
        for (int32_t i = 1; i < m; ++i)
            segment(i);
    });
}

// ends holds indices of end points in o, each from 1 to Count() - 1; an index given twice is
// counted twice.
double APointList::SegmentsLengthInsideQuad(const APointList& o, const int32_t* ends, size_t count) const
{
    if (o.Count() < 2 || count == 0)
        return 0;
    return LengthInsideQuadOf(o, [ends, count](auto&& segment) {
        for (size_t i = 0; i < count; ++i)
            segment(ends[i]);
    });
}
