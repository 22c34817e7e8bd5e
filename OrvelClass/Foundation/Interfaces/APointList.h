// An ordered list of plane points, used as polyline and as polygon. A polygon is
// closed by repeating its first point at the end, so a triangle has 4 points.
#pragma once

#include <cstddef>

#include "ALine.h"
#include "APoint.h"
#include "ARect.h"
#include "YBlock.h"

class APointList {
public:
    APointList() = default;
    APointList(const APointList& other) = default;
    // Empty, with storage for exactly n points.
    explicit APointList(int32_t n);
    APointList& operator=(const APointList& other) = default;
    ~APointList() = default;

    virtual void Clear();
    virtual void Append(const APoint& p);
    virtual void RemoveLast();
    // Inserts before index; a negative index counts from the end (-1 appends).
    virtual void Insert(const APoint& p, int32_t index);
    virtual int32_t Count() const;
    virtual APoint GetPoint(int32_t index) const;
    virtual void SetPoint(int32_t index, const APoint& p);

    // Appends p unless its segment from the last point would cross or touch
    // the polyline; closing on the first point is allowed.
    virtual bool AppendIfNoCrossing(const APoint& p);

    enum SegmentRelation {
        kSegmentMeets = 0, // crosses or touches the list
        kSegmentApart = 1,
        kSegmentExtends = 3, // starts at the last point and meets nothing else
        kSegmentCloses = 4,  // extends and ends on the first point
    };
    virtual int RelationToSegment(const ALine& s) const;

    enum PointLocation {
        kInside = 0,
        kOnVertex = 1,
        kOnEdge = 2,
        kOutside = 3,
    };
    // An open list contains no point.
    virtual int LocatePoint(const APoint& p) const;

    enum ListRelation {
        kListsApart = 0,
        kListsMeet = 1,
        kOtherInside = 2, // the other list lies inside this one
        kThisInside = 3,  // this list lies inside the other
    };
    virtual int RelationToPointList(const APointList& o) const;
    // From the first points only: 0 apart, 2 the other inside this, 3 this inside the other.
    virtual int NestingRelation(const APointList& o) const;

    // Both polygon relations take this list as a closed polygon. Crossing includes
    // touching an edge away from its end points and a partial overlap with an edge.
    enum SegmentPolygonRelation {
        kSegmentCrossesPolygon = 0, // also three vertex touches, or a touch with an end inside
        kSegmentOutsidePolygon = 1,
        kSegmentInsidePolygon = 2,
        kSegmentTouchesPolygon = 3, // at vertices only, from outside
        kSegmentOnPolygonEdge = 4,  // exactly an edge, in either direction
    };
    virtual int SegmentRelationToPolygon(const ALine& s) const;

    enum PolygonRelation {
        kPolygonCrosses = 0, // also a third touching segment or a second one on an edge
        kPolygonOutside = 1,
        kPolygonInside = 2,     // the other list lies inside this polygon, without contact
        kPolygonAround = 3,     // the other list contains this polygon, without contact
        kPolygonTouches = 4,    // at vertices only, from outside
        kPolygonSharesEdge = 5, // one of its segments lies on an edge, from outside
    };
    virtual int RelationToPolygon(const APointList& o) const;

    // Infinity for an empty list.
    virtual double SquaredDistanceTo(const APoint& p) const;
    virtual double DistanceTo(const APoint& p) const;
    // -1 for an empty list; on ties the lowest index.
    virtual int32_t NearestVertex(const APoint& p) const;
    virtual bool IsClosed() const;
    // Positive for a counter-clockwise order in a y-up system; no closing term.
    virtual double SignedArea() const;
    virtual bool IsSimple() const;
    virtual ARect GetBounds() const;
    virtual double Length() const;

    enum AxisMode {
        kAnyAxis = 0,
        kHorizontal = 1,
        kVertical = 2,
    };
    // Axis-parallel segment a1-a2 (running toward larger x or y) against any segment
    // b1-b2: 0 apart, 1 crossing (out = its parameter along b), 3 overlapping
    // (out = the overlap length).
    virtual int IntersectSegments(const APoint& a1, const APoint& a2, const APoint& b1, const APoint& b2, int mode,
                                  double& out) const;
    // This list is an axis-parallel rectangle of five points (the first repeated).
    // A piece along a side counts only on the smaller-x and the larger-y side, so
    // a line shared by neighbouring rectangles is counted once.
    virtual double LengthInsideQuad(const APointList& o) const;
    // The same over only the segments of o that end at these vertices (1 to Count() - 1, ascending):
    // with every other segment away from the rectangle, the whole length to the last bit, since
    // those add nothing and the rest add in the same order.
    double SegmentsLengthInsideQuad(const APointList& o, const int32_t* ends, size_t count) const;

private:
    template <class Segments>
    double LengthInsideQuadOf(const APointList& o, Segments&& segments) const;

    YBlock<APoint> points;
};
