/*
 * A button that clears itself when another button in its group is chosen. It and its parent become
 * each other's dependents, and Update reacts to the change that names the chosen widget.
 */
#include "ARadioIButton.h"

#include "AOIPanel.h"
#include "AWidgetKind.h"

namespace {

AOIWidget* MakeRadioButton(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return A_NEW ARadioIButton(owner, parent, object);
}

const AWidgetKind radioButtonKind{MakeRadioButton, 0};
AWidgetKindRegistrar radioButtonRegistrar("RadioIButton", &radioButtonKind);

constexpr int32_t kRadioAspect = 150;

} // namespace

ARadioIButton::ARadioIButton(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
    : AIButton(owner, parent, object, false)
{
    // The links go with either object (the root object forgets them).
    if (parent) {
        AddDependent(parent);
        parent->AddDependent(this);
    }
}

void ARadioIButton::Update(int32_t aspect, AObject*, intptr_t value)
{
    // The sender's address is compared as an AOIWidget pointer, since that is what
    // APalette::WidgetEvent passes and another base of this object could have a different address.
    // The chosen button thus skips the clearing and keeps its state.
    if (aspect != kRadioAspect || value == 0 || value == reinterpret_cast<intptr_t>(static_cast<AOIWidget*>(this)))
        return;
    SetSelected(0);
}
