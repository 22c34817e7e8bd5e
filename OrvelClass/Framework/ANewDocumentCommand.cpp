/*
 * Do hands the command's id to the current application's NewDocument, and does nothing when there
 * is no application.
 */
#include "ANewDocumentCommand.h"

#include "AApplication.h"

ANewDocumentCommand::ANewDocumentCommand(int16_t id)
{
    Setup(id, AApplication::Current(), false, true, AApplication::Current());
}

void ANewDocumentCommand::Do()
{
    if (AApplication* application = AApplication::Current())
        application->NewDocument(GetId());
}
