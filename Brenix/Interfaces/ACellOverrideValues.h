#pragma once

#include <cstdint>
#include <map>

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
    int32_t GetObjectKind() override;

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

    // The icon all selected blocks share (0 for none); false when they differ or
    // no block is selected. Single values that come and go update counts of the
    // selected blocks per icon; any other change recounts on the next call.
    bool GetSharedSelectedIcon(int32_t* icon);

    static intptr_t Item(ABlockId block) { return ABlockKey(block.Index()).Word(); }

private:
    struct BlockState {
        bool selected = false;
        int32_t icon = 0;
    };
    static bool IsCountedKey(Key key) { return key == kSelectedKey || key == kIconKey; }
    BlockState StateOf(intptr_t item);
    void Count(const BlockState& state, int32_t delta);
    // Moves the counts from the item's state before a change to its state now.
    void FollowItem(bool counted, intptr_t item, const BlockState& before);
    void Recount();

    uint64_t fChanges = 1;
    // The change count the counts hold for.
    uint64_t fCountedChanges = 0;
    int32_t fSelectedCount = 0;
    // Selected blocks per icon other than 0.
    std::map<int32_t, int32_t> fSelectedIcons;
};
