#pragma once
// Base of everything that takes part in command handling: the application,
// documents, interface objects, windows and files. The defaults forward to
// the current application, so any handler can post a command.

#include <cstdint>

#include "AObject.h"

class ACommandMessage;

class AHandler : public AObject {
public:
    AHandler() = default;
    ~AHandler() override = default;

    // Runs a plain message, then lets the application finish it (and delete
    // it when it is auto-delete).
    virtual void HandleCommandMessage(int16_t number, intptr_t data, ACommandMessage* message);
    virtual void ExecuteCommandMessage(int16_t number, intptr_t data, ACommandMessage* message);
    virtual void PostCommand(ACommandMessage* message);
    virtual void DoCommand(int16_t number);
    virtual void OfferCommand(int16_t number);
    virtual void UpdateMenus();
    virtual void OfferMenuUpdate();
};
