/*
 * A contour that counts as an island when it has a parent. It is highlighted along with its parent
 * outline, and a closed island takes the island pattern if the resources hold one.
 */
#include "AGeographicContour.h"

#include "AContourResources.h"
#include "AStreamClassRegistrar.h"

namespace {

AStreamClassRegistrar gRegistrar(AGeographicContour::CreateForStream, MakeClassTag("gect"));

} // namespace

AGeographicContour::AGeographicContour() = default;

AGeographicContour::AGeographicContour(const APointList& points) : AGraphicContour(points) {}

bool AGeographicContour::IsHighlighted()
{
    if (IsSelected())
        return true;
    // Without a parent the cast gives null, so just the contour's own selection counts.
    AGraphicContour* outline = dynamic_cast<AGraphicContour*>(GetParent());
    return outline != nullptr && outline->IsSelected();
}

bool AGeographicContour::IsIsland() const
{
    return GetParent() != nullptr;
}

AClassTag AGeographicContour::GetTag() const
{
    return MakeClassTag("gect");
}

AStreamable* AGeographicContour::CreateForStream()
{
    return A_NEW AGeographicContour();
}

RES_Obj AGeographicContour::GetFillPattern()
{
    if (IsIsland() && IsClosed() && AContourResources::GetIslandPattern() != nullptr)
        return AContourResources::GetIslandPattern();
    return AGraphicContour::GetFillPattern();
}
