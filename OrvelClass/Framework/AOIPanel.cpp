/*
 * Wraps a toolkit panel and then gives its children wrappers of their own, choosing each wrapper's
 * kind from the child's resource name. A child that is itself a panel comes back through
 * MakePanel, so a whole tree is wrapped by recursion.
 */
#include "AOIPanel.h"

#include "AWidgetKind.h"

namespace {

AOIWidget* MakePanel(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    AOIPanel* panel = A_NEW AOIPanel();
    panel->CreateWithChildren(owner, parent, object);
    return panel;
}

const AWidgetKind panelKind{MakePanel, 0};
AWidgetKindRegistrar panelRegistrar("Panel", &panelKind);

} // namespace

void AOIPanel::CreateWithChildren(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object)
{
    // The panel must be attached first, because its children are created with this panel as parent
    // and look up their window through it.
    CreateFromResource(owner, parent, object);
    WrapChildren();
}

void AOIPanel::WrapChildren()
{
    RES_Obj object = GetToolkitObject();
    for (int32_t i = 0; i < RES_GetNumChildren(object); ++i) {
        RES_Obj child = RES_GetNthChild(object, i);
        String name = RES_GetName(child);
        int32_t star = name.IndexOf('*');
        if (star < 0)
            continue;
        // The part after the star picks the factory: "Progress1*Wgt" has its star at 9, so the
        // suffix from 10 is "Wgt", which MakeWidget is registered for. Names without a star or
        // with an unregistered kind get no wrapper.
        const AWidgetKind* kind = AWidgetKind::Find(name.Suffix(star + 1));
        if (kind && kind->factory)
            kind->factory(GetOwner(), this, child, kind->extra);
    }
}

AOIWidget* AOIPanel::GetChildWrapper(int32_t index)
{
    // AttachNotify put the wrapper's address in the child's client data, and this reads it back.
    RES_Obj child = RES_GetNthChild(GetToolkitObject(), index);
    return child ? reinterpret_cast<AOIWidget*>(RES_GetClientData(child)) : nullptr;
}
