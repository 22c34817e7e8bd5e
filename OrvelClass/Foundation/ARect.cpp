/*
 * Keeps a rectangle as origin and size and offers tests, growth and intersection. Borders count as
 * part of the rectangle in the tests. A rectangle whose origin and size are all 0 doubles as the
 * empty one, which Include relies on to start a bounding box.
 */
#include "ARect.h"

#include <algorithm>
#include <cmath>

// Takes the corners as given, so x2 below x1 gives a negative width; the constructor from two
// points sorts them.
ARect::ARect(double x1, double y1, double x2, double y2) : origin(x1, y1), size(x2 - x1, y2 - y1) {}

ARect::ARect(const APoint& p1, const APoint& p2)
    : origin(std::min(p1.x, p2.x), std::min(p1.y, p2.y)), size(std::fabs(p2.x - p1.x), std::fabs(p2.y - p1.y))
{}

void ARect::Offset(const APoint& p)
{
    origin += p;
}

bool ARect::Intersects(const ARect& r) const
{
    if (r.origin.x > GetMaxX() || origin.x > r.GetMaxX())
        return false;
    if (r.origin.y > GetMaxY() || origin.y > r.GetMaxY())
        return false;
    return true;
}

bool ARect::Contains(const ARect& r) const
{
    return r.origin.x >= origin.x && r.GetMaxX() <= GetMaxX() && r.origin.y >= origin.y && r.GetMaxY() <= GetMaxY();
}

bool ARect::ContainsPoint(const APoint& p) const
{
    return origin.x <= p.x && p.x <= GetMaxX() && origin.y <= p.y && p.y <= GetMaxY();
}

void ARect::Include(const APoint& p)
{
    if (IsEmpty()) {
        origin = p;
        return;
    }
    if (origin.x > p.x) {
        // The size grows by the distance from the old origin before the origin moves: 2..5 with
        // p.x = 0 becomes size 5 at 0.
        size.x += origin.x - p.x;
        origin.x = p.x;
    } else if (p.x > GetMaxX()) {
        size.x = p.x - origin.x;
    }
    if (origin.y > p.y) {
        size.y += origin.y - p.y;
        origin.y = p.y;
    } else if (p.y > GetMaxY()) {
        size.y = p.y - origin.y;
    }
}

void ARect::Include(const ARect& r)
{
    Include(r.origin);
    Include(r.origin + r.size);
}

namespace {

// Overlap of [lo1, hi1] and [lo2, hi2]; both ends 0 when the intervals are apart.
void Overlap(double lo1, double hi1, double lo2, double hi2, double& lo, double& hi)
{
    lo = std::max(lo1, lo2);
    hi = std::min(hi1, hi2);
    if (lo > hi)
        lo = hi = 0;
}

} // namespace

void ARect::Intersect(const ARect& r)
{
    double xlo, xhi, ylo, yhi;
    Overlap(origin.x, GetMaxX(), r.origin.x, r.GetMaxX(), xlo, xhi);
    Overlap(origin.y, GetMaxY(), r.origin.y, r.GetMaxY(), ylo, yhi);
    // Spans 0..4 and 3..7 leave 3..4. Both axes need width, so rectangles that Intersects accepts
    // for touching end with size 0 here.
    if (xhi != xlo && yhi != ylo) {
        origin = APoint(xlo, ylo);
        size = APoint(xhi - xlo, yhi - ylo);
    } else {
        // Touching or apart: the origin stays, only the size goes.
        size = APoint();
    }
}

// A zero-size rectangle with its origin elsewhere is not empty.
bool ARect::IsEmpty() const
{
    return origin.x == 0 && origin.y == 0 && size.x == 0 && size.y == 0;
}

void WriteRect(AStreamBase& stream, const ARect& r)
{
    WritePoint(stream, r.origin);
    WritePoint(stream, r.size);
}

void ReadRect(AStreamBase& stream, ARect& r)
{
    ReadPoint(stream, r.origin);
    ReadPoint(stream, r.size);
}
