/*
 * Stores override values per grid block and keeps a cached tally of the selected blocks and their
 * icons. Changes raise fChanges, while fCountedChanges holds the change number for which the tally
 * was right. Setting or removing a single value adjusts the tally in step; wider changes only
 * raise fChanges, so that GetSharedSelectedIcon recounts on its next call. A new method that
 * alters values must raise fChanges too, or a stale tally would pass as current.
 */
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

int32_t ACellOverrideValues::GetObjectKind()
{
    return AEvalContext::kBlockObject;
}

void ACellOverrideValues::AddKey(Key key, AValueType* type)
{
    // Every SetValue adds its key; one already there changes nothing.
    if (!HasKey(key)) {
        // The first value for a key comes through here from SetValue and raises fChanges a second
        // time, so FollowItem sees a gap of two and leaves the work to Recount.
        ++fChanges;
    }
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
    // The old state must be read before the base class overwrites it. It is looked up only if the
    // key affects the tally and the tally is current; otherwise FollowItem does not use it.
    const BlockState before = IsCountedKey(key) && fCountedChanges == fChanges ? StateOf(item) : BlockState();
    ++fChanges;
    AOverrideValues::SetValue(key, item, value);
    FollowItem(IsCountedKey(key), item, before);
}

void ACellOverrideValues::RemoveValue(Key key, intptr_t item)
{
    const BlockState before = IsCountedKey(key) && fCountedChanges == fChanges ? StateOf(item) : BlockState();
    ++fChanges;
    AOverrideValues::RemoveValue(key, item);
    FollowItem(IsCountedKey(key), item, before);
}

void ACellOverrideValues::RemoveItem(intptr_t item)
{
    const BlockState before = StateOf(item);
    ++fChanges;
    AOverrideValues::RemoveItem(item);
    // Removing an item can touch its selection and its icon alike, so it is always counted.
    FollowItem(true, item, before);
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
        // Values are evaluated at the block's centre; without a grid the default point is used.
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

// Shifts every collected value map alike, so the values under different keys stay with the same
// blocks. The three methods that follow work the same way.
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
            // Rows and columns count from 1: with 3 columns and 2 rows, row 2 column 3 stays and
            // row 3 column 1 goes.
            if (row < 1 || row > rows || column < 1 || column > columns) {
                stray.InsertAt(it.Key(), -1);
            }
        }
        for (int32_t i = 0; i < stray.Count(); ++i) {
            // Removal waits until the iterator is done. It goes straight to the map, past this
            // class's counter, which was raised once above.
            values->RemoveValue(stray.At(i));
        }
    }
}

bool ACellOverrideValues::GetSharedSelectedIcon(int32_t* icon)
{
    if (fCountedChanges != fChanges) {
        Recount();
    }
    *icon = 0;
    if (fSelectedCount == 0) {
        return false;
    }
    if (fSelectedIcons.empty()) {
        return true;
    }
    // One icon must cover the whole selection: 3 selected blocks with icon 4 give a single entry 4
    // with count 3. If one of them has no icon, the count is 2 and the answer is false.
    if (fSelectedIcons.size() == 1 && fSelectedIcons.begin()->second == fSelectedCount) {
        *icon = fSelectedIcons.begin()->first;
        return true;
    }
    return false;
}

ACellOverrideValues::BlockState ACellOverrideValues::StateOf(intptr_t item)
{
    BlockState state;
    AValueMap* selected = FindValueMap(kSelectedKey);
    state.selected = selected != nullptr && selected->HasValue(item);
    AValueMap* icons = FindValueMap(kIconKey);
    if (state.selected && icons != nullptr && icons->HasValue(item)) {
        state.icon = int32_t(icons->GetValue(item).GetReal());
    }
    return state;
}

void ACellOverrideValues::Count(const BlockState& state, int32_t delta)
{
    if (!state.selected) {
        return;
    }
    fSelectedCount += delta;
    // Entries that reach zero are erased, because GetSharedSelectedIcon reads the number of
    // entries as the number of different icons. Icon 0 has no entry.
    if (state.icon != 0 && (fSelectedIcons[state.icon] += delta) == 0) {
        fSelectedIcons.erase(state.icon);
    }
}

void ACellOverrideValues::FollowItem(bool counted, intptr_t item, const BlockState& before)
{
    // Counts already stale stay so until the next recount.
    if (fCountedChanges + 1 != fChanges) {
        return;
    }
    if (counted) {
        Count(before, -1);
        Count(StateOf(item), 1);
    }
    fCountedChanges = fChanges;
}

void ACellOverrideValues::Recount()
{
    // Both maps ascend by block key: one pass over each.
    fSelectedCount = 0;
    fSelectedIcons.clear();
    fCountedChanges = fChanges;
    AValueMap* selected = FindValueMap(kSelectedKey);
    if (selected == nullptr) {
        return;
    }
    AValueMap* icons = FindValueMap(kIconKey);
    AValueMap::Iterator s = selected->GetIterator();
    // The copy of s only fills the variable; without an icon map iconsLeft is false and i is not
    // read.
    AValueMap::Iterator i = icons != nullptr ? icons->GetIterator() : s;
    bool iconsLeft = icons != nullptr && i.Next() != nullptr;
    while (s.Next() != nullptr) {
        const intptr_t key = s.Key();
        while (iconsLeft && i.Key() < key) {
            iconsLeft = i.Next() != nullptr;
        }
        BlockState state;
        state.selected = true;
        state.icon = iconsLeft && i.Key() == key ? int32_t(i.Value().GetReal()) : 0;
        Count(state, 1);
    }
}

// Must stay equal to the tag given to the registrar, which pairs it with CreateForStream.
AClassTag ACellOverrideValues::GetTag() const
{
    return MakeClassTag("gOvr");
}

AStreamable* ACellOverrideValues::CreateForStream()
{
    return A_NEW ACellOverrideValues();
}
