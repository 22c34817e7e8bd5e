/*
 * Stores values under sparse integer keys and moves the keys when indices, rows or columns are
 * inserted or removed. With a type set, values are released through it when they are replaced,
 * removed or cleared, and it supplies the default for absent keys. Row and column edits share two
 * walks that differ only in the key step: 1 per row, 65536 per column.
 */
#include "AValueMap.h"

#include "AValueType.h"

AValueMap::AValueMap() = default;

AValueMap::AValueMap(AValueType* type) : type_(type) {}

AValueMap::AValueMap(const AValueMap& other) : AObject(), type_(other.type_), values_(other.values_) {}

AValueMap& AValueMap::operator=(const AValueMap& other)
{
    // Without this test, clearing the target would empty the source before the loop reads it.
    if (&other == this)
        return *this;
    type_ = other.type_;
    values_.Clear();
    // The iterator takes a non-const map; the loop only reads through it.
    Iterator it(const_cast<Values&>(other.values_));
    while (it.Next() != nullptr)
        values_[it.Key()] = it.Value();
    return *this;
}

AValueMap::~AValueMap()
{
    Clear();
}

void AValueMap::Release(GeneralValue& value)
{
    if (type_ != nullptr)
        type_->ReleaseValue(value);
}

void AValueMap::SetValue(intptr_t key, const GeneralValue& value)
{
    Iterator found = values_.Find(key);
    if (found.Node() != nullptr) {
        // Released before the assignment, which would otherwise drop the old value without the
        // type's knowledge.
        Release(found.Entry()->value);
        found.Entry()->value = value;
        return;
    }
    values_[key] = value;
}

void AValueMap::RemoveValue(intptr_t key)
{
    {
        Iterator found = values_.Find(key);
        if (found.Node() == nullptr)
            return;
        Release(found.Entry()->value);
    }
    // With no iterator open the entry goes at once; removed through one, it
    // would wait for a purge that walks the whole map, for every value.
    values_.Remove(key);
}

GeneralValue AValueMap::GetValue(intptr_t key)
{
    Iterator found = values_.Find(key);
    if (found.Node() != nullptr)
        return found.Value();
    // Reading an absent key inserts nothing, so HasValue stays false for it.
    return type_ != nullptr ? type_->DefaultValue() : GeneralValue();
}

bool AValueMap::HasValue(intptr_t key)
{
    Iterator found = values_.Find(key);
    return found.Node() != nullptr;
}

void AValueMap::Clear()
{
    if (type_ != nullptr) {
        Iterator it(values_);
        while (it.Next() != nullptr)
            Release(it.Entry()->value);
    }
    values_.Clear();
}

// Walks downwards, so every key stored lies behind the walk.
void AValueMap::InsertIndices(intptr_t index, intptr_t count)
{
    Iterator it(values_);
    // With index 5 and count 2, key 7 moves to 9 first, then 5 is copied to 7. The opposite order
    // would overwrite 7 before it had moved. The entry at index itself also stays in place.
    for (it.Retreat(); it.Node() != nullptr && it.Key() >= index; it.Retreat()) {
        intptr_t key = it.Key();
        values_[key + count] = GeneralValue(it.Value());
        if (key > index) {
            Release(it.Entry()->value);
            it.Remove();
        }
    }
}

// Walks upwards, so every key stored lies behind the walk.
void AValueMap::RemoveIndices(intptr_t index, intptr_t count)
{
    Iterator it(values_);
    for (it.Advance(); it.Node() != nullptr; it.Advance()) {
        intptr_t key = it.Key();
        if (key < index)
            continue;
        // Removing 2 indices from 3 drops keys 3 and 4 and moves 5 to 3, a place the walk has
        // already emptied.
        if (key >= index + count)
            values_[key - count] = GeneralValue(it.Value());
        Release(it.Entry()->value);
        it.Remove();
    }
}

void AValueMap::InsertPacked(intptr_t at, intptr_t step, bool byRow)
{
    Iterator it(values_);
    for (it.Retreat(); it.Node() != nullptr; it.Retreat()) {
        intptr_t key = it.Key();
        // Only one part of the key is compared, so matching keys may lie anywhere in the map and
        // the walk cannot stop early as InsertIndices does.
        intptr_t position = byRow ? RowOf(key) : ColumnOf(key);
        if (position < at)
            continue;
        values_[key + step] = GeneralValue(it.Value());
        if (position > at) {
            Release(it.Entry()->value);
            it.Remove();
        }
    }
}

void AValueMap::RemovePacked(intptr_t at, intptr_t count, intptr_t step, bool byRow)
{
    Iterator it(values_);
    for (it.Advance(); it.Node() != nullptr; it.Advance()) {
        intptr_t key = it.Key();
        intptr_t position = byRow ? RowOf(key) : ColumnOf(key);
        if (position < at)
            continue;
        // For RemoveRows(3, 2), rows 3 and 4 vanish and a key in row 5 drops by 2 into row 3, its
        // column unchanged.
        if (position >= at + count)
            values_[key - step] = GeneralValue(it.Value());
        Release(it.Entry()->value);
        it.Remove();
    }
}

void AValueMap::InsertRows(int32_t row, int32_t count)
{
    InsertPacked(row, count, true);
}

void AValueMap::InsertColumns(int32_t column, int32_t count)
{
    // Widened before multiplying: 40000 columns give 2621440000, too large for 32 bits.
    InsertPacked(column, intptr_t(count) * 65536, false);
}

void AValueMap::RemoveRows(int32_t row, int32_t count)
{
    RemovePacked(row, count, count, true);
}

void AValueMap::RemoveColumns(int32_t column, int32_t count)
{
    RemovePacked(column, count, intptr_t(count) * 65536, false);
}
