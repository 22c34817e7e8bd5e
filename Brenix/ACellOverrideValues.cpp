#include "ACellOverrideValues.h"

#include "AEvalContext.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AStreamClassRegistrar.h"
#include "AValueMap.h"

namespace {

AStreamClassRegistrar gRegistrar(ACellOverrideValues::CreateForStream, MakeClassTag("gOvr"));

} // namespace

ACellOverrideValues::ACellOverrideValues() = default;

ACellOverrideValues::ACellOverrideValues(ALayer* owner) : AOverrideValues(owner) {}

int32_t ACellOverrideValues::GetItemKind()
{
    return 2;
}

void ACellOverrideValues::AddKey(Key key, AValueType* type)
{
    ++fChanges;
    AOverrideValues::AddKey(key, type);
}

void ACellOverrideValues::RemoveKey(Key key)
{
    ++fChanges;
    AOverrideValues::RemoveKey(key);
}

void ACellOverrideValues::ClearKey(Key key)
{
    ++fChanges;
    AOverrideValues::ClearKey(key);
}

void ACellOverrideValues::ClearAll()
{
    ++fChanges;
    AOverrideValues::ClearAll();
}

void ACellOverrideValues::CopyFrom(AOverrideValues& other)
{
    ++fChanges;
    AOverrideValues::CopyFrom(other);
}

void ACellOverrideValues::SetValue(Key key, intptr_t item, const GeneralValue& value)
{
    ++fChanges;
    AOverrideValues::SetValue(key, item, value);
}

void ACellOverrideValues::RemoveValue(Key key, intptr_t item)
{
    ++fChanges;
    AOverrideValues::RemoveValue(key, item);
}

void ACellOverrideValues::RemoveItem(intptr_t item)
{
    ++fChanges;
    AOverrideValues::RemoveItem(item);
}

void ACellOverrideValues::Read(AStreamBase& stream)
{
    ++fChanges;
    AOverrideValues::Read(stream);
}

void ACellOverrideValues::SetCellValue(Key key, ABlockId block, const GeneralValue& value)
{
    SetValue(key, Item(block), value);
}

GeneralValue ACellOverrideValues::GetCellValue(Key key, ABlockId block, int32_t errorTolerant)
{
    APoint centre;
    auto* layer = dynamic_cast<AGridLayer*>(GetOwnerLayer());
    if (layer != nullptr && layer->GetGrid() != nullptr) {
        centre = layer->GetGrid()->GetBlockCenter(block);
    }
    AEvalContext context(centre.x, centre.y, GeneralValue(), GeneralValue(), errorTolerant);
    context.SetLayer(GetOwnerLayer());
    return GetValue(key, Item(block), &context);
}

void ACellOverrideValues::RemoveCellValue(Key key, ABlockId block)
{
    RemoveValue(key, Item(block));
}

bool ACellOverrideValues::IsCellNotOverridden(Key key, ABlockId block)
{
    return IsNotOverridden(key, Item(block));
}

int32_t ACellOverrideValues::EditCellValues(AItemValuesDialog& dialog, ABlockId block, const APoint& point)
{
    return EditItemValues(dialog, Item(block), point);
}

void ACellOverrideValues::InsertRows(int32_t row, int32_t count)
{
    ++fChanges;
    YBlock<AValueMap*> maps;
    CollectValueMaps(maps);
    for (int32_t i = 0; i < maps.Count(); ++i) {
        maps.At(i)->InsertRows(row, count);
    }
}

void ACellOverrideValues::InsertColumns(int32_t column, int32_t count)
{
    ++fChanges;
    YBlock<AValueMap*> maps;
    CollectValueMaps(maps);
    for (int32_t i = 0; i < maps.Count(); ++i) {
        maps.At(i)->InsertColumns(column, count);
    }
}

void ACellOverrideValues::RemoveRows(int32_t row, int32_t count)
{
    ++fChanges;
    YBlock<AValueMap*> maps;
    CollectValueMaps(maps);
    for (int32_t i = 0; i < maps.Count(); ++i) {
        maps.At(i)->RemoveRows(row, count);
    }
}

void ACellOverrideValues::RemoveColumns(int32_t column, int32_t count)
{
    ++fChanges;
    YBlock<AValueMap*> maps;
    CollectValueMaps(maps);
    for (int32_t i = 0; i < maps.Count(); ++i) {
        maps.At(i)->RemoveColumns(column, count);
    }
}

void ACellOverrideValues::DropStrayStates(int32_t columns, int32_t rows)
{
    ++fChanges;
    for (Key key : {kSelectedKey, kInactiveKey, kIconKey}) {
        AValueMap* values = FindValueMap(key);
        if (values == nullptr) {
            continue;
        }
        YBlock<intptr_t> stray;
        AValueMap::Iterator it = values->GetIterator();
        while (it.Next() != nullptr) {
            const int32_t row = AValueMap::RowOf(it.Key());
            const int32_t column = AValueMap::ColumnOf(it.Key());
            if (row < 1 || row > rows || column < 1 || column > columns) {
                stray.InsertAt(it.Key(), -1);
            }
        }
        for (int32_t i = 0; i < stray.Count(); ++i) {
            values->RemoveValue(stray.At(i));
        }
    }
}

AClassTag ACellOverrideValues::GetTag() const
{
    return MakeClassTag("gOvr");
}

AStreamable* ACellOverrideValues::CreateForStream()
{
    return A_NEW ACellOverrideValues();
}
