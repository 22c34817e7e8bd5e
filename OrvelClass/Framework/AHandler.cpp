/*
 * Supplies the default command handling: a message is executed and then reported to the
 * application as finished. The Offer methods lead on to DoCommand and UpdateMenus, which gives
 * derived classes a place to refuse.
 */
#include "AHandler.h"

#include "AApplication.h"
#include "ACommandMessage.h"

void AHandler::HandleCommandMessage(int16_t number, intptr_t data, ACommandMessage* message)
{
    ExecuteCommandMessage(number, data, message);
    if (AApplication* application = AApplication::Current())
        application->CommandFinished(message);
}

void AHandler::ExecuteCommandMessage(int16_t, intptr_t, ACommandMessage*) {}

void AHandler::PostCommand(ACommandMessage* message)
{
    // With no application, a message without AutoDelete is left to the caller.
    if (AApplication* application = AApplication::Current()) {
        application->PostCommand(message);
    } else if (message && message->AutoDelete()) {
        // Nobody could ever run it.
        A_DELETE(message);
    }
}

void AHandler::DoCommand(int16_t) {}

void AHandler::OfferCommand(int16_t number)
{
    DoCommand(number);
}

void AHandler::UpdateMenus() {}

void AHandler::OfferMenuUpdate()
{
    UpdateMenus();
}
