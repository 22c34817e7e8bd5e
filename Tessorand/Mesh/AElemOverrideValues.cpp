/*
 * Ties override values to mesh elements: calls are passed on to the shared item code of
 * AMeshItemOverrideValues, mostly after ItemOf has converted the element.
 */
#include "AElemOverrideValues.h"

#include "AGraphicElement.h"
#include "AStreamClassRegistrar.h"

namespace {
// The tag must match the one GetTag returns, so that a stored object leads back to
// CreateForStream.
AStreamClassRegistrar gRegistrar(AElemOverrideValues::CreateForStream, MakeClassTag("EOvr"));
constexpr int32_t kElementItems = 2;
} // namespace

AElemOverrideValues::AElemOverrideValues() = default;

AElemOverrideValues::AElemOverrideValues(ALayer* owner) : AMeshItemOverrideValues(owner) {}

int32_t AElemOverrideValues::GetItemKind()
{
    return kElementItems;
}

void AElemOverrideValues::SetElementValue(Key key, AGraphicElement* item, const GeneralValue& value)
{
    SetValue(key, ItemOf(item), value);
}

GeneralValue AElemOverrideValues::GetElementValue(Key key, AGraphicElement* item, int32_t errorTolerant)
{
    // An element covers an area, so its centroid stands in as the point at which the value is
    // read.
    return ValueAt(key, item, item->Centroid(), errorTolerant);
}

void AElemOverrideValues::RemoveElementValue(Key key, AGraphicElement* item)
{
    RemoveValue(key, ItemOf(item));
}

bool AElemOverrideValues::IsElementNotOverridden(Key key, AGraphicElement* item)
{
    return IsNotOverridden(key, ItemOf(item));
}

bool AElemOverrideValues::EditElementValues(AItemValuesDialog& dialog, AGraphicElement* item, const APoint& point)
{
    // Reduces the base class's numeric result to whether it was nonzero.
    return EditItemValues(dialog, ItemOf(item), point) != 0;
}

AClassTag AElemOverrideValues::GetTag() const
{
    return MakeClassTag("EOvr");
}

AStreamable* AElemOverrideValues::CreateForStream()
{
    return A_NEW AElemOverrideValues;
}
