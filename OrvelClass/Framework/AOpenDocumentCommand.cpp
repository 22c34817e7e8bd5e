/*
 * Carries a file from creation to the application's OpenDocument and, for an open at start-up,
 * reports how it ended.
 */
#include "AOpenDocumentCommand.h"

#include "AApplication.h"
#include "AFile.h"
#include "ERR.h"

AOpenDocumentCommand::AOpenDocumentCommand(int16_t id, AFile* openFile) : file(openFile)
{
    Setup(id, AApplication::Current(), false, true, AApplication::Current());
}

AOpenDocumentCommand::~AOpenDocumentCommand()
{
    // Still set only if Do never ran, because Do clears it before handing the file over.
    if (file)
        A_DELETE(file);
}

void AOpenDocumentCommand::Do()
{
    AApplication* application = AApplication::Current();
    AFile* given = file;
    file = nullptr; // the application owns it from here, whatever happens
    ERR_FRAME(frame, "AOpenDocumentCommand") {
        application->OpenDocument(GetId(), given);
        if (startup)
            application->StartupOpenEnded(true);
    }
    // The start-up open is reported as ended on failure too, so the application is told either
    // way.
    ERR_ON_FAILURE(frame) {
        if (startup)
            application->StartupOpenEnded(false);
    }
}
