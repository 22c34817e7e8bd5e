// A polyline of one contour family: a single point (a well), an open line (a
// river) or a closed polygon that repeats its first vertex as its last. The
// family sets the parent (the innermost enclosing contour) and the serial.
#pragma once

#include <cstdint>

#include "ALine.h"
#include "AObject.h"
#include "APoint.h"
#include "APointList.h"
#include "ARect.h"

class AContourFamily;

class AContour : public AObject {
public:
    // RelationToContour and RelationToPolygon.
    enum Relation {
        kCrossing = 0, // they cross or touch
        kInside = 1,   // this contour lies inside the other
        kEncloses = 2, // this contour encloses the other
        kApart = 3,
    };
    // RelationToSegment.
    enum SegmentRelation {
        kSegmentContact = 0, // crosses, touches, starts at the last vertex or closes
        kSegmentClear = 2,
    };
    // RelationToPoint.
    enum PointRelation {
        kOnVertex = 0,
        kOnEdge = 1,
        kPointInside = 2, // closed contours only
        kPointOutside = 3,
    };
    // NestingTo and NestingToPolygon, from first vertices only.
    enum Nesting {
        kThisInside = 1,
        kOtherInside = 2,
        kNotNested = 3,
    };

    AContour();
    explicit AContour(const APointList& points);
    explicit AContour(const APoint& point);
    ~AContour() override;

    virtual int32_t VertexCount() const;
    virtual APoint GetVertex(int32_t i) const;
    virtual void SetVertex(int32_t i, const APoint& p);
    virtual AContour* GetParent() const;
    virtual void SetParent(AContour* parent);
    virtual bool IsClosed() const;
    virtual bool IsOnePoint() const;
    virtual double Area() const;
    virtual ARect BoundingRect() const;
    virtual double Length() const;
    // Negative inside a closed contour, exactly 0 on its border.
    virtual double SignedDistance(const APoint& p) const;
    virtual int32_t NearestVertex(const APoint& p) const;
    virtual bool IsSimple() const;
    virtual APointList GetPoints() const;
    // Unique for the family's life: 32 bits do not wrap in practice.
    virtual uint32_t GetSerial() const;
    virtual void SetSerial(uint32_t serial);
    virtual void AddVertex(const APoint& p);

    void ClearParent() { parent_ = nullptr; }
    // The vertices without a copy.
    const APointList& Points() const { return points_; }

    int RelationToContour(const AContour& other) const;
    int RelationToPolygon(const APointList& other) const;
    // Whether the two cross or touch as either of them finds: each list's test
    // scales its tolerance with its own segments, so a near contact seen from
    // one side only would make a family's answer depend on which it held first.
    bool MeetsContour(const AContour& other) const;
    bool MeetsPolygon(const APointList& other) const;
    int RelationToSegment(const ALine& segment) const;
    int RelationToPoint(const APoint& p) const;
    int NestingTo(const AContour& other) const;
    int NestingToPolygon(const APointList& other) const;

private:
    friend class AContourFamily;
    friend class AContourIndex;

    APointList points_;
    AContour* parent_ = nullptr;
    uint32_t serial_ = 0;
    // Position in the family's array, and the family's links of the nesting
    // forest: siblings and the first and last child.
    int32_t slot_ = -1;
    AContour* prev_ = nullptr;
    AContour* next_ = nullptr;
    AContour* firstChild_ = nullptr;
    AContour* lastChild_ = nullptr;
    // The index query that last returned the contour, so that a query returns it once.
    mutable uint64_t indexQuery_ = 0;
};
