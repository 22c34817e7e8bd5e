/*
 * Keeps values that replace, for single items of a layer, what an expression would give. The table
 * maps a key, which is an expression pointer or a reserved number, to a map from item to value,
 * and it owns those maps. GetValue takes the stored value or else evaluates the expression.
 * Editing copies values into rows, runs the dialog, then stores or releases the copies. Write puts
 * the maps out in a repeatable order, and Read rebuilds them key by key.
 */
#include "AOverrideValues.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "AApplication.h"
#include "AEvalContext.h"
#include "AExpression.h"
#include "AIntegerType.h"
#include "AItemValuesDialog.h"
#include "ALayer.h"
#include "ALayerManager.h"
#include "AObjectRecord.h"
#include "AParameterInfo.h"
#include "ARealType.h"
#include "APendingError.h"
#include "AStreamBase.h"
#include "AStreamClassRegistrar.h"
#include "AValueRowList.h"
#include "AValueType.h"
#include "ERR.h"
#include "GMemory.h"
#include "ParametersInfoBlock.h"

namespace {

// The tag has to match the one GetTag returns.
AStreamClassRegistrar gRegistrar(AOverrideValues::CreateForStream, MakeClassTag("OvrV"));

// How a key is stored.
constexpr int16_t kExpressionKey = 1;
constexpr int16_t kReservedKey = 2;

} // namespace

AOverrideValues::AOverrideValues() = default;

AOverrideValues::AOverrideValues(ALayer* owner) : fOwner(owner) {}

AOverrideValues::~AOverrideValues()
{
    ClearAll();
    MapIterator<Key, AValueMap*, AOverrideKeyLess> it(fTable);
    while (it.Next() != nullptr) {
        GMemory::SetDeleteSite(__FILE__, __LINE__);
        delete it.Value();
    }
}

void AOverrideValues::Update(int32_t aspect, AObject* sender, intptr_t)
{
    // Where items are objects, the item number is the object's address, so a deleted object's
    // values leave every map. This needs the table to be a dependent of the object, as ReadKey
    // arranges.
    if (aspect == kObjectDeleted) {
        RemoveItem(intptr_t(sender));
    }
}

// Looks a key up without adding it, whereas fTable[key] would make an entry. Null means that the
// key is absent.
AValueMap* AOverrideValues::MapOf(Key key)
{
    auto found = fTable.Find(key);
    return found.Entry() != nullptr ? found.Value() : nullptr;
}

void AOverrideValues::AddKeys(const ParametersInfoBlock& parameters)
{
    for (int32_t i = 0; i < parameters.Count(); ++i) {
        AExpression* expression = parameters.At(i)->GetExpression();
        // Parameters that share an expression share one map, which keeps the value type of the
        // first.
        if (!HasKey(KeyOf(expression))) {
            AddKey(KeyOf(expression), parameters.At(i)->GetValueType());
        }
    }
}

void AOverrideValues::AddKey(Key key, AValueType* type)
{
    if (HasKey(key)) {
        return;
    }
    // Only a key that is neither reserved nor 0 may be used as an expression pointer. Key 0 gets
    // the real type below unless the caller names one.
    if (type == nullptr && !IsReservedKey(key) && key != 0) {
        type = reinterpret_cast<AExpression*>(key)->GetValueType();
    }
    // Every map has a type, through which its values are released and stored: the
    // per-item states of the reserved keys are integers.
    if (type == nullptr) {
        type = IsReservedKey(key) ? static_cast<AValueType*>(AIntegerType::Instance()) : ARealType::Instance();
    }
    fTable[key] = A_NEW AValueMap(type);
}

void AOverrideValues::RemoveKey(Key key)
{
    AValueMap* values = MapOf(key);
    if (values == nullptr) {
        return;
    }
    // The entry leaves the table before its map is deleted, so the table never points to a deleted
    // map.
    fTable.Remove(key);
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete values;
}

bool AOverrideValues::HasKey(Key key)
{
    return MapOf(key) != nullptr;
}

bool AOverrideValues::IsKeyEmpty(Key key)
{
    AValueMap* values = MapOf(key);
    return values == nullptr || values->IsEmpty();
}

// Empties the map but keeps the key and its value type; RemoveKey drops all of them.
void AOverrideValues::ClearKey(Key key)
{
    if (AValueMap* values = MapOf(key)) {
        values->Clear();
    }
}

void AOverrideValues::ClearAll()
{
    MapIterator<Key, AValueMap*, AOverrideKeyLess> it(fTable);
    while (it.Next() != nullptr) {
        it.Value()->Clear();
    }
}

// Keys found only in this table stay, with empty maps. Keys found only in the other get a new copy
// of its map, so the two tables share no maps. The owner is not copied.
void AOverrideValues::CopyFrom(AOverrideValues& other)
{
    ClearAll();
    MapIterator<Key, AValueMap*, AOverrideKeyLess> it(other.fTable);
    while (it.Next() != nullptr) {
        AValueMap*& values = fTable[it.Key()];
        if (values == nullptr) {
            values = A_NEW AValueMap(*it.Value());
        } else {
            *values = *it.Value();
        }
    }
}

AValueType* AOverrideValues::GetValueType(Key key)
{
    AValueMap* values = MapOf(key);
    return values != nullptr ? values->GetValueType() : nullptr;
}

void AOverrideValues::SetValue(Key key, intptr_t item, const GeneralValue& value)
{
    // Makes sure that the map exists, so the result of MapOf can be used unchecked. A key already
    // present keeps its type.
    AddKey(key, nullptr);
    MapOf(key)->SetValue(item, value);
}

GeneralValue AOverrideValues::GetValue(Key key, intptr_t item, AEvalContext* context)
{
    GeneralValue result = EvaluateValue(key, item, context);
    // An error is reported only if there is a context and it does not tolerate errors. The pending
    // error is then cleared even without an application to report to, and the caller still gets
    // the error value.
    if (context != nullptr && result.GetStatus() == GeneralValue::kError && !context->IsErrorTolerant()) {
        if (AApplication* application = AApplication::Current()) {
            application->ReportError(APendingError::Kind(), APendingError::ErrorNumber(),
                                     APendingError::MessageNumber());
        }
        APendingError::Clear();
    }
    return result;
}

void AOverrideValues::RemoveValue(Key key, intptr_t item)
{
    if (AValueMap* values = MapOf(key)) {
        values->RemoveValue(item);
    }
}

bool AOverrideValues::IsNotOverridden(Key key, intptr_t item)
{
    AValueMap* values = MapOf(key);
    // An absent key counts as not overridden, just like a map without this item.
    return values == nullptr || !values->HasValue(item);
}

void AOverrideValues::RemoveItem(intptr_t item)
{
    MapIterator<Key, AValueMap*, AOverrideKeyLess> it(fTable);
    while (it.Next() != nullptr) {
        it.Value()->RemoveValue(item);
    }
}

int32_t AOverrideValues::GetItemKind()
{
    return 0;
}

int32_t AOverrideValues::GetObjectKind()
{
    // GetItemKind returns 0 here, which selects contours.
    switch (GetItemKind()) {
    case 1:
        return AEvalContext::kNodeObject;
    case 2:
        return AEvalContext::kElementObject;
    default:
        return AEvalContext::kContourObject;
    }
}

int32_t AOverrideValues::EditItemValues(AItemValuesDialog& dialog, intptr_t item, const APoint& point)
{
    AValueRowList rows;
    PrepareRows(rows, item, point);
    // The rows live on this stack frame, so the pointer is set only while they are filled and the
    // dialog runs.
    fRowsBeingEdited = &rows;
    FillValueList(dialog, rows, item);
    const int32_t result = dialog.RunModal();
    fRowsBeingEdited = nullptr;
    if (result) {
        ReadValueList(dialog, rows, item);
        StoreRows(rows, item);
    } else {
        // PrepareRows made two copies for each typed row. StoreRows deals with them after an
        // accepted dialog; otherwise both are released here and the table stays unchanged.
        for (int32_t i = 0; i < rows.Count(); ++i) {
            if (rows.At(i).type != nullptr) {
                rows.At(i).type->ReleaseValue(rows.At(i).current);
                rows.At(i).type->ReleaseValue(rows.At(i).edited);
            }
        }
    }
    return result;
}

void AOverrideValues::PrepareRows(AValueRowList& rows, intptr_t item, const APoint& point)
{
    // Without an owner or a layer manager the list stays empty.
    if (fOwner == nullptr || fOwner->GetLayerManager() == nullptr) {
        return;
    }
    fOwner->GetLayerManager()->GetValueRows(fOwner, GetItemKind(), rows);
    for (int32_t i = 0; i < rows.Count(); ++i) {
        AValueRow& row = rows.At(i);
        // Each row gets a context of its own, because EvaluateValue sets the object index and the
        // override table in it.
        AEvalContext context(point.x, point.y, GeneralValue(), GeneralValue(), 0);
        context.SetLayer(fOwner);
        GeneralValue value = GetValue(KeyOf(row.key), item, &context);
        // Asked separately, since the value alone does not tell whether it was stored or came from
        // the expression.
        row.overridden = !IsNotOverridden(KeyOf(row.key), item);
        if (row.type != nullptr) {
            // Two separate copies, because current and edited are released independently later.
            row.type->CopyValue(row.edited, value);
            row.type->CopyValue(row.current, value);
        } else {
            row.edited = value;
            row.current = value;
        }
    }
}

void AOverrideValues::StoreRows(AValueRowList& rows, intptr_t item)
{
    for (int32_t i = 0; i < rows.Count(); ++i) {
        AValueRow& row = rows.At(i);
        if (row.overridden) {
            // The edited value goes to the map and is not released here. A row that is not
            // overridden loses its stored value and has its edited copy released; the current copy
            // is released in both cases.
            SetValue(KeyOf(row.key), item, row.edited);
        } else {
            RemoveValue(KeyOf(row.key), item);
            if (row.type != nullptr) {
                row.type->ReleaseValue(row.edited);
            }
        }
        if (row.type != nullptr) {
            row.type->ReleaseValue(row.current);
        }
    }
    // One notice goes out after all rows are stored, not one for each row.
    if (fOwner != nullptr) {
        if (AObject* document = dynamic_cast<AObject*>(fOwner->GetOwner())) {
            document->Changed(0, 0);
        }
    }
}

void AOverrideValues::FillValueList(AItemValuesDialog& dialog, AValueRowList& rows, intptr_t)
{
    dialog.ShowValueRows(rows);
}

void AOverrideValues::ReadValueList(AItemValuesDialog& dialog, AValueRowList& rows, intptr_t)
{
    dialog.TakeValueRows(rows);
}

void AOverrideValues::WriteItem(AStreamBase& stream, intptr_t item)
{
    stream.WriteLong(int32_t(item));
}

int32_t AOverrideValues::ReadItem(AStreamBase& stream, intptr_t& item)
{
    item = stream.ReadLong();
    // 0 tells ReadKey that the item is a plain number and not an object to watch.
    return 0;
}

// A stored value wins over the expression. Without one, a reserved key, key 0 or a missing context
// gives a default GeneralValue.
GeneralValue AOverrideValues::EvaluateValue(Key key, intptr_t item, AEvalContext* context)
{
    GeneralValue result;
    ERR_FRAME(frame, "AOverrideValues") {
        AValueMap* values = MapOf(key);
        if (values != nullptr && values->HasValue(item)) {
            result = values->GetValue(item);
        } else if (context != nullptr && !IsReservedKey(key) && key != 0) {
            // Eval sees only the context, so the item and this table have to be set in it first.
            context->SetObjectIndex(item, AEvalContext::ObjectKind(GetObjectKind()));
            context->SetOverrideValues(this);
            result = reinterpret_cast<AExpression*>(key)->Eval(*context);
        }
    }
    ERR_ON_FAILURE(frame) {
        // A failure becomes not-a-number, and the recovery keeps it from reaching the caller.
        result = GeneralValue::NotANumber();
        ERR_Recover(&frame);
    }
    return result;
}

bool AOverrideValues::IsNotOverridden(AExpression* key, intptr_t item)
{
    return IsNotOverridden(KeyOf(key), item);
}

GeneralValue AOverrideValues::GetValue(AExpression* key, intptr_t item, AEvalContext& context)
{
    return GetValue(KeyOf(key), item, &context);
}

int32_t AOverrideValues::CountValues(Key key)
{
    AValueMap* values = MapOf(key);
    return values != nullptr ? values->Count() : 0;
}

AValueMap::Iterator AOverrideValues::GetValueIterator(Key key)
{
    AValueMap* values = MapOf(key);
    // An absent key gives an iterator over an empty map, so callers can loop without a null check.
    return values != nullptr ? values->GetIterator() : fEmpty.GetIterator();
}

void AOverrideValues::CollectValueMaps(YBlock<AValueMap*>& maps)
{
    MapIterator<Key, AValueMap*, AOverrideKeyLess> it(fTable);
    while (it.Next() != nullptr) {
        // The maps still belong to the table, so the collected pointers last only until their keys
        // are removed.
        maps.InsertAt(it.Value(), -1);
    }
}

void AOverrideValues::Write(AStreamBase& stream)
{
    WriteObjectRef(stream, fOwner);
    stream.WriteLong(fTable.Count());
    // Expression keys first, in the order their expressions were written
    // (those not written yet after them, in table order), then the reserved
    // keys: the same table writes the same bytes in every session.
    struct Entry {
        bool reserved;
        int64_t order;
        size_t position;
        Key key;
        AValueMap* values;
    };
    std::vector<Entry> entries;
    MapIterator<Key, AValueMap*, AOverrideKeyLess> it(fTable);
    while (it.Next() != nullptr) {
        const Key key = it.Key();
        const bool reserved = IsReservedKey(key);
        int64_t order = 0;
        if (!reserved) {
            const int32_t ref = stream.WrittenRef(reinterpret_cast<AExpression*>(key));
            // A reference of 0 means not written yet. Expressions with references 7, 0 and 3 come
            // out as 3, 7, 0, followed by the reserved keys.
            order = ref != 0 ? ref : INT64_MAX;
        }
        // The position is the entry's place in table order. It settles ties, since std::sort does
        // not keep equal entries in order.
        entries.push_back(Entry{reserved, order, entries.size(), key, it.Value()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.reserved, a.order, a.position) < std::tie(b.reserved, b.order, b.position);
    });
    for (const Entry& entry : entries) {
        WriteKey(stream, entry.key, *entry.values);
    }
}

int64_t AOverrideValues::ItemOrder(AStreamBase&, intptr_t item)
{
    return item;
}

// Writes the tag, the key, the value type, the count and then item and value pairs. ReadKey takes
// them in the same order, so both have to change together. An expression pointer means nothing in
// another session, so it goes out as an object reference.
void AOverrideValues::WriteKey(AStreamBase& stream, Key key, AValueMap& values)
{
    if (IsReservedKey(key)) {
        stream.WriteShort(kReservedKey);
        stream.WriteLong(int32_t(key));
    } else {
        stream.WriteShort(kExpressionKey);
        WriteObjectRef(stream, reinterpret_cast<AExpression*>(key));
    }
    WriteValueType(stream, values.GetValueType());
    stream.WriteLong(values.Count());
    std::vector<std::pair<int64_t, intptr_t>> items;
    AValueMap::Iterator it = values.GetIterator();
    while (it.Next() != nullptr) {
        items.emplace_back(ItemOrder(stream, it.Key()), it.Key());
    }
    // Items of equal order stay in the order in which the map gave them.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, item] : items) {
        WriteItem(stream, item);
        values.GetValueType()->WriteValue(stream, values.GetValue(item));
    }
}

void AOverrideValues::Read(AStreamBase& stream)
{
    ReadObjectRef(stream, fOwner);
    // A key takes at least its tag, key and type fields and its value count.
    const int32_t keys = stream.ReadCount(AStreamBase::kShortSize * 2 + AStreamBase::kLongSize * 2);
    for (int32_t i = 0; i < keys; ++i) {
        ReadKey(stream);
    }
}

void AOverrideValues::ReadKey(AStreamBase& stream)
{
    // An unknown tag, a number that is not reserved, a null expression or a missing type fails the
    // read before the table is touched.
    const int16_t tag = stream.ReadShort();
    Key key = 0;
    if (tag == kReservedKey) {
        key = stream.ReadLong();
        if (!IsReservedKey(key)) {
            ERR_FailSilent();
        }
    } else if (tag == kExpressionKey) {
        AExpression* expression = nullptr;
        ReadObjectRef(stream, expression);
        if (expression == nullptr) {
            ERR_FailSilent();
        }
        key = KeyOf(expression);
    } else {
        ERR_FailSilent();
    }
    AValueType* type = ReadValueType(stream);
    if (type == nullptr) {
        ERR_FailSilent();
    }
    // If a key occurs twice, the later one replaces the earlier, whose map is deleted here instead
    // of being lost by the assignment below.
    RemoveKey(key);
    AValueMap* values = A_NEW AValueMap(type);
    // The map enters the table before its values are read, so it already has an owner if reading
    // fails halfway.
    fTable[key] = values;
    // An item takes at least a long.
    const int32_t count = stream.ReadCount(AStreamBase::kLongSize);
    for (int32_t i = 0; i < count; ++i) {
        intptr_t item = 0;
        const int32_t isObject = ReadItem(stream, item);
        GeneralValue value;
        type->ReadValue(stream, value);
        values->SetValue(item, value);
        // Being a dependent lets Update drop the item's values when the object is deleted.
        if (isObject) {
            reinterpret_cast<AObject*>(item)->AddDependent(this);
        }
    }
}

AClassTag AOverrideValues::GetTag() const
{
    return MakeClassTag("OvrV");
}

AStreamable* AOverrideValues::CreateForStream()
{
    return A_NEW AOverrideValues;
}
