/*
 * Presents a toolkit slider as a widget whose value is the thumb position itself. Reads and writes
 * go straight to the toolkit object, so no copy can fall out of step.
 */
#include "ASlider.h"

#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "SLIDR.h"

namespace {

AOIWidget* MakeSlider(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW ASlider(owner, parent, object);
}

const AWidgetKind sliderKind{MakeSlider, 0};
AWidgetKindRegistrar sliderRegistrar("Slider", &sliderKind);

} // namespace

ASlider::ASlider(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
{
    CreateFromResource(owner, parent, object);
}

int32_t ASlider::GetValue()
{
    return SLIDR_GetThumbPos(GetToolkitObject());
}

void ASlider::SetValue(int32_t value)
{
    SLIDR_SetThumbPos(GetToolkitObject(), value);
}
