/*
 * Ends a file block: running it closes the output, then pops the block's loop.
 */
#include "AExportEndFileItem.h"
#include "AExportDialog.h"

#include "AExportTemplate.h"

void AExportEndFileItem::Execute(AExportTemplate& run)
{
    run.CloseOutput();
    run.PopLoop();
}

void AExportEndFileItem::UpdateButtons(AExportDialog& editor, int32_t)
{
    editor.EnableInsertButtons(1, 1, 0, 1, 0, 0);
}
