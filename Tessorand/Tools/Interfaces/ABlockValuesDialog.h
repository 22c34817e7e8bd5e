#pragma once
// The block information dialog ("dBlockInfoDBox" of "Brenix") with the list of
// the block's parameter values; the grid fills and runs it.
#include "ABlockId.h"
#include "AInfoDialog.h"

class AGraphicGrid;

class ABlockValuesDialog : public AInfoDialog {
public:
    ABlockValuesDialog(const APoint& centre, ABlockId block);

    // The maker the grids call: the dialog opened, its icon entries prepared.
    static AItemValuesDialog* Make(AGraphicGrid& grid, ABlockId block, const APoint& centre);
    // Makes Make the grids' information dialog maker.
    static void Install();
};
