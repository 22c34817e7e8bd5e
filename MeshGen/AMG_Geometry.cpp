/*
 * Answers plane geometry questions for meshing: directions as angles, segment crossings, point
 * against triangle, and distances from a point to the boundary chain or the contours. The
 * predicates work on bare coordinates or on front slots, which they resolve through the slot and
 * point arrays held in gAMG. Both distance searches hand over to the fast queries in fast mode and
 * otherwise scan edge by edge. The contour search squares its distances and passes each edge
 * through filters that drop those near the query vertex or on the wrong side of it.
 */
#include "AMG_Geometry.h"

#include "AMG_Input.h"
#include "AMG_RunState.h"
#include "AMG_FastQueries.h"

#include <algorithm>
#include <cmath>

// Angle of the direction from point 1 to point 2, in 0 up to but not including 2 pi. Coincident
// points take the vertical branch and give 3 pi / 2.
double AMG_SegmentAngle(double x1, double y1, double x2, double y2)
{
    if (x1 == x2)
        return y2 > y1 ? kAMG_Pi / 2 : 3 * kAMG_Pi / 2;
    // atan covers the right half plane alone, so leftward directions gain pi and those down to the
    // right gain 2 pi. From (0,0) to (-1,1) it gives -pi/4, which becomes 3 pi / 4.
    double a = std::atan((y1 - y2) / (x1 - x2));
    if (x1 > x2)
        a += kAMG_Pi;
    else if (y2 < y1 && x1 < x2)
        a += kAMG_Pi * 2;
    // A tiny negative angle plus 2 pi can round to 2 pi itself, which must read as 0.
    return a >= kAMG_Pi * 2 ? 0.0 : a;
}

double AMG_Degrees(double radians)
{
    double degrees = radians * 180 / kAMG_Pi;
    return degrees >= 360 ? 0.0 : degrees;
}

// The fraction is cut off, so the result is 0 to 359. Both slots must hold a point index, not -1.
int32_t AMG_FrontEdgeDegrees(int32_t slotA, int32_t slotB)
{
    const int32_t* slots = AMG_Elements<int32_t>(gAMG.frontSlots);
    const AMG_Point* points = AMG_Elements<AMG_Point>(gAMG.points);
    const AMG_Point& a = points[slots[slotA]];
    const AMG_Point& b = points[slots[slotB]];
    return static_cast<int32_t>(AMG_Degrees(AMG_SegmentAngle(a.x, a.y, b.x, b.y)));
}

// Whether t lies on the counterclockwise sweep from s to e, in degrees. With s = 350 and e = 20
// the span is 30 and the sum 380 passes 360, so t counts from 350 up or from 0 to 20.
bool AMG_SweepContains(double s, double e, double t)
{
    double span = e >= s ? e - s : (360 - s) + e;
    if (s + span > 360)
        return s <= t || t <= s + span - 360;
    return s <= t && t <= s + span;
}

namespace {
// Steps 3 and 4 of the crossing test, shared by both predicates.
bool CrossesNonVertical(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    // A product of differences that is zero or negative means the value lies between the two ends,
    // touching included. The first segment must not be vertical, since its slope is divided out
    // below.
    if (x3 == x4) {
        if ((x3 - x2) * (x3 - x1) > 0)
            return false;
        double y = y1 + (y2 - y1) * (x3 - x1) / (x2 - x1);
        return (y - y4) * (y - y3) <= 0;
    }
    double m1 = (y1 - y2) / (x1 - x2);
    double m2 = (y3 - y4) / (x3 - x4);
    // Parallel segments never cross here, even when they overlap on one line.
    if (m1 == m2)
        return false;
    // Equates the two lines y = m x + b. For (0,0)-(2,2) and (0,2)-(2,0) this is (2 - 0) / (1 + 1)
    // = 1, within both x ranges.
    double x = ((y3 - x3 * m2) - (y1 - x1 * m1)) / (m1 - m2);
    return (x - x1) * (x - x2) <= 0 && (x - x3) * (x - x4) <= 0;
}
} // namespace

bool AMG_SegmentsIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    double hi = std::max(x1, x2);
    double lo = std::min(x1, x2);
    if ((x3 > hi && x4 > hi) || (x3 < lo && x4 < lo))
        return false;
    // A vertical first segment has to be settled here, because the shared steps divide by x2 - x1.
    if (x1 == x2) {
        if (x3 == x4)
            return false;
        if ((x1 - x4) * (x1 - x3) > 0)
            return false;
        double y = y3 + (y4 - y3) * (x1 - x3) / (x4 - x3);
        return (y - y1) * (y - y2) <= 0;
    }
    return CrossesNonVertical(x1, y1, x2, y2, x3, y3, x4, y4);
}

bool AMG_PointInTriangleEdge(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    return CrossesNonVertical(x1, y1, x2, y2, x3, y3, x4, y4);
}

bool AMG_PointInTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy)
{
    if (py < std::min({ay, by, cy}) || py > std::max({ay, by, cy}))
        return false;
    if (px < std::min({ax, bx, cx}) || px > std::max({ax, bx, cx}))
        return false;
    if ((px == ax && px == bx) || (px == ax && px == cx) || (px == bx && px == cx))
        return true;
    // A point inside has an edge on both its left and its right, so both horizontal rays must hit.
    // An edge farther away than rayLength is missed.
    double d = gAMG.rayLength;
    auto crossesAny = [&](double endX) {
        return AMG_PointInTriangleEdge(px, py, endX, py, ax, ay, bx, by) ||
               AMG_PointInTriangleEdge(px, py, endX, py, ax, ay, cx, cy) ||
               AMG_PointInTriangleEdge(px, py, endX, py, bx, by, cx, cy);
    };
    return crossesAny(px - d) && crossesAny(px + d);
}

// Compares the triangle's area with the sum of the three triangles that d forms with its sides;
// the sum exceeds it when d is outside. For (0,0), (1,0), (0,1) and d = (1,1) the doubled areas
// are 1 and 3. A d equal to a corner counts as outside, as does any d for a triangle of zero area.
bool AMG_IsOutsideTriangle(int32_t slotA, int32_t slotB, int32_t slotC, int32_t slotD)
{
    const int32_t* slots = AMG_Elements<int32_t>(gAMG.frontSlots);
    const AMG_Point* points = AMG_Elements<AMG_Point>(gAMG.points);
    const AMG_Point& a = points[slots[slotA]];
    const AMG_Point& b = points[slots[slotB]];
    const AMG_Point& c = points[slots[slotC]];
    const AMG_Point& d = points[slots[slotD]];
    auto same = [&](const AMG_Point& p) { return p.x == d.x && p.y == d.y; };
    if (same(a) || same(b) || same(c))
        return true;
    auto area2 = [](const AMG_Point& p, const AMG_Point& q, const AMG_Point& r) {
        return AMG_Abs((q.y - r.y) * (q.x - p.x) - (q.y - p.y) * (q.x - r.x));
    };
    double t = area2(a, b, c);
    double s = area2(a, b, d) + area2(d, b, c) + area2(a, c, d);
    return t * 0.0001 <= AMG_Abs(t - s);
}

double AMG_EdgeDistance(double px, double py, double x1, double y1, double x2, double y2)
{
    double d = std::min(std::sqrt(AMG_Square(x1 - px) + AMG_Square(y1 - py)),
                        std::sqrt(AMG_Square(x2 - px) + AMG_Square(y2 - py)));
    // Axis-parallel edges are split off because the general foot formula divides by both the x
    // difference and the slope.
    if (x1 == x2) {
        if ((py - y1) * (py - y2) <= 0)
            d = std::min(d, AMG_Abs(x1 - px));
    } else if (y1 == y2) {
        if ((px - x1) * (px - x2) <= 0)
            d = std::min(d, AMG_Abs(y1 - py));
    } else {
        double m = (y2 - y1) / (x2 - x1);
        // Foot of the perpendicular from P on the edge's line. For P = (0,2) and the edge
        // (0,0)-(2,2), fx is 2 / 2 = 1. A foot beyond the ends leaves the nearer end's distance
        // standing.
        double fx = (py - y1 + m * x1 + px / m) / (m + 1 / m);
        if ((fx - x1) * (fx - x2) <= 0) {
            double fy = y1 + m * (fx - x1);
            d = std::min(d, std::sqrt(AMG_Square(fx - px) + AMG_Square(fy - py)));
        }
    }
    return d;
}

bool AMG_IsBridgeSide(int32_t s)
{
    const AMG_TwinPair* twins = AMG_Twins();
    for (int32_t i = 0; i < gAMG.twinCount; ++i)
        if (twins[i].kind == kAMG_BridgePair && (twins[i].first == s || twins[i].second == s))
            return true;
    return false;
}

double AMG_DistanceToBoundary(double px, double py)
{
    if (AMG_GetMode() == AMG_Mode::kFast)
        return AMG_FastDistanceToBoundary(px, py);
    const AMG_Vertex* chain = AMG_Chain();
    double best = 1e20;
    for (int32_t s = 0; s < gAMG.chainCount - 1; ++s) {
        if (AMG_IsBridgeSide(s))
            continue;
        double d = AMG_EdgeDistance(px, py, chain[s].x, chain[s].y, chain[s + 1].x, chain[s + 1].y);
        if (d < best)
            best = d;
    }
    // -1 tells the caller that no side counted, as when the chain has fewer than two points or
    // bridges alone.
    return best >= 1e20 ? -1.0 : best;
}

namespace {
// The nearest point N of edge k of contour j to P, its squared distance and its end kind.
struct NearestOnEdge {
    double d2;
    double nx;
    double ny;
    int32_t kind; // 1 start, 2 inside, 3 end
};

NearestOnEdge NearestPoint(double px, double py, const AMG_Vertex& a, const AMG_Vertex& b)
{
    double da = AMG_Square(a.x - px) + AMG_Square(a.y - py);
    double db = AMG_Square(b.x - px) + AMG_Square(b.y - py);
    // A tie goes to the start. Kind 3 survives only if b is strictly nearer and no foot falls on
    // the edge, as a foot exactly at an end is still kind 2.
    NearestOnEdge n = da <= db ? NearestOnEdge{da, a.x, a.y, 1} : NearestOnEdge{db, b.x, b.y, 3};
    if (a.x == b.x) {
        if ((py - a.y) * (py - b.y) <= 0)
            n = {std::min(n.d2, AMG_Square(a.x - px)), a.x, py, 2};
    } else if (a.y == b.y) {
        if ((px - a.x) * (px - b.x) <= 0)
            n = {std::min(n.d2, AMG_Square(a.y - py)), px, a.y, 2};
    } else {
        double m = (b.y - a.y) / (b.x - a.x);
        double fx = (py - a.y + m * a.x + px / m) / (m + 1 / m);
        if ((fx - a.x) * (fx - b.x) <= 0) {
            double fy = a.y + m * (fx - a.x);
            n = {AMG_Square(fx - px) + AMG_Square(fy - py), fx, fy, 2};
        }
    }
    return n;
}

// Whether edge k of the own contour lies too near vertex v to count.
bool IsNeighbourhood(int32_t c, int32_t v, int32_t k, int32_t nearKind)
{
    int32_t count = AMG_VertexCount(c);
    int32_t steps = std::abs(k - v);
    bool behind;
    if (AMG_IsClosedContour(c)) {
        steps = std::min(steps, count - steps);
        behind = true;
    } else {
        behind = k < v;
    }
    // On an open contour with v = 10, edges 8 to 12 are dropped. Edge 7 goes too if its nearest
    // point is its end, vertex 8, which edge 8 shares. A closed contour applies that last case in
    // both directions.
    return steps < 2 || steps == 2 || (steps == 3 && behind && nearKind == 3);
}

bool FacesDomain(int32_t c, int32_t v, double nx, double ny, double px, double py)
{
    const AMG_Vertex* vert = AMG_ContourVertices(c);
    int32_t count = AMG_VertexCount(c);
    // The last vertex of a closed contour repeats the first, so the neighbour across the seam is
    // one further in.
    const AMG_Vertex& prev = vert[v == 0 ? count - 2 : v - 1];
    const AMG_Vertex& next = vert[v == count - 1 ? 1 : v + 1];
    // All three directions point towards P, which turns each by 180 degrees and keeps their order.
    // With P = (0,0), prev = (1,0) and next = (0,1) the sweep is 180 to 270, and N = (1,1) at 225
    // lies in it.
    double s = AMG_Degrees(AMG_SegmentAngle(prev.x, prev.y, px, py));
    double e = AMG_Degrees(AMG_SegmentAngle(next.x, next.y, px, py));
    double t = AMG_Degrees(AMG_SegmentAngle(nx, ny, px, py));
    return AMG_SweepContains(s, e, t);
}
} // namespace

// Gives -1 for an edge that does not count, which no squared distance can equal. Edges of contours
// other than c always count.
double AMG_ContourEdgeSquaredDistance(double px, double py, int32_t c, int32_t v, int32_t j, int32_t k)
{
    const AMG_Vertex* vert = AMG_ContourVertices(j);
    NearestOnEdge n = NearestPoint(px, py, vert[k], vert[k + 1]);
    if (j == c) {
        if (IsNeighbourhood(c, v, k, n.kind))
            return -1.0;
        if (AMG_IsClosedContour(c) && !FacesDomain(c, v, n.nx, n.ny, px, py))
            return -1.0;
    }
    return n.d2;
}

double AMG_DistanceToContours(double px, double py, int32_t c, int32_t v)
{
    if (AMG_GetMode() == AMG_Mode::kFast)
        return AMG_FastDistanceToContours(px, py, c, v);
    double best = 1e20;
    for (int32_t j = 0; j < gAMG.contourCount; ++j) {
        for (int32_t k = 0; k + 1 < AMG_VertexCount(j); ++k) {
            double d2 = AMG_ContourEdgeSquaredDistance(px, py, c, v, j, k);
            if (d2 >= 0 && d2 < best)
                best = d2;
        }
    }
    // Squares are compared and one root is taken at the end. If no edge counted the result is
    // 1e10, not the -1 of AMG_DistanceToBoundary.
    return std::sqrt(best);
}

// Grows size v over a step h: linearly while v is below h, else as v times g to the power h / v.
// Both forms give g h at v = h, so there is no jump. With g = 1.5, v = 1 and h = 2 give 2, while v
// = 2 and h = 1 give about 2.45.
double AMG_NextRingSize(double v, double g, double h)
{
    if (v < h)
        return v + (g - 1) * h;
    return v * std::exp(std::log(g) / v * h);
}
