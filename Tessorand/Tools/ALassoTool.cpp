/*
 * Starts a lasso selection when the user drags on the layer the tool is attached to, while single
 * and double clicks return 0 and do nothing. One cursor, loaded through the start-up registrar, is
 * shared by the tool objects and handed to the layer in OnAdjustCursor.
 */
#include "ALassoTool.h"

#include "ACursorHandle.h"
#include "ALassoSelectTracker.h"
#include "ALayer.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"

namespace {

AStaticHandle<ACursorHandle> gLassoCursor;
AStartupRegistrar gLoadLassoCursor(ALassoTool::LoadCursor);

} // namespace

void ALassoTool::LoadCursor()
{
    LoadStaticHandle(gLassoCursor, "TessorandMod", "crLasso");
}

ALassoTool::ALassoTool(AToolManager* manager, AToolRecord* record) : AArrowTool(manager, record) {}

ATool* ALassoTool::Create(AToolManager* manager, AToolRecord* record)
{
    return A_NEW ALassoTool(manager, record);
}

int32_t ALassoTool::IsEnabled()
{
    ALayer* layer = AttachedLayer();
    return layer && layer->GetPartCount() > 0 ? 1 : 0;
}

void ALassoTool::OnAdjustCursor(const AScreenPoint&)
{
    if (ALayer* layer = AttachedLayer())
        layer->SetCursor(ACursorHandle(gLassoCursor.Object()));
}

int32_t ALassoTool::OnClick(const AScreenPoint&)
{
    return 0;
}

int32_t ALassoTool::OnDoubleClick(const AScreenPoint&)
{
    return 0;
}

int32_t ALassoTool::OnDrag(const AScreenPoint& point)
{
    ALayer* layer = AttachedLayer();
    if (!layer)
        return 0;
    Hit hit = FindAt(layer, point, kLassoMode);
    // The tracker gets the shift state and the hit as they are when the drag starts.
    layer->PostCommand(A_NEW ALassoSelectTracker(layer, point, IsShiftDown(), hit.handler, hit.code));
    return 1;
}
