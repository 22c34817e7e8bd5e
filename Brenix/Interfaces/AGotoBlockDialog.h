#pragma once

#include <cstdint>

#include "ADialogBox.h"

// The dialog "dGotoBlockDBox" of "Brenix": a block's column and row, each
// within the grid's counts.
class AGotoBlockDialog : public ADialogBox {
public:
    AGotoBlockDialog(int32_t rows, int32_t columns);

    // Shows the ranges and block (1, 1).
    void ShowRanges();
    // False when either field does not read as a block of the grid.
    bool ReadBlock(int32_t* column, int32_t* row);
    int32_t CheckValues() override;

private:
    int32_t fRows;
    int32_t fColumns;
};
