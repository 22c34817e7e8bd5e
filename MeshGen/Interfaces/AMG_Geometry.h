// Geometry predicates of the generator core, with its tolerances and its ties.
#pragma once

#include "AMG_Types.h"

#include <cstdint>

inline double AMG_Square(double v)
{
    return v * v;
}
inline double AMG_Abs(double v)
{
    return v < 0 ? -v : v;
}
// Zero counts as positive.
inline double AMG_Sign(double v)
{
    return v >= 0 ? 1.0 : -1.0;
}
inline int32_t AMG_IsOdd(int32_t n)
{
    return n & 1;
}

// Direction from P1 to P2 in radians, in [0, 2 pi); a sum that rounds up to 2 pi is 0.
double AMG_SegmentAngle(double x1, double y1, double x2, double y2);
// Radians to degrees in [0, 360); a conversion that rounds up to 360 is 0.
double AMG_Degrees(double radians);
// Direction between the points of two front slots, in whole degrees 0 to 359.
int32_t AMG_FrontEdgeDegrees(int32_t slotA, int32_t slotB);
// Whether direction t lies in the counter-clockwise sweep from s to e, ends included (degrees).
bool AMG_SweepContains(double s, double e, double t);

// Whether segments P1P2 and P3P4 share a point; touching counts, parallel never crosses.
bool AMG_SegmentsIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
// The same test for a horizontal ray P1P2, without the x-range rejection.
bool AMG_PointInTriangleEdge(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
bool AMG_PointInTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy);
bool AMG_IsOutsideTriangle(int32_t slotA, int32_t slotB, int32_t slotC, int32_t slotD);

// Distance from P to the segment (ends, axis-parallel projection or perpendicular foot).
double AMG_EdgeDistance(double px, double py, double x1, double y1, double x2, double y2);
// Distance from P to the boundary chain without the bridge sides; -1 when no edge counts.
double AMG_DistanceToBoundary(double px, double py);
// Distance from vertex v of contour c to the other parts of the contour set; 1e10 when none.
double AMG_DistanceToContours(double px, double py, int32_t c, int32_t v);
// Squared distance from vertex v of contour c (at P) to edge k of contour j, or a negative
// value when the edge does not count for that vertex.
double AMG_ContourEdgeSquaredDistance(double px, double py, int32_t c, int32_t v, int32_t j, int32_t k);
// Whether edge s of the chain is a side of a bridge.
bool AMG_IsBridgeSide(int32_t s);

// The next ring size of the graded transition with growth factor g and cell size h.
double AMG_NextRingSize(double v, double g, double h);
