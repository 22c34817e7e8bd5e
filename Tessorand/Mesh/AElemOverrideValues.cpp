#include "AElemOverrideValues.h"

#include "AEvalContext.h"
#include "AGraphicElement.h"
#include "AObjectRecord.h"
#include "AStreamClassRegistrar.h"
#include "ERR.h"

namespace {
AStreamClassRegistrar gRegistrar(AElemOverrideValues::CreateForStream, MakeClassTag("EOvr"));
constexpr int32_t kElementItems = 2;
} // namespace

AElemOverrideValues::AElemOverrideValues() = default;

AElemOverrideValues::AElemOverrideValues(ALayer* owner) : AOverrideValues(owner) {}

intptr_t AElemOverrideValues::ItemOf(const AGraphicElement* item)
{
    // Deletion notices name the item by its object part.
    return intptr_t(static_cast<const AObject*>(item));
}

static AGraphicElement* ElementOf(intptr_t item)
{
    return static_cast<AGraphicElement*>(reinterpret_cast<AObject*>(item));
}

void AElemOverrideValues::SetValue(Key key, intptr_t item, const GeneralValue& value)
{
    AOverrideValues::SetValue(key, item, value);
    reinterpret_cast<AObject*>(item)->AddDependent(this);
}

int32_t AElemOverrideValues::GetItemKind()
{
    return kElementItems;
}

void AElemOverrideValues::WriteItem(AStreamBase& stream, intptr_t item)
{
    WriteObjectRef(stream, ElementOf(item));
}

int32_t AElemOverrideValues::ReadItem(AStreamBase& stream, intptr_t& item)
{
    AGraphicElement* element = nullptr;
    ReadObjectRef(stream, element);
    if (element == nullptr)
        ERR_FailSilent();
    item = ItemOf(element);
    return 1;
}

void AElemOverrideValues::SetElementValue(Key key, AGraphicElement* item, const GeneralValue& value)
{
    SetValue(key, ItemOf(item), value);
}

GeneralValue AElemOverrideValues::GetElementValue(Key key, AGraphicElement* item, int32_t errorTolerant)
{
    APoint p = item->Centroid();
    AEvalContext context(p.x, p.y, GeneralValue(), GeneralValue(), errorTolerant);
    return GetValue(key, ItemOf(item), &context);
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
