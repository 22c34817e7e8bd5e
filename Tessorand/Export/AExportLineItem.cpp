/*
 * Sets which insert buttons are enabled for a line item.
 */
#include "AExportLineItem.h"

#include "AExportDialog.h"

void AExportLineItem::UpdateButtons(AExportDialog& editor, int32_t)
{
    editor.EnableInsertButtons(0, 1, 0, 1, 1, 0);
}
