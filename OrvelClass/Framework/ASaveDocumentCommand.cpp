/*
 * Doing the command hands the document's Save the number this command carries.
 */
#include "ASaveDocumentCommand.h"

#include "ADocument.h"

ASaveDocumentCommand::ASaveDocumentCommand(int16_t id, ADocument* doc) : document(doc)
{
    Setup(id, doc, false, false, doc);
}

void ASaveDocumentCommand::Do()
{
    document->Save(GetId());
}
