#pragma once
// An item that opens no block.

#include "AExportItem.h"

class AExportSimpleItem : public AExportItem {
public:
    // A new row follows this one at its level.
    void InsertInOutline(AListOutline& outline, AOutlineItem* row) override;
    // Its own row alone.
    void RemoveFromOutline(AListOutline& outline) override;
};
