// Widgets made in code join a panel.
#include "PANEL.h"

#include "PlatformFailure.h"
#include "ResObject.h"
#include "WidgetInput.h"

#include <memory>

void PANEL_AddWgt(RES_Obj panel, RES_Obj widget)
{
    ResObject* holder = WGT_Checked(panel, "PANEL_AddWgt");
    ResObject* live = WGT_Checked(widget, "PANEL_AddWgt");
    if (live->kind != ResKind::Widget || live->parent)
        PLATFORM_Fail("PANEL_AddWgt: the widget has a parent already or is a window");
    for (ResObject* o = holder; o; o = o->parent)
        if (o == live)
            PLATFORM_Fail("PANEL_AddWgt: a widget cannot hold itself");
    // A top-level object belongs to the live set; the panel takes it over.
    holder->AddChild(std::unique_ptr<ResObject>(live));
    WGT_InvalInParent(live);
}
