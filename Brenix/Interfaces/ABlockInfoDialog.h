#pragma once

#include <cstdint>

#include "ABlockId.h"
#include "ADialogBox.h"
#include "AItemValuesDialog.h"

class AGraphicGrid;

// The dialog "dBlockInfoDBox" of "Brenix": a block's place, size, activity and
// icon. The value rows of its parameters pass through unchanged until the
// object information dialog's parameter list shows them.
class ABlockInfoDialog : public ADialogBox, public AItemValuesDialog {
public:
    ABlockInfoDialog();

    void ShowBlock(AGraphicGrid& grid, ABlockId block);
    // The icon chosen (0 for none), or -1 when the icon box shows nothing.
    int32_t ChosenIcon();

    void ShowValueRows(AValueRowList& rows) override;
    void TakeValueRows(AValueRowList& rows) override;
    int32_t RunModal() override;

    // The icon box's entry for no icon.
    static constexpr int16_t kNoIconEntry = 11;
};
