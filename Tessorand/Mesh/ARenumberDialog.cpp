/*
 * Sets up the renumbering dialog and makes its three buttons act as independent switches, each
 * click reversing the selected state.
 */
#include "ARenumberDialog.h"

#include "ATButton.h"

ARenumberDialog::ARenumberDialog() : ADialogBox(nullptr, 0, String("Mesh"), String("dRenumberDBox"))
{
    for (const char* name : {"RenumElems*TButton", "RenumNodes*TButton", "Optimize*TButton"})
        BindWidgetToSelf(String(name), &ARenumberDialog::ToggleSwitch, 1);
}

int32_t ARenumberDialog::ToggleSwitch(AOIWidget* sender, intptr_t)
{
    // A sender that is not a button is ignored, yet the click still counts as handled.
    if (auto* button = dynamic_cast<ATButton*>(sender))
        button->SetSelected(!button->IsSelected());
    return 1;
}
