#pragma once
// An item that opens a block (File, Loop, Line, If).

#include "AExportItem.h"

class AExportBlockItem : public AExportItem {
public:
    bool IsBlockItem() const override { return true; }
};
