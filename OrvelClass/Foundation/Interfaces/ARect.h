// An axis-parallel rectangle as origin and size. The y axis may run either way,
// so there is no top or bottom; a size may be negative when built from unordered
// numbers. The all-zero rectangle stands for "no rectangle".
#pragma once

#include "APoint.h"

class ARect {
public:
    ARect() = default;
    // Origin (x1, y1), size (x2 - x1, y2 - y1), not normalised.
    ARect(double x1, double y1, double x2, double y2);
    // Corners in any order: the origin is the smaller corner, the size is positive.
    ARect(const APoint& p1, const APoint& p2);

    double GetX() const { return origin.x; }
    double GetY() const { return origin.y; }
    double GetWidth() const { return size.x; }
    double GetHeight() const { return size.y; }
    double GetMaxX() const { return origin.x + size.x; }
    double GetMaxY() const { return origin.y + size.y; }

    bool operator==(const ARect& r) const { return origin == r.origin && size == r.size; }
    bool operator!=(const ARect& r) const { return !(*this == r); }

    void Offset(const APoint& p);
    // Closed intervals: rectangles that share only an edge or a corner intersect.
    bool Intersects(const ARect& r) const;
    bool Contains(const ARect& r) const;
    bool ContainsPoint(const APoint& p) const;
    void Include(const APoint& p);
    void Include(const ARect& r);
    void Intersect(const ARect& r);
    bool IsEmpty() const;

    APoint origin;
    APoint size;
};

// The origin as a point, then the size as a point.
void WriteRect(AStreamBase& stream, const ARect& r);
void ReadRect(AStreamBase& stream, ARect& r);
