#pragma once

#include <cstdint>

#include "AObject.h"
#include "GeneralValue.h"
#include "Map.h"

class AValueType;

// Explicit values of single objects for one parameter: item key to value. Keys
// are pointer-sized: an object's address, or a grid block packed as
// column * 65536 + row.
class AValueMap : public AObject {
public:
    using Values = Map<intptr_t, GeneralValue>;
    using Iterator = MapIterator<intptr_t, GeneralValue>;

    AValueMap();
    explicit AValueMap(AValueType* type);
    AValueMap(const AValueMap& other);
    // The target must have no iterator open.
    AValueMap& operator=(const AValueMap& other);
    ~AValueMap() override;

    void SetValue(intptr_t key, const GeneralValue& value);
    void RemoveValue(intptr_t key);
    GeneralValue GetValue(intptr_t key);
    bool HasValue(intptr_t key);
    void Clear();
    bool IsEmpty() const { return values_.Count() == 0; }
    int32_t Count() const { return values_.Count(); }
    AValueType* GetValueType() const { return type_; }
    Iterator GetIterator() { return Iterator(values_); }

    // Plain keys from index on move up by count; the key index keeps its value.
    void InsertIndices(intptr_t index, intptr_t count);
    // Plain keys index to index + count - 1 go; later ones move down by count.
    void RemoveIndices(intptr_t index, intptr_t count);
    // Packed keys: after a split of row (column) r, both halves keep the old
    // block's value and later rows (columns) move on by count.
    void InsertRows(int32_t row, int32_t count);
    void InsertColumns(int32_t column, int32_t count);
    // Rows (columns) r to r + count - 1 lose their values; later ones move back.
    void RemoveRows(int32_t row, int32_t count);
    void RemoveColumns(int32_t column, int32_t count);

    static int32_t RowOf(intptr_t key) { return int16_t(key & 0xffff); }
    static int32_t ColumnOf(intptr_t key) { return int32_t(key >> 16); }

private:
    void Release(GeneralValue& value);
    void InsertPacked(intptr_t at, intptr_t step, bool byRow);
    void RemovePacked(intptr_t at, intptr_t count, intptr_t step, bool byRow);

    AValueType* type_ = nullptr;
    Values values_;
};
