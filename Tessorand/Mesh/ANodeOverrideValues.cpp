#include "ANodeOverrideValues.h"

#include "AEvalContext.h"
#include "AGraphicNode.h"
#include "AObjectRecord.h"
#include "AStreamClassRegistrar.h"
#include "ERR.h"

namespace {
AStreamClassRegistrar gRegistrar(ANodeOverrideValues::CreateForStream, MakeClassTag("NOvr"));
constexpr int32_t kNodeItems = 1;
} // namespace

ANodeOverrideValues::ANodeOverrideValues() = default;

ANodeOverrideValues::ANodeOverrideValues(ALayer* owner) : AOverrideValues(owner) {}

intptr_t ANodeOverrideValues::ItemOf(const AGraphicNode* item)
{
    // Deletion notices name the item by its object part.
    return intptr_t(static_cast<const AObject*>(item));
}

static AGraphicNode* NodeOf(intptr_t item)
{
    return static_cast<AGraphicNode*>(reinterpret_cast<AObject*>(item));
}

void ANodeOverrideValues::SetValue(Key key, intptr_t item, const GeneralValue& value)
{
    AOverrideValues::SetValue(key, item, value);
    reinterpret_cast<AObject*>(item)->AddDependent(this);
}

int32_t ANodeOverrideValues::GetItemKind()
{
    return kNodeItems;
}

void ANodeOverrideValues::WriteItem(AStreamBase& stream, intptr_t item)
{
    WriteObjectRef(stream, NodeOf(item));
}

int32_t ANodeOverrideValues::ReadItem(AStreamBase& stream, intptr_t& item)
{
    AGraphicNode* node = nullptr;
    ReadObjectRef(stream, node);
    if (node == nullptr)
        ERR_FailSilent();
    item = ItemOf(node);
    return 1;
}

void ANodeOverrideValues::SetNodeValue(Key key, AGraphicNode* item, const GeneralValue& value)
{
    SetValue(key, ItemOf(item), value);
}

GeneralValue ANodeOverrideValues::GetNodeValue(Key key, AGraphicNode* item, int32_t errorTolerant)
{
    APoint p = item->GetPosition();
    AEvalContext context(p.x, p.y, GeneralValue(), GeneralValue(), errorTolerant);
    return GetValue(key, ItemOf(item), &context);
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
