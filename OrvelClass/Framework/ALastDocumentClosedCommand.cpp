/*
 * Quits the running application when carried out, and does nothing if there is none by then.
 */
#include "ALastDocumentClosedCommand.h"

#include "AApplication.h"

ALastDocumentClosedCommand::ALastDocumentClosedCommand()
{
    Setup(0, AApplication::Current(), false, true, AApplication::Current());
}

void ALastDocumentClosedCommand::Do()
{
    if (AApplication* application = AApplication::Current())
        application->Quit();
}
