#pragma once
// An item that closes a block.

#include "AExportSimpleItem.h"

class AExportEndItem : public AExportSimpleItem {
public:
    // The whole block: its opener, the previous sibling, with contents and this item.
    void RemoveFromOutline(AListOutline& outline) override;
};
