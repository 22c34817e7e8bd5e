// A segment between two points. The coefficients of its line a*x + b*y + c = 0
// and an integer x range are computed on demand and cached under a mask, since
// the point-list tests ask several questions of each segment.
#pragma once

#include "APoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

class ALine {
public:
    // Cache bits.
    enum : uint32_t {
        kA = 1,
        kB = 2,
        kC = 4,
        kNormalised = 8, // a, b and c divided by sqrt(a*a + b*b)
        kXRange = 16,
        kCoefficients = kA | kB | kC,
        kNormalisedLine = kCoefficients | kNormalised,
    };

    ALine(const APoint& p1, const APoint& p2) : start(p1), end(p2) {}

    const APoint& GetStart() const { return start; }
    const APoint& GetEnd() const { return end; }

    // Walks a polyline: the end becomes the start, p the new end.
    void Advance(const APoint& p);
    // As Advance, but keeps the cache (the caller knows it still holds).
    void ShiftPoints(const APoint& p);
    void Invalidate() { mask = 0; }
    void Compute(uint32_t bits) const;

    double Distance(const APoint& p) const;
    double SignedDistance(const APoint& p) const;
    bool IsParallel(const ALine& l, double t) const;
    // Crossing of the two infinite lines; undefined for parallel lines.
    APoint Intersection(const ALine& l) const;
    bool BoxContains(const APoint& p, double t) const;
    APoint Project(const APoint& p) const;
    double SquaredDistanceToSegment(const APoint& p) const;
    bool IsNearSegment(const APoint& p, double t) const;

    // 1 the lines cross, 2 parallel with equal distance from the origin (taken
    // as the same line), 0 parallel and apart.
    int Relation(const ALine& l, double t) const;

    enum SegmentContact {
        kApart = 0,
        kEndToStart = 1, // this segment's end meets l's start
        kTouch = 2,      // they meet at an end point of one of them
        kCross = 3,      // proper crossing of the interiors
        kOverlap = 4,    // collinear over a length
    };
    int IntersectSegments(const ALine& l, double t) const;
    // The whole-number x range of the segment from p1 to p2 that IntersectSegments compares
    // first: segments whose ranges are apart are apart.
    static void XRangeOf(const APoint& p1, const APoint& p2, int32_t& lo, int32_t& hi)
    {
        // Written so that a NaN coordinate also takes the full range.
        if (!(std::fabs(p1.x) < 2147483646.0 && std::fabs(p2.x) < 2147483646.0)) {
            lo = -2147483647;
            hi = 2147483647;
        } else {
            lo = static_cast<int32_t>(std::min(p1.x, p2.x));
            hi = static_cast<int32_t>(std::max(p1.x, p2.x) + 1);
        }
    }

    enum RayCrossing {
        kRayCrosses = 0,
        kOnSegment = 1,
        kRayMisses = 2,
    };
    // One edge of the ray-casting test, the ray running from p toward +x.
    int CrossingTest(const APoint& p) const;

    APoint start;
    APoint end;
    mutable uint32_t mask = 0;
    mutable double a = 0;
    mutable double b = 0;
    mutable double c = 0;
    mutable int32_t xmin = 0;
    mutable int32_t xmax = 0;
};
