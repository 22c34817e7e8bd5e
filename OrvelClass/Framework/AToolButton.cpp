/*
 * A button that stands for a tool and leaves the choice to its manager. A press only names the
 * tool button to the manager, which sets the values of the buttons concerned; each change of value
 * then renews the look. The target is borrowed and may be null.
 */
#include "AToolButton.h"

#include "AColorHandle.h"
#include "AOIPanel.h"
#include "AToolManager.h"
#include "AWidgetKind.h"

namespace {

AOIWidget* MakeToolButton(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW AToolButton(owner, parent, object);
}

const AWidgetKind toolButtonKind{MakeToolButton, 0};
AWidgetKindRegistrar toolButtonRegistrar("ToolButton", &toolButtonKind);

} // namespace

AToolButton::AToolButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : AIButton(owner, parent, object, false)
{}

void AToolButton::SetSelected(int32_t on)
{
    AIButton::SetSelected(on);
    UpdateLook();
}

void AToolButton::SetEnabled(int32_t on)
{
    AIButton::SetEnabled(on);
    // Disabling keeps the look AIButton gives; enabling has to bring back the colours for the
    // current value.
    if (on)
        UpdateLook();
}

void AToolButton::SetValue(int32_t value)
{
    AIButton::SetValue(value);
    UpdateLook();
}

bool AToolButton::HandlesPressEvent()
{
    return false;
}

void AToolButton::Press(int32_t)
{
    if (target)
        target->SelectButton(toolName);
    // Needed even without a target, when no SetValue call has renewed the look.
    UpdateLook();
}

void AToolButton::SetTarget(AToolManager* newTarget)
{
    target = newTarget;
}

void AToolButton::SetToolName(const String& name)
{
    toolName = name;
}

String AToolButton::GetToolName()
{
    return toolName;
}

void AToolButton::UpdateLook()
{
    AColorHandle foreground(EnabledForeground());
    AColorHandle background(EnabledBackground());
    // Any value other than zero shows as pressed, with foreground and background exchanged.
    if (GetValue() == 0) {
        SetPenNumber(12);
        SetColors(foreground, background);
    } else {
        SetPenNumber(13);
        SetColors(background, foreground);
    }
}
