// Text areas.
#include "TAREA.h"

#include "PlatformFailure.h"
#include "ResObject.h"
#include "TextAreaClass.h"
#include "WGT.h"
#include "WidgetFamily.h"

namespace {

// Reads and replaces the label of a text area. Both calls resolve the handle through this check,
// which names the caller, and a new label also invalidates the widget.
ResObject* Area(RES_Obj area, const char* call)
{
    return WidgetOfFamily<TextAreaClass>(area, call, "a text area");
}

} // namespace

std::string TAREA_GetLabel(RES_Obj area)
{
    return Area(area, "TAREA_GetLabel")->label;
}

void TAREA_SetLabel(RES_Obj area, const std::string& label)
{
    ResObject* live = Area(area, "TAREA_SetLabel");
    live->label = label;
    WGT_Inval(HandleOf(live), 1);
}
