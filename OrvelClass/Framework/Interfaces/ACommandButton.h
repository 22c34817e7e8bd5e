#pragma once
// The widget of kind "CommandButton": an icon button that runs an immediate
// tool of its document's tool manager.

#include <cstdint>

#include "AIButton.h"
#include "String.h"

class AToolManager;

class ACommandButton : public AIButton {
public:
    ACommandButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object);

    void SetEnabled(int32_t on) override;
    void Press(int32_t code) override;

    virtual void SetTarget(AToolManager* target);
    virtual void SetCommandName(const String& name);
    virtual String GetCommandName();

private:
    AToolManager* target = nullptr;
    String commandName;
};
