/*
 * Fills a dialog with a block's position, area, activity and icon, and reads the chosen icon back.
 * ShowBlock and ChosenIcon must keep the same mapping between icon numbers and list entries, as
 * one undoes the other's shift.
 */
#include "ABlockInfoDialog.h"

#include "AGraphicGrid.h"

ABlockInfoDialog::ABlockInfoDialog() : ADialogBox(nullptr, 0, String("Brenix"), String("dBlockInfoDBox")) {}

void ABlockInfoDialog::ShowBlock(ADialogBox& dialog, AGraphicGrid& grid, ABlockId block)
{
    // The column comes first.
    dialog.SetTextArea(String("Title"), String("Information about block ") + IntToString(block.Column()) +
                                            String(", ") + IntToString(block.Row()) + String(":"));
    const ARect rect = grid.GetBlockRect(block);
    const APoint centre = grid.GetBlockCenter(block);
    const struct {
        const char* name;
        double value;
    } areas[] = {{"TopPos", rect.GetY()},
                 {"LeftPos", rect.GetX()},
                 {"BottomPos", rect.GetMaxY()},
                 {"RightPos", rect.GetMaxX()},
                 {"CenterX", centre.x},
                 {"CenterY", centre.y},
                 {"Area", rect.GetWidth() * rect.GetHeight()}};
    for (const auto& area : areas) {
        dialog.SetTextAreaReal(String(area.name), area.value);
    }
    dialog.SetTextArea(String("Inactive"), String(grid.IsBlockActive(block) ? "Active" : "Inactive"));
    const int32_t icon = grid.GetBlockIcon(block);
    // Entries count from 0 and icons from 1, with 0 for no icon: icon 3 selects entry 2, and
    // ChosenIcon turns entry 2 back into 3.
    dialog.SelectComboIndex(String("Icons"), int16_t(icon == 0 ? kNoIconEntry : icon - 1));
}

int32_t ABlockInfoDialog::ChosenIcon(ADialogBox& dialog)
{
    String label;
    dialog.GetComboLabel(&label, String("Icons"));
    if (label.IsEmpty()) {
        // An empty label yields -1, distinct from 0, which is the choice of no icon.
        return -1;
    }
    const int32_t entry = dialog.GetComboIndex(String("Icons"));
    return entry == kNoIconEntry ? 0 : entry + 1;
}

void ABlockInfoDialog::ShowValueRows(AValueRowList&) {}

void ABlockInfoDialog::TakeValueRows(AValueRowList&) {}

int32_t ABlockInfoDialog::RunModal()
{
    return ADialogBox::RunModal();
}
