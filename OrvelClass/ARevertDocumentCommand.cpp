/*
 * Asks for confirmation and, only on OK, lets the document prepare before it reloads; other
 * answers leave it untouched.
 */
#include "ARevertDocumentCommand.h"

#include "ADocument.h"
#include "ALRTW.h"

ARevertDocumentCommand::ARevertDocumentCommand(int16_t id, ADocument* doc) : document(doc)
{
    Setup(id, doc, false, false, doc);
}

void ARevertDocumentCommand::Do()
{
    if (ALRTW_Process(ALRTW_DefWarningAlrtW(), "Revert will destory the current context of the document")
        != ALRTW_ANSWER_OK)
        return;
    document->PrepareRevert();
    document->Reload();
}
