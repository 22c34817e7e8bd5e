// Printing a widget's contents: the widget and its children draw onto a page
// while the job is open; scroll areas lay out and print their contents part.
#include "PRINT.h"

#include "Backend.h"
#include "PlatformFailure.h"
#include "PrintJob.h"
#include "ResClass.h"
#include "ResObject.h"
#include "SAREA.h"
#include "ScrollAreaClass.h"
#include "SystemDriver.h"
#include "WGT.h"
#include "WidgetInput.h"

namespace {

// Draws the descendants depth first, each widget before its own children; a hidden widget is
// skipped with its whole subtree. The object passed in is not drawn, so the caller draws it
// beforehand.
void DrawTree(ResObject* object)
{
    for (size_t i = 0; i < object->children.size(); ++i) {
        ResObject* child = object->children[i].get();
        if (child->kind != ResKind::Widget || (child->flags & RES_FLAG_HIDDEN))
            continue;
        // The handle is saved before drawing because the child pointer may no longer be usable
        // afterwards.
        const RES_Obj childHandle = child->handle;
        ResClass::Of(child->className).Redraw(child);
        // Drawing can run notify code that frees the child or changes the list, so descend only if
        // the handle is live and the same slot still holds this child.
        if (ResObject::IsLive(childHandle) && i < object->children.size() && object->children[i].get() == child)
            DrawTree(child);
    }
}

} // namespace

bool PRINT_Dialog()
{
    return Backend::System().RunPrintDialog();
}

bool PRINT_DocDialog(int32_t)
{
    return Backend::System().RunPrintDialog();
}

bool PRINT_IsPrinting()
{
    return PrintJob::Current() != nullptr;
}

bool PRINT_WgtContents(RES_Obj widget)
{
    ResObject* live = WGT_Checked(widget, "PRINT_WgtContents");
    if (PrintJob::Current())
        PLATFORM_Fail("PRINT_WgtContents: a page is being printed already");
    if (!PRINT_Dialog())
        return false;
    PrintJob job;
    job.widget = live;
    job.width = live->box.w;
    job.height = live->box.h;
    PrintJob::Current() = &job;
    // Clears the current job on every way out, exceptions included, so that no pointer to the
    // local job outlives this call.
    struct Close {
        ~Close() { PrintJob::Current() = nullptr; }
    } close;
    if (dynamic_cast<const ScrollAreaClass*>(&ResClass::Of(live->className))) {
        // The notification comes before the query so that the area can set its total size first;
        // its handler may also destroy the area.
        RES_Notify(widget, NFY_SAREA_PRINT_LAYOUT);
        if (!ResObject::IsLive(widget))
            return false;
        SAREA_Info info;
        SAREA_QueryInfo(widget, &info);
        // A total that is not positive falls back to the box, and the result is capped to fit 16
        // bits: a total of 40000 gives 32767.
        job.width = static_cast<int16_t>(std::min<int32_t>(info.totalW > 0 ? info.totalW : live->box.w, 32767));
        job.height = static_cast<int16_t>(std::min<int32_t>(info.totalH > 0 ? info.totalH : live->box.h, 32767));
        ScrollAreaClass::PrintPart(live, SAREA_PART_CONTENTS);
    } else {
        ResClass::Of(live->className).Redraw(live);
        if (ResObject::IsLive(widget))
            DrawTree(live);
    }
    // The calls are taken out and the job closed before the back end prints, so PRINT_IsPrinting
    // is already false during PrintPage.
    std::vector<DrawCall> calls = std::move(job.calls);
    int16_t width = job.width, height = job.height;
    PrintJob::Current() = nullptr;
    return Backend::System().PrintPage(width, height, calls);
}
