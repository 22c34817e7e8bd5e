#pragma once
// An item that opens a block (File, Loop, Line, If).

#include "AExportItem.h"

class AExportBlockItem : public AExportItem {
public:
    bool IsBlockItem() const override { return true; }
    // A new row becomes the block's first child.
    void InsertInOutline(AListOutline& outline, AOutlineItem* row) override;
    // The block: the selected opener, its contents and its end item.
    void RemoveFromOutline(AListOutline& outline) override;

    // Removes the block whose opener is the outline's current item.
    static void RemoveCurrentBlock(AListOutline& outline);
};
