/*
 * Keeps override values for mesh nodes by adapting the general item store of the base class. The
 * node methods turn the graphic node into the item form the base expects and forward the call. The
 * registrar ties a class tag to a factory, so that a stream can create an empty object.
 */
#include "ANodeOverrideValues.h"

#include "AGraphicNode.h"
#include "AStreamClassRegistrar.h"

namespace {
// The tag must equal the one GetTag returns, or a stored object would not find its factory.
AStreamClassRegistrar gRegistrar(ANodeOverrideValues::CreateForStream, MakeClassTag("NOvr"));
constexpr int32_t kNodeItems = 1;
} // namespace

ANodeOverrideValues::ANodeOverrideValues() = default;

ANodeOverrideValues::ANodeOverrideValues(ALayer* owner) : AMeshItemOverrideValues(owner) {}

int32_t ANodeOverrideValues::GetItemKind()
{
    return kNodeItems;
}

void ANodeOverrideValues::SetNodeValue(Key key, AGraphicNode* item, const GeneralValue& value)
{
    SetValue(key, ItemOf(item), value);
}

GeneralValue ANodeOverrideValues::GetNodeValue(Key key, AGraphicNode* item, int32_t errorTolerant)
{
    // The node's own position is the point at which the value is evaluated.
    return ValueAt(key, item, item->GetPosition(), errorTolerant);
}

void ANodeOverrideValues::RemoveNodeValue(Key key, AGraphicNode* item)
{
    RemoveValue(key, ItemOf(item));
}

bool ANodeOverrideValues::IsNodeNotOverridden(Key key, AGraphicNode* item)
{
    return IsNotOverridden(key, ItemOf(item));
}

bool ANodeOverrideValues::EditNodeValues(AItemValuesDialog& dialog, AGraphicNode* item, const APoint& point)
{
    return EditItemValues(dialog, ItemOf(item), point) != 0;
}

AClassTag ANodeOverrideValues::GetTag() const
{
    return MakeClassTag("NOvr");
}

AStreamable* ANodeOverrideValues::CreateForStream()
{
    return A_NEW ANodeOverrideValues;
}
