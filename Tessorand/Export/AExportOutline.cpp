/*
 * Connects the export dialog's outline to its items. CellSelected lets the base class handle the
 * selection, then has the chosen item show its panel and set the insert buttons.
 */
#include "AExportOutline.h"

#include "AExportDialog.h"
#include "AOIPanel.h"
#include "AExportItem.h"
#include "AOutline.h"
#include "AWidgetKind.h"
#include "LBOX.h"

namespace {

AOIWidget* MakeExportOutline(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW AExportOutline(owner, parent, object);
}

const AWidgetKind exportOutlineKind{MakeExportOutline, 0};
// Registered while static objects are built, before main runs, under the name "ExportOutline".
AWidgetKindRegistrar exportOutlineRegistrar("ExportOutline", &exportOutlineKind);

} // namespace

AExportOutline::AExportOutline(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : AListOutline(owner, parent, object)
{}

AExportDialog* AExportOutline::Editor()
{
    return dynamic_cast<AExportDialog*>(GetWindow());
}

void AExportOutline::CellSelected(int32_t cell, int32_t code)
{
    const int32_t index = LBOX_CellRow(cell) - 1;
    // Compared before the base call, which may change the current index. ShowPanel refills the
    // fields, so a click on the same row skips it.
    const bool moved = index != GetCurrentIndex();
    AListOutline::CellSelected(cell, code);
    AExportDialog* editor = Editor();
    AExportItem* item = AExportDialog::ItemOfRow(GetItem(index));
    if (editor == nullptr || item == nullptr)
        return;
    if (moved)
        item->ShowPanel(*editor);
    item->UpdateButtons(*editor, index);
}
