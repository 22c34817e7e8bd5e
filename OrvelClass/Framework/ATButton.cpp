/*
 * Wraps a toolkit text button, whose label and selected state stay in the toolkit object. An
 * activation passes through the base handler first and is then dispatched under the widget's name.
 * Only the original label is copied here, on first request.
 */
#include "ATButton.h"

#include "AColorHandle.h"
#include "AOIPanel.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"
#include "AWidgetKind.h"
#include "NotifyCodes.h"
#include "TBUT.h"
#include "WGT.h"

namespace {

AOIWidget* MakeButton(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW ATButton(owner, parent, object);
}

const AWidgetKind buttonKind{MakeButton, 0};
AWidgetKindRegistrar buttonRegistrar("TButton", &buttonKind);

AStaticHandle<AColorHandle> gDimGray;

// Only the function is registered during static initialisation; the colour itself is loaded in the
// later start-up run.
AStartupRegistrar gLoadTextButtonColour(ATButton::LoadSharedResources);

} // namespace

void ATButton::LoadSharedResources()
{
    LoadStaticHandle(gDimGray, "Color", "DimGray");
}

ATButton::ATButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
{
    CreateFromResource(owner, parent, object);
}

void ATButton::HandleEvent(int32_t code)
{
    AOIWidget::HandleEvent(code);
    if (code == NFY_ACTIVATED)
        Press(code);
}

void ATButton::SetSelected(bool selected)
{
    if (selected)
        TBUT_Select(GetToolkitObject());
    else
        TBUT_Unselect(GetToolkitObject());
}

bool ATButton::IsSelected()
{
    return TBUT_IsSelected(GetToolkitObject());
}

void ATButton::SetLabel(const String& label)
{
    TBUT_SetLabel(GetToolkitObject(), label.CStr());
}

String ATButton::GetLabel()
{
    return String(TBUT_GetLabel(GetToolkitObject()).c_str());
}

void ATButton::SetEnabled(bool enabled)
{
    WGT_SetEnabled(GetToolkitObject(), enabled);
}

String ATButton::GetOriginalLabel()
{
    // The first call decides what counts as original, so it must come before a SetLabel that
    // changes the text. The flag lets an empty label be remembered too.
    if (!originalKept) {
        originalLabel = GetLabel();
        originalKept = true;
    }
    return originalLabel;
}

void ATButton::Press(int32_t event)
{
    DispatchWidgetEvent(GetName(), this, event, 1);
}
