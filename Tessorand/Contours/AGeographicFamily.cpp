/*
 * Keeps contours nested one level deep: an outline may hold islands, but an island may hold
 * nothing. A new polygon has to pass the general crossing test and then stay clear of the islands.
 */
#include "AGeographicFamily.h"

#include <vector>

#include <typeinfo>

#include "AGeographicContour.h"
#include "AStreamClassRegistrar.h"

namespace {

AStreamClassRegistrar gRegistrar(AGeographicFamily::CreateForStream, MakeClassTag("gecf"));

} // namespace

AGeographicFamily::AGeographicFamily()
{
    SetNestingAllowed(true);
}

AGeographicFamily::AGeographicFamily(ALayer* owner) : AGraphicContourFamily(owner)
{
    SetNestingAllowed(true);
}

AGraphicContour* AGeographicFamily::CreateContour(ALayer*, const APointList& points)
{
    return A_NEW AGeographicContour(points);
}

bool AGeographicFamily::NoContourCrossesPolygon(const APointList& points, bool closed, bool onePoint)
{
    if (!AGraphicContourFamily::NoContourCrossesPolygon(points, closed, onePoint))
        return false;
    // An island apart from the points' rectangle is apart from them.
    std::vector<AContour*> candidates;
    CandidatesMeeting(points.GetBounds(), candidates);
    // Contours without a parent are passed over, so lying inside an outline is no reason to refuse
    // here. For an island, any relation but kApart refuses the polygon.
    for (AContour* c : candidates)
        if (c->GetParent() != nullptr && (c->RelationToPolygon(points) != AContour::kApart || c->MeetsPolygon(points)))
            return false;
    return true;
}

bool AGeographicFamily::IsNestingValid() const
{
    for (int32_t i = 0; i < ContourCount(); ++i) {
        // With B in A and C in B, C's parent B has a parent itself, so the answer is false.
        AContour* parent = ContourAt(i)->GetParent();
        if (parent != nullptr && parent->GetParent() != nullptr)
            return false;
    }
    return true;
}

AClassTag AGeographicFamily::GetTag() const
{
    return MakeClassTag("gecf");
}

AStreamable* AGeographicFamily::CreateForStream()
{
    return A_NEW AGeographicFamily();
}

bool AGeographicFamily::IsOwnContourClass(const AGraphicContour& contour) const
{
    // Compares the exact class, so a contour of a derived class is refused.
    return typeid(contour) == typeid(AGeographicContour);
}
