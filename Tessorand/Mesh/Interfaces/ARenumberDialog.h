#pragma once
// The renumber command's dialog, "dRenumberDBox": its three switches are plain
// text buttons, which keep no state, so a press turns one on or off here.

#include <cstdint>

#include "ADialogBox.h"

class AOIWidget;

class ARenumberDialog : public ADialogBox {
public:
    ARenumberDialog();

private:
    int32_t ToggleSwitch(AOIWidget* sender, intptr_t value);
};
