/*
 * Wraps a point list as a contour with a parent and a serial number, and answers geometric
 * questions about it. Relations to other contours, polygons, segments and points are computed by
 * the point list and then translated into the contour's own codes. Relations between lists go
 * through one helper that treats single points specially, so that callers get consistent answers.
 * The parent is only stored here; nesting has to be worked out by the caller, for instance from
 * NestingTo.
 */
#include "AContour.h"

#include <cmath>

namespace {

// The point list's relation codes in the contour's numbering.
int ContourRelation(int listRelation)
{
    switch (listRelation) {
    case APointList::kListsMeet:
        return AContour::kCrossing;
    case APointList::kOtherInside:
        return AContour::kEncloses;
    case APointList::kThisInside:
        return AContour::kInside;
    default:
        return AContour::kApart;
    }
}

// A single point meets a line only by lying on it, whichever of the two asks:
// the list's own test of a point against a segment allows a distance that grows
// with the segment, so a family would keep a well beside an edge or refuse it
// by which of the two it held first.
int ListRelation(const APointList& self, const APointList& other)
{
    // Only a single point in the other list is handled here, through its location: inside gives
    // kOtherInside, outside gives kListsApart, and a vertex or edge hit gives kListsMeet. With the
    // single point in self the list's own test still decides, which is why MeetsPolygon asks both
    // ways.
    if (self.Count() > 1 && other.Count() == 1) {
        switch (self.LocatePoint(other.GetPoint(0))) {
        case APointList::kInside:
            return APointList::kOtherInside;
        case APointList::kOutside:
            return APointList::kListsApart;
        default:
            return APointList::kListsMeet;
        }
    }
    return self.RelationToPointList(other);
}

int ContourNesting(int listNesting)
{
    if (listNesting == APointList::kOtherInside)
        return AContour::kOtherInside;
    if (listNesting == APointList::kThisInside)
        return AContour::kThisInside;
    return AContour::kNotNested;
}

} // namespace

AContour::AContour() = default;

AContour::AContour(const APointList& points) : points_(points) {}

AContour::AContour(const APoint& point) : points_(1)
{
    points_.Append(point);
}

AContour::~AContour() = default;

int32_t AContour::VertexCount() const
{
    return points_.Count();
}

APoint AContour::GetVertex(int32_t i) const
{
    return points_.GetPoint(i);
}

void AContour::SetVertex(int32_t i, const APoint& p)
{
    points_.SetPoint(i, p);
}

AContour* AContour::GetParent() const
{
    return parent_;
}

void AContour::SetParent(AContour* parent)
{
    parent_ = parent;
}

bool AContour::IsClosed() const
{
    return points_.IsClosed();
}

bool AContour::IsOnePoint() const
{
    return points_.Count() == 1;
}

double AContour::Area() const
{
    // The sign of the area is dropped, so the drawing direction does not matter. An open contour
    // has no area.
    return IsClosed() ? std::fabs(points_.SignedArea()) : 0.0;
}

ARect AContour::BoundingRect() const
{
    return points_.GetBounds();
}

double AContour::Length() const
{
    return points_.Length();
}

double AContour::SignedDistance(const APoint& p) const
{
    // An open contour has no inside, so its distance is never negated.
    if (!IsClosed())
        return points_.DistanceTo(p);
    int location = points_.LocatePoint(p);
    // Points found on the boundary give exactly 0, not a small distance of either sign.
    if (location == APointList::kOnVertex || location == APointList::kOnEdge)
        return 0.0;
    double d = points_.DistanceTo(p);
    // Negative inside: a point 3 units from the nearest edge gives -3 within the contour and 3
    // outside it.
    return location == APointList::kInside ? -d : d;
}

int32_t AContour::NearestVertex(const APoint& p) const
{
    return points_.NearestVertex(p);
}

bool AContour::IsSimple() const
{
    return points_.IsSimple();
}

APointList AContour::GetPoints() const
{
    return points_;
}

uint32_t AContour::GetSerial() const
{
    return serial_;
}

void AContour::SetSerial(uint32_t serial)
{
    serial_ = serial;
}

void AContour::AddVertex(const APoint& p)
{
    points_.Append(p);
}

// Read from this contour's side: kEncloses means that the other lies inside this one, kInside the
// reverse.
int AContour::RelationToContour(const AContour& other) const
{
    return ContourRelation(ListRelation(points_, other.points_));
}

int AContour::RelationToPolygon(const APointList& other) const
{
    return ContourRelation(ListRelation(points_, other));
}

bool AContour::MeetsContour(const AContour& other) const
{
    return MeetsPolygon(other.points_);
}

bool AContour::MeetsPolygon(const APointList& other) const
{
    // Asked in both directions because the helper is not symmetric when one list is a single
    // point. Either answer counts, so the result does not depend on which contour asks.
    return ListRelation(points_, other) == APointList::kListsMeet ||
           ListRelation(other, points_) == APointList::kListsMeet;
}

int AContour::RelationToSegment(const ALine& segment) const
{
    // Every relation other than apart counts as contact.
    return points_.RelationToSegment(segment) == APointList::kSegmentApart ? kSegmentClear : kSegmentContact;
}

int AContour::RelationToPoint(const APoint& p) const
{
    switch (points_.LocatePoint(p)) {
    case APointList::kInside:
        return kPointInside;
    case APointList::kOnVertex:
        return kOnVertex;
    case APointList::kOnEdge:
        return kOnEdge;
    default:
        return kPointOutside;
    }
}

// Also read from this side: kThisInside means that this contour lies within the other. Codes other
// than the two inside ones become kNotNested.
int AContour::NestingTo(const AContour& other) const
{
    return ContourNesting(points_.NestingRelation(other.points_));
}

int AContour::NestingToPolygon(const APointList& other) const
{
    return ContourNesting(points_.NestingRelation(other));
}
