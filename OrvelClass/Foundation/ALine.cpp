/*
 * Holds a line through two points and answers distance, projection and contact questions from the
 * coefficients of a*x + b*y + c = 0. Queries that need those call Compute, which derives just the
 * pieces not yet flagged in mask, so repeated tests on one line reuse them. IntersectSegments goes
 * from cheap to costly: x ranges, then Relation, then the crossing point checked against both
 * boxes. Advance turns the object into the next segment of a polyline and clears the cache.
 */
#include "ALine.h"

#include <algorithm>
#include <cmath>

void ALine::Advance(const APoint& p)
{
    start = end;
    end = p;
    mask = 0;
}

void ALine::ShiftPoints(const APoint& p)
{
    start = end;
    end = p;
}

void ALine::Compute(uint32_t bits) const
{
    uint32_t missing = bits & ~mask;
    if (!missing)
        return;
    // From (0,0) to (4,0) this gives a = 0, b = -4, c = 0; normalised, b = -1 and the point (1,3)
    // has signed distance -3.
    if (missing & kA)
        a = end.y - start.y;
    if (missing & kB)
        b = -(end.x - start.x);
    if (missing & kC)
        c = end.x * start.y - end.y * start.x;
    if (missing & kXRange)
        XRangeOf(start, end, xmin, xmax);
    if (missing & kNormalised) {
        double norm = std::sqrt(a * a + b * b);
        uint32_t stored = mask | bits;
        if (stored & kA)
            a /= norm;
        if (stored & kB)
            b /= norm;
        if (stored & kC)
            c /= norm;
    }
    mask |= bits;
}

double ALine::SignedDistance(const APoint& p) const
{
    Compute(kNormalisedLine);
    return a * p.x + b * p.y + c;
}

double ALine::Distance(const APoint& p) const
{
    return std::fabs(SignedDistance(p));
}

bool ALine::IsParallel(const ALine& l, double t) const
{
    Compute(kA | kB);
    l.Compute(kA | kB);
    return IsNearZero(a * l.b - l.a * b, t);
}

APoint ALine::Intersection(const ALine& l) const
{
    Compute(kCoefficients);
    l.Compute(kCoefficients);
    // Scaling either line's coefficients cancels out, so raw and normalised ones may mix. d is 0
    // for parallel lines, which must be ruled out beforehand.
    double d = l.b * a - b * l.a;
    return APoint((l.c * b - l.b * c) / d, (c * l.a - l.c * a) / d);
}

bool ALine::BoxContains(const APoint& p, double t) const
{
    return std::min(start.x, end.x) - t <= p.x && p.x <= std::max(start.x, end.x) + t &&
           std::min(start.y, end.y) - t <= p.y && p.y <= std::max(start.y, end.y) + t;
}

APoint ALine::Project(const APoint& p) const
{
    Compute(kNormalisedLine);
    double s = b * p.x - a * p.y;
    return APoint(b * s - a * c, -b * c - a * s);
}

double ALine::SquaredDistanceToSegment(const APoint& p) const
{
    // On a zero-length segment the norm is 0 and the foot becomes NaN; BoxContains then fails and
    // the end points decide.
    APoint foot = Project(p);
    if (BoxContains(foot, 1e-6))
        return p.SquaredDistance(foot);
    return std::min(p.SquaredDistance(end), p.SquaredDistance(start));
}

bool ALine::IsNearSegment(const APoint& p, double t) const
{
    return IsNearZero(SquaredDistanceToSegment(p), t);
}

int ALine::Relation(const ALine& l, double t) const
{
    if (!IsParallel(l, t))
        return 1;
    Compute(kNormalisedLine);
    l.Compute(kNormalisedLine);
    // Reversing a line flips the sign of its normalised c, hence the absolute values. 2 stands for
    // one common line, 0 for parallel ones.
    return IsNearZero(std::fabs(c) - std::fabs(l.c), t) ? 2 : 0;
}

int ALine::IntersectSegments(const ALine& l, double t) const
{
    Compute(kXRange);
    l.Compute(kXRange);
    if (l.xmax < xmin || xmax < l.xmin)
        return kApart;
    int relation = Relation(l, t);
    if (relation == 0)
        return kApart;
    if (relation == 2) {
        bool vertical = std::fabs(start.x - end.x) < t;
        double lo = vertical ? std::min(l.start.y, l.end.y) : std::min(l.start.x, l.end.x);
        double hi = vertical ? std::max(l.start.y, l.end.y) : std::max(l.start.x, l.end.x);
        double lo2 = vertical ? std::min(start.y, end.y) : std::min(start.x, end.x);
        double hi2 = vertical ? std::max(start.y, end.y) : std::max(start.x, end.x);
        if (hi < lo2 || lo > hi2)
            return kApart;
        // Collinear spans 0..4 and 4..7 share just an end and fall through to touching; 0..4 and
        // 3..7 overlap.
        if (!(std::fabs(lo - hi2) < t) && !(std::fabs(hi - lo2) < t))
            return kOverlap;
    } else {
        // No height lies in both boxes: the crossing lies in neither.
        if (std::max(start.y, end.y) + t < std::min(l.start.y, l.end.y) - t ||
            std::max(l.start.y, l.end.y) + t < std::min(start.y, end.y) - t)
            return kApart;
        APoint q = Intersection(l);
        if (!BoxContains(q, t) || !l.BoxContains(q, t))
            return kApart;
        if (!q.IsNear(start, t) && !q.IsNear(end, t) && !q.IsNear(l.start, t) && !q.IsNear(l.end, t))
            return kCross;
    }
    return end.IsNear(l.start, t) ? kEndToStart : kTouch;
}

int ALine::CrossingTest(const APoint& p) const
{
    double ylo = std::min(start.y, end.y);
    double yhi = std::max(start.y, end.y);
    double xlo = std::min(start.x, end.x);
    double xhi = std::max(start.x, end.x);
    if (p.y < ylo || p.y > yhi || p.x > xhi)
        return kRayMisses;
    // The ray runs towards larger x. Leaving out an edge's lower end and counting its upper one
    // makes a corner between two rising edges count once.
    if (p.x < xlo)
        return p.y > ylo ? kRayCrosses : kRayMisses;
    if (start.y == end.y)
        return kOnSegment;
    if (p.y == ylo)
        return kRayMisses;
    Compute(kCoefficients);
    double xl = (-b * p.y - c) / a;
    if (p.x > xl)
        return kRayMisses;
    return p.x == xl ? kOnSegment : kRayCrosses;
}
