/*
 * Supplies point arithmetic, distances and streaming as two doubles, x before y, an order that
 * reading and writing must share.
 */
#include "APoint.h"

#include "AStreamBase.h"

#include <cmath>

APoint& APoint::operator+=(const APoint& p)
{
    x += p.x;
    y += p.y;
    return *this;
}

APoint& APoint::operator-=(const APoint& p)
{
    x -= p.x;
    y -= p.y;
    return *this;
}

double APoint::SquaredDistance(const APoint& q) const
{
    double dx = x - q.x;
    double dy = y - q.y;
    return dx * dx + dy * dy;
}

double APoint::Distance(const APoint& q) const
{
    return std::sqrt(SquaredDistance(q));
}

// Tests a square, not a circle: with t = 1, (0.9, 0.9) is near (0, 0). The comparison is strict,
// so t = 0 matches nothing.
bool APoint::IsNear(const APoint& q, double t) const
{
    return std::fabs(x - q.x) < t && std::fabs(y - q.y) < t;
}

void WritePoint(AStreamBase& stream, const APoint& p)
{
    stream.WriteDouble(p.x);
    stream.WriteDouble(p.y);
}

void ReadPoint(AStreamBase& stream, APoint& p)
{
    p.x = stream.ReadDouble();
    p.y = stream.ReadDouble();
}
