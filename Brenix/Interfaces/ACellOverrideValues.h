#pragma once

#include <cstdint>

#include "ABlockId.h"
#include "ABlockKey.h"
#include "AOverrideValues.h"

class AItemValuesDialog;

// The per-block values of a grid: explicit values of the grid layer's block
// parameters and, under reserved keys, the blocks' selection, activity and
// icon. Items are block keys; the operations take block ids. Stored under
// "gOvr".
class ACellOverrideValues : public AOverrideValues {
public:
    static constexpr Key kSelectedKey = -1;
    static constexpr Key kInactiveKey = -2;
    static constexpr Key kIconKey = -3;

    ACellOverrideValues();
    explicit ACellOverrideValues(ALayer* owner);

    // Blocks.
    int32_t GetItemKind() override;

    // Every change of the table moves its change count on, so that answers
    // computed from it can be kept until it changes.
    uint64_t GetChangeCount() const { return fChanges; }
    void AddKey(Key key, AValueType* type) override;
    void RemoveKey(Key key) override;
    void ClearKey(Key key) override;
    void ClearAll() override;
    void CopyFrom(AOverrideValues& other) override;
    void SetValue(Key key, intptr_t item, const GeneralValue& value) override;
    void RemoveValue(Key key, intptr_t item) override;
    void RemoveItem(intptr_t item) override;
    void Read(AStreamBase& stream) override;

    void SetCellValue(Key key, ABlockId block, const GeneralValue& value);
    // The stored value, else the key's expression computed at the block's centre.
    GeneralValue GetCellValue(Key key, ABlockId block, int32_t errorTolerant);
    void RemoveCellValue(Key key, ABlockId block);
    bool IsCellNotOverridden(Key key, ABlockId block);
    // Answers the dialog's result.
    int32_t EditCellValues(AItemValuesDialog& dialog, ABlockId block, const APoint& point);

    // Renumbering when grid lines come and go, for every key. An insertion at r
    // moves later rows up by count and copies row r to r + 1 (both halves of a
    // split row keep its values); r = 0 only moves. A removal drops rows r to
    // r + count - 1 and moves later ones back.
    void InsertRows(int32_t row, int32_t count);
    void InsertColumns(int32_t column, int32_t count);
    void RemoveRows(int32_t row, int32_t count);
    void RemoveColumns(int32_t column, int32_t count);
    // Drops the entries of the reserved keys that name no block of a grid of
    // that many columns and rows (damaged files).
    void DropStrayStates(int32_t columns, int32_t rows);

    AClassTag GetTag() const override;
    static AStreamable* CreateForStream();

    static intptr_t Item(ABlockId block) { return ABlockKey(block.Index()).Word(); }

private:
    uint64_t fChanges = 1;
};
