#pragma once

#include <cstdint>

#include "ABlockId.h"
#include "ADialogBox.h"
#include "AItemValuesDialog.h"

class AGraphicGrid;

// The dialog "dBlockInfoDBox" of "Brenix": a block's place, size, activity and
// icon. This plain dialog passes the value rows of the block's parameters
// through unchanged; the grid's information dialog maker lists them.
class ABlockInfoDialog : public ADialogBox, public AItemValuesDialog {
public:
    ABlockInfoDialog();

    // The fields of any block information dialog.
    static void ShowBlock(ADialogBox& dialog, AGraphicGrid& grid, ABlockId block);
    // The icon chosen (0 for none), or -1 when the icon box shows nothing.
    static int32_t ChosenIcon(ADialogBox& dialog);

    void ShowValueRows(AValueRowList& rows) override;
    void TakeValueRows(AValueRowList& rows) override;
    int32_t RunModal() override;

    // The icon box's entry for no icon.
    static constexpr int16_t kNoIconEntry = 11;
};
