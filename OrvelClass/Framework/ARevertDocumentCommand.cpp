/*
 * Asks for confirmation, then has the document prepare for the revert before it reloads; a refusal
 * changes nothing.
 */
#include "ARevertDocumentCommand.h"

#include "ADocument.h"
#include "Alerts.h"

ARevertDocumentCommand::ARevertDocumentCommand(int16_t id, ADocument* doc) : document(doc)
{
    Setup(id, doc, false, false, doc);
}

void ARevertDocumentCommand::Do()
{
    if (!WarningAlert("Revert will destory the current context of the document"))
        return;
    document->PrepareRevert();
    document->Reload();
}
