/*
 * Gives template items their default behaviour: an empty panel, no row in the outline, and insert
 * buttons chosen by the enclosing item. UpdateButtons climbs from parent to parent until an
 * override answers, or uses a fixed set at the top.
 */
#include "AExportItem.h"

#include "AExportDialog.h"
#include "AExportOutline.h"
#include "AListOutline.h"
#include "AOutline.h"
#include "AOutlineItem.h"

String AExportItem::AfterColon(const String& text)
{
    // Text without a colon comes back whole.
    int32_t colon = text.IndexOf(':');
    return colon < 0 ? text : text.Suffix(colon + 1);
}

void AExportItem::ShowPanel(AExportDialog& editor)
{
    editor.ShowOnlyPanel("EmptyItem*Panel");
}

void AExportItem::HidePanel(AExportDialog& editor)
{
    editor.HideWidget(String("EmptyItem*Panel"));
}

void AExportItem::InsertInOutline(AListOutline&, AOutlineItem* row)
{
    // The row is not inserted, so it is deleted here.
    A_DELETE(row);
}

void AExportItem::RemoveFromOutline(AListOutline&) {}

void AExportItem::UpdateButtons(AExportDialog& editor, int32_t row)
{
    AListOutline* outline = editor.GetOutline();
    int32_t parent = outline != nullptr ? outline->GetOutline()->GetParentIndex(row) : -1;
    AExportItem* enclosing = parent >= 0 ? AExportDialog::ItemOfRow(outline->GetItem(parent)) : nullptr;
    if (enclosing != nullptr)
        enclosing->UpdateButtons(editor, parent);
    else
        editor.EnableInsertButtons(1, 0, 0, 0, 0, 0);
}
