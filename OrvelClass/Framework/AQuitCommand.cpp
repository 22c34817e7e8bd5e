/*
 * Do tells the current application to quit, and does nothing without one.
 */
#include "AQuitCommand.h"

#include "AApplication.h"

AQuitCommand::AQuitCommand(int16_t id)
{
    Setup(id, AApplication::Current(), false, true, AApplication::Current());
}

void AQuitCommand::Do()
{
    if (AApplication* application = AApplication::Current())
        application->Quit();
}
