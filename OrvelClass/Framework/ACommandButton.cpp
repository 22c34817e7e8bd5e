/*
 * Turns a button press into a tool run by name. The widget is built from its resource by the
 * factory registered as "CommandButton"; SetTarget and SetCommandName then supply what Press
 * needs.
 */
#include "ACommandButton.h"

#include "AOIPanel.h"
#include "AToolManager.h"
#include "AWidgetKind.h"

namespace {

AOIWidget* MakeCommandButton(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW ACommandButton(owner, parent, object);
}

const AWidgetKind commandButtonKind{MakeCommandButton, 0};
AWidgetKindRegistrar commandButtonRegistrar("CommandButton", &commandButtonKind);

} // namespace

ACommandButton::ACommandButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : AIButton(owner, parent, object, false)
{}

void ACommandButton::SetEnabled(int32_t on)
{
    // The same looks as every icon button.
    AIButton::SetEnabled(on);
}

void ACommandButton::Press(int32_t)
{
    // With a null target the press does nothing. The name is read at press time, so a new one
    // applies from the next press.
    if (target)
        target->RunImmediateTool(commandName);
}

void ACommandButton::SetTarget(AToolManager* newTarget)
{
    target = newTarget;
}

void ACommandButton::SetCommandName(const String& name)
{
    commandName = name;
}

String ACommandButton::GetCommandName()
{
    return commandName;
}
