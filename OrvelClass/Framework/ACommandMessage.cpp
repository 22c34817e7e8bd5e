/*
 * Carries a command number and its data to a handler. Dispatch hands the whole message over or,
 * when no handler is set, tells the current application that the command is finished; without
 * either, nothing happens.
 */
#include "ACommandMessage.h"

#include "AApplication.h"
#include "AHandler.h"

ACommandMessage::ACommandMessage(int16_t number, intptr_t data, AHandler* handler)
    : number(number), data(data), handler(handler)
{}

void ACommandMessage::Set(int16_t n, intptr_t d, AHandler* h)
{
    number = n;
    data = d;
    handler = h;
}

AHandler* ACommandMessage::GetHandler()
{
    return handler;
}

void ACommandMessage::Dispatch()
{
    if (AHandler* h = GetHandler())
        h->HandleCommandMessage(number, data, this);
    else if (AApplication* application = AApplication::Current())
        application->CommandFinished(this); // nobody runs it; it must not stay behind
}

bool ACommandMessage::AutoDelete()
{
    return true;
}
