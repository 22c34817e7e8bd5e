/*
 * Supplies the graphic grid's dialog for one block's values: Install registers Make with the grid,
 * and Make sets the layer before opening the dialog and prepares the icons after.
 */
#include "ABlockValuesDialog.h"

#include "ACellOverrideValues.h"
#include "AGraphicGrid.h"

ABlockValuesDialog::ABlockValuesDialog(const APoint& centre, ABlockId block)
    : AInfoDialog(nullptr, 0, String("Brenix"), String("dBlockInfoDBox"), centre, ACellOverrideValues::Item(block))
{}

void ABlockValuesDialog::Install()
{
    AGraphicGrid::SetInfoDialogMaker(Make);
}

AItemValuesDialog* ABlockValuesDialog::Make(AGraphicGrid& grid, ABlockId block, const APoint& centre)
{
    auto* dialog = A_NEW ABlockValuesDialog(centre, block);
    dialog->SetLayer(grid.GetCellValues().GetOwnerLayer());
    dialog->Open();
    dialog->PrepareIcons();
    return dialog;
}
