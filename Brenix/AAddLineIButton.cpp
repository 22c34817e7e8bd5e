/*
 * A radio button that picks its pen from its value, 15 when set and 14 when zero, and registers
 * its factory by name during static initialisation.
 */
#include "AAddLineIButton.h"

#include "AOIPanel.h"
#include "AWidgetKind.h"

namespace {

const AWidgetKind kAddLineKind{AAddLineIButton::Make, 0};
AWidgetKindRegistrar gAddLineRegistrar("AddLineIButton", &kAddLineKind);

constexpr int32_t kValuePen = 15;
constexpr int32_t kNoValuePen = 14;

} // namespace

AAddLineIButton::AAddLineIButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : ARadioIButton(owner, parent, object)
{}

AOIWidget* AAddLineIButton::Make(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW AAddLineIButton(owner, parent, object);
}

void AAddLineIButton::Press(int32_t code)
{
    // The pen follows the value held before the base class handles the press.
    SetPenNumber(GetValue() != 0 ? kValuePen : kNoValuePen);
    ARadioIButton::Press(code);
}
