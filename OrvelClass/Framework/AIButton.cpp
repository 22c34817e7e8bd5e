/*
 * Wraps a toolkit icon button as a widget, in a normal and a plain form that are registered under
 * separate kind names. Toolkit events enter through HandleEvent, which turns a press into Pressing
 * and an activation into Press, and both dispatch a widget event. Only the normal form changes its
 * pen with its value or selection. The colours are shared by all buttons, so LoadSharedResources
 * has to run before SetEnabled needs them.
 */
#include "AIButton.h"

#include "AColorHandle.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"
#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "EVENT.h"
#include "IBUT.h"
#include "PEN.h"
#include "WGT.h"

namespace {

AOIWidget* MakeButton(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW AIButton(owner, parent, object, false);
}

AOIWidget* MakePlainButton(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW AIButton(owner, parent, object, true);
}

const AWidgetKind buttonKind{MakeButton, 0};
AWidgetKindRegistrar buttonRegistrar("IButton", &buttonKind);
const AWidgetKind plainButtonKind{MakePlainButton, 0};
AWidgetKindRegistrar plainButtonRegistrar("IPlainButton", &plainButtonKind);

AStaticHandle<AColorHandle> gEnabledFg;
AStaticHandle<AColorHandle> gEnabledBg;
AStaticHandle<AColorHandle> gDimmedFg;
AStaticHandle<AColorHandle> gDimmedBg;
AStaticHandle<APatternHandle> gGrayOut;

AStartupRegistrar gLoadIconColours(AIButton::LoadSharedResources);

constexpr int32_t kSelectedPen = 13;
constexpr int32_t kUnselectedPen = 12;

} // namespace

void AIButton::LoadSharedResources()
{
    LoadStaticHandle(gEnabledFg, "DialogMod", "cEnabledIconFg");
    LoadStaticHandle(gEnabledBg, "DialogMod", "cEnabledIconBg");
    LoadStaticHandle(gDimmedFg, "DialogMod", "cDimmedIconFg");
    LoadStaticHandle(gDimmedBg, "DialogMod", "cDimmedIconBg");
    LoadStaticHandle(gGrayOut, "Tool", "GrayOutPattern");
}

RES_Obj AIButton::EnabledForeground()
{
    return gEnabledFg.Object();
}

RES_Obj AIButton::EnabledBackground()
{
    return gEnabledBg.Object();
}

AIButton::AIButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object, bool plain) : plain(plain)
{
    CreateFromResource(owner, parent, object);
}

void AIButton::HandleEvent(int32_t code)
{
    switch (code) {
    case NFY_PRESS:
        Pressing(code);
        AOIWidget::HandleEvent(code);
        // Kept after the press, so code run by the later activation can ask WasDoubleClick. Only
        // button 1 counts. Pressing, called above, still sees the value left by the press before.
        doubleClick = EVENT_IsDouble() && EVENT_GetButton() == 1;
        break;
    case NFY_ACTIVATED:
        // If HandlesPressEvent answers false, the base class does not see the activation, but
        // Press runs all the same.
        if (HandlesPressEvent())
            AOIWidget::HandleEvent(code);
        Press(code);
        break;
    default:
        AOIWidget::HandleEvent(code);
        break;
    }
}

void AIButton::SetPenNumber(int32_t number)
{
    APenHandle pen(PEN_LoadById(number));
    WGT_SetPen(GetToolkitObject(), pen.GetPen());
}

void AIButton::SetSelected(int32_t on)
{
    if (on)
        IBUT_Select(GetToolkitObject());
    else
        IBUT_Unselect(GetToolkitObject());
    if (!plain)
        SetPenNumber(on ? kSelectedPen : kUnselectedPen);
}

void AIButton::SetEnabled(int32_t on)
{
    RES_Obj button = GetToolkitObject();
    if (on) {
        SetColors(AColorHandle(gEnabledFg.Object()), AColorHandle(gEnabledBg.Object()));
        WGT_Enable(button);
    } else {
        SetColors(AColorHandle(gDimmedFg.Object()), AColorHandle(gDimmedBg.Object()));
        // Unselected as well as disabled, so that a dimmed button does not stay in its selected
        // state.
        IBUT_Unselect(button);
        WGT_Disable(button);
    }
}

int32_t AIButton::GetValue()
{
    return IBUT_GetValue(GetToolkitObject());
}

void AIButton::SetValue(int32_t value)
{
    IBUT_SetValue(GetToolkitObject(), value);
    // Only the low 16 bits choose the pen: 0x10000 gives the unselected pen and 0x10001 the
    // selected one, though the toolkit gets the whole value.
    if (!plain)
        SetPenNumber((value & 0xFFFF) != 0 ? kSelectedPen : kUnselectedPen);
}

int32_t AIButton::GetIconCount()
{
    return static_cast<int32_t>(IBUT_GetIcons(GetToolkitObject()).size());
}

bool AIButton::HandlesPressEvent()
{
    return true;
}

void AIButton::Pressing(int32_t code)
{
    DispatchWidgetEvent(GetName(), this, code, 0);
}

void AIButton::Press(int32_t code)
{
    Changed(5000, 0);
    // The last argument tells the two stages apart: 1 for the activation, 0 for the press.
    DispatchWidgetEvent(GetName(), this, code, 1);
}

bool AIButton::WasDoubleClick()
{
    return doubleClick;
}

// Finds the parent widget that belongs together with this button, judged by a shared name prefix
// ending in '*'. For "Tool*Icon" under "Tool*Frame" the common part is "Tool*", so the parent is
// returned. With no common prefix, or a parent that is not a widget, the answer is null. Show and
// Hide then act on the parent instead of on the button alone.
AOIWidget* AIButton::SharedNameParent()
{
    auto* parent = dynamic_cast<AOIWidget*>(GetParent());
    if (!parent)
        return nullptr;
    String own = GetName();
    String parentName = parent->GetName();
    int32_t common = own.CommonPrefixLength(parentName);
    if (common == 0 || own.CharAt(common - 1) != '*')
        return nullptr;
    return parent;
}

void AIButton::Show()
{
    if (AOIWidget* parent = SharedNameParent())
        parent->Show();
    else
        AOIWidget::Show();
}

void AIButton::Hide()
{
    if (AOIWidget* parent = SharedNameParent())
        parent->Hide();
    else
        AOIWidget::Hide();
}
