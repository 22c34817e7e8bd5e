// A point or a displacement in the plane, in doubles.
#pragma once

class AStreamBase;

// True when -t < v < t; both bounds are strict, so a zero tolerance accepts nothing.
inline bool IsNearZero(double v, double t)
{
    return -t < v && v < t;
}

class APoint {
public:
    APoint() = default;
    APoint(double x, double y) : x(x), y(y) {}

    // Exact comparison: geometric tests that want a tolerance use IsNear.
    bool operator==(const APoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const APoint& p) const { return !(*this == p); }

    APoint operator+(const APoint& p) const { return APoint(x + p.x, y + p.y); }
    APoint operator-(const APoint& p) const { return APoint(x - p.x, y - p.y); }
    APoint& operator+=(const APoint& p);
    APoint& operator-=(const APoint& p);

    double SquaredDistance(const APoint& q) const;
    double Distance(const APoint& q) const;
    // Per-axis strict test, not a Euclidean distance.
    bool IsNear(const APoint& q, double t) const;

    double x = 0;
    double y = 0;
};

// x then y, each as the stream's double field.
void WritePoint(AStreamBase& stream, const APoint& p);
void ReadPoint(AStreamBase& stream, APoint& p);
