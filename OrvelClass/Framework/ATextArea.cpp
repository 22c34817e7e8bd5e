/*
 * Wraps a toolkit text area that shows a label and takes no part in pointer entry and exit. The
 * label is read from the toolkit each time, except for the original one, which is kept from the
 * first request on.
 */
#include "ATextArea.h"

#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "NotifyCodes.h"
#include "TAREA.h"

namespace {

AOIWidget* MakeArea(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW ATextArea(owner, parent, object);
}

const AWidgetKind areaKind{MakeArea, 0};
AWidgetKindRegistrar areaRegistrar("TArea", &areaKind);

} // namespace

ATextArea::ATextArea(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
{
    CreateFromResource(owner, parent, object);
}

void ATextArea::HandleEvent(int32_t code)
{
    // These two codes do not even reach the base class.
    if (code == NFY_POINTER_ENTERED || code == NFY_POINTER_LEFT)
        return;
    AOIWidget::HandleEvent(code);
}

void ATextArea::SetLabel(const String& label)
{
    RES_Obj area = GetToolkitObject();
    // An unchanged label is not set again, unless flag bit 2 of the object asks for it.
    if (label != GetLabel() || (RES_GetFlags(area) & 2))
        TAREA_SetLabel(area, label.CStr());
}

String ATextArea::GetLabel()
{
    return String(TAREA_GetLabel(GetToolkitObject()).c_str());
}

String ATextArea::GetOriginalLabel()
{
    if (!originalKept) {
        originalLabel = GetLabel();
        originalKept = true;
    }
    return originalLabel;
}
