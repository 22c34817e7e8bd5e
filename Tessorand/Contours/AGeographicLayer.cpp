/*
 * A contour layer described as Density that keeps its contours in an AGeographicFamily. It creates
 * that family, accepts no other class of family, and registers its tag with the function that
 * makes an empty layer for a stream.
 */
#include "AGeographicLayer.h"

#include <typeinfo>

#include "AGeographicFamily.h"
#include "AStreamClassRegistrar.h"

namespace {

AStreamClassRegistrar gRegistrar(AGeographicLayer::CreateForStream, MakeClassTag("geol"));

} // namespace

AGeographicLayer::AGeographicLayer(ACommandHandler* owner, AInterfaceObject* parent, const AScreenPoint& origin,
                                   const String& kindName, ALayerManager* manager)
    : AContourLayer(owner, parent, origin, kindName, manager)
{
    GetLayerInfo()->SetParameterName(ALayerInfo::kAllKinds, String("Density"), 0);
    GetLayerInfo()->SetDescription(String("Density"));
}

void AGeographicLayer::CreateFamily()
{
    // An existing family is kept, so a second call neither replaces nor leaks it.
    if (family_ == nullptr)
        family_ = A_NEW AGeographicFamily(this);
}

bool AGeographicLayer::IsOwnFamilyClass(const AGraphicContourFamily& family) const
{
    // An exact match: a class derived from AGeographicFamily fails too.
    return typeid(family) == typeid(AGeographicFamily);
}

AClassTag AGeographicLayer::GetTag() const
{
    return MakeClassTag("geol");
}

AStreamable* AGeographicLayer::CreateForStream()
{
    return A_NEW AGeographicLayer();
}

ALayer* AGeographicLayer::CreateGeographicLayer(ACommandHandler* owner, ALayer* parent, const String& kindName,
                                                ALayerManager* manager)
{
    return A_NEW AGeographicLayer(owner, parent, AScreenPoint{}, kindName, manager);
}
