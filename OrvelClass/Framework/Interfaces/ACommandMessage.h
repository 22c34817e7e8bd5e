#pragma once
// A posted request: a command number, a data word and the handler that
// performs it. Plain messages run through the handler's HandleCommandMessage;
// every undoable command (ACommand) replaces that dispatch.

#include <cstdint>

#include "AObject.h"

class AHandler;

class ACommandMessage : public AObject {
public:
    ACommandMessage() = default;
    ACommandMessage(int16_t number, intptr_t data, AHandler* handler);
    ~ACommandMessage() override = default;

    virtual void Set(int16_t number, intptr_t data, AHandler* handler);
    virtual AHandler* GetHandler();
    virtual void Dispatch();
    virtual bool AutoDelete();

    int16_t GetNumber() const { return number; }
    intptr_t GetData() const { return data; }
    // When set, the menus are marked for update after the message has run.
    void SetMenusRefresh(bool on) { menusRefresh = on ? 1 : 0; }
    bool NeedsMenusRefresh() const { return menusRefresh != 0; }

private:
    int16_t number = 0;
    int32_t menusRefresh = 0;
    intptr_t data = 0;
    AHandler* handler = nullptr;
};
