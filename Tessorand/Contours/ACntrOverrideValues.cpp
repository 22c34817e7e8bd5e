/*
 * Keeps override values per contour by passing contour pointers, cast to integers, as the item
 * keys of AOverrideValues. The typed calls convert a contour to an item and leave storage, lookup
 * and editing to the base class. In a stream a contour is written as an object reference and
 * turned back into an item on reading. Item 0 means no contour, so it is tested before a contour's
 * name or dependents are touched.
 */
#include "ACntrOverrideValues.h"

#include "ADialogBox.h"
#include "AEvalContext.h"
#include "AGraphicContour.h"
#include "AItemValuesDialog.h"
#include "AObjectRecord.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "ERR.h"

namespace {

// The tag must equal the one GetTag returns, or stored objects would not find this factory.
AStreamClassRegistrar gRegistrar(ACntrOverrideValues::CreateForStream, MakeClassTag("COvr"));

AGraphicContour* ContourOf(intptr_t item)
{
    return reinterpret_cast<AGraphicContour*>(item);
}

const String kNameField("Name");

} // namespace

ACntrOverrideValues::ACntrOverrideValues() = default;

ACntrOverrideValues::ACntrOverrideValues(ALayer* owner) : AOverrideValues(owner) {}

void ACntrOverrideValues::SetValue(Key key, intptr_t item, const GeneralValue& value)
{
    AOverrideValues::SetValue(key, item, value);
    if (item != 0)
        ContourOf(item)->AddDependent(this);
}

void ACntrOverrideValues::WriteItem(AStreamBase& stream, intptr_t item)
{
    WriteObjectRef(stream, ContourOf(item));
}

// Items are addresses, which differ from run to run; the stream's reference gives an order that
// does not depend on them.
int64_t ACntrOverrideValues::ItemOrder(AStreamBase& stream, intptr_t item)
{
    // The family's contours are written before their values.
    return stream.WrittenRef(ContourOf(item));
}

int32_t ACntrOverrideValues::ReadItem(AStreamBase& stream, intptr_t& item)
{
    AStreamable* object = nullptr;
    int32_t number = 0;
    // A record here would be a contour that no family owns.
    if (stream.ReadRef(object, number) != 0)
        ERR_FailSilent();
    // A null reference is valid and gives item 0 with result 0. An object of another class fails,
    // and a contour gives 1.
    AGraphicContour* contour = dynamic_cast<AGraphicContour*>(object);
    if (object != nullptr && contour == nullptr)
        ERR_FailSilent();
    item = ItemOf(contour);
    return contour != nullptr ? 1 : 0;
}

void ACntrOverrideValues::FillValueList(AItemValuesDialog& dialog, AValueRowList& rows, intptr_t item)
{
    AOverrideValues::FillValueList(dialog, rows, item);
    // The dialog need not be an ADialogBox; if it is not, the name field is skipped and only the
    // base class's rows are filled.
    if (ADialogBox* box = dynamic_cast<ADialogBox*>(&dialog); box && item != 0)
        box->SetTextField(kNameField, ContourOf(item)->GetName());
}

void ACntrOverrideValues::ReadValueList(AItemValuesDialog& dialog, AValueRowList& rows, intptr_t item)
{
    if (ADialogBox* box = dynamic_cast<ADialogBox*>(&dialog); box && item != 0) {
        String name;
        box->GetTextField(kNameField, &name);
        ContourOf(item)->SetName(name);
    }
    AOverrideValues::ReadValueList(dialog, rows, item);
}

void ACntrOverrideValues::SetContourValue(Key key, AGraphicContour* contour, const GeneralValue& value)
{
    SetValue(key, ItemOf(contour), value);
}

GeneralValue ACntrOverrideValues::GetContourValue(AEvalContext& context)
{
    // The context's object index serves as the item here, so it must hold the contour's item
    // value, not a position in a list.
    return GetValue(KeyOf(context.GetParameterKey()), context.GetObjectIndex(), &context);
}

void ACntrOverrideValues::RemoveContourValue(Key key, AGraphicContour* contour)
{
    RemoveValue(key, ItemOf(contour));
}

bool ACntrOverrideValues::IsContourNotOverridden(Key key, AGraphicContour* contour)
{
    return IsNotOverridden(key, ItemOf(contour));
}

int32_t ACntrOverrideValues::EditContourValues(AItemValuesDialog& dialog, AGraphicContour* contour, const APoint& point)
{
    return EditItemValues(dialog, ItemOf(contour), point);
}

AClassTag ACntrOverrideValues::GetTag() const
{
    return MakeClassTag("COvr");
}

AStreamable* ACntrOverrideValues::CreateForStream()
{
    return A_NEW ACntrOverrideValues();
}
