/*
 * Turns clicks, double clicks and drags on a layer into selection changes, part information and
 * posted commands. Each event fetches the attached layer, hit-tests the point with FindAt in the
 * mode for that gesture, and passes the part and code found to the handler from the same hit.
 * Without a layer the events do nothing, and those with a result return 0.
 */
#include "AArrowTool.h"

#include "ADragTracker.h"
#include "AInteractionHandler.h"
#include "ALayer.h"
#include "ASelectRectTracker.h"
#include "ASelectionCommand.h"
#include "APendingError.h"
#include "Alerts.h"
#include "ERR.h"
#include "EVENT.h"

AArrowTool::AArrowTool(AToolManager* manager, AToolRecord* record) : ATool(manager, record) {}

ATool* AArrowTool::Create(AToolManager* manager, AToolRecord* record)
{
    return A_NEW AArrowTool(manager, record);
}

ALayer* AArrowTool::AttachedLayer()
{
    // Null both when the tool has no layer and when its layer is not an ALayer, so every caller
    // tests the result.
    return dynamic_cast<ALayer*>(GetLayer());
}

AArrowTool::Hit AArrowTool::FindAt(ALayer* layer, const AScreenPoint& point, int32_t mode)
{
    Hit hit;
    layer->FindPart(layer, point, mode, &hit.handler, &hit.part, &hit.code);
    // With the layer standing in for a missing handler, callers use hit.handler without a test and
    // recognise empty ground by a null part.
    if (!hit.handler)
        hit.handler = layer;
    return hit;
}

void AArrowTool::OnAdjustCursor(const AScreenPoint& point)
{
    ALayer* layer = AttachedLayer();
    if (!layer)
        return;
    Hit hit = FindAt(layer, point, kCursorMode);
    layer->SetCursor(hit.handler->GetCursor(layer, hit.part, hit.code));
}

int32_t AArrowTool::OnClick(const AScreenPoint& point)
{
    ALayer* layer = AttachedLayer();
    if (!layer)
        return 0;
    Hit hit = FindAt(layer, point, kClickMode);
    if (IsShiftDown())
        ClickWithShift(layer, hit);
    else
        ClickAlone(layer, hit, point);
    return 1;
}

void AArrowTool::ClickWithShift(ALayer* layer, const Hit& hit)
{
    auto* selection = A_NEW ASelectionCommand(layer, hit.handler);
    // A shift click on empty ground does not clear the selection as a plain click does; the
    // handler is called with a null part and a default point.
    if (!hit.part)
        hit.handler->ClickSelectedPart(layer, nullptr, hit.code, AScreenPoint{});
    else if (hit.handler->IsPartSelected(hit.part, hit.code))
        hit.handler->DeselectPart(layer, hit.part, hit.code);
    else
        hit.handler->SelectPart(layer, hit.part, hit.code);
    layer->PostCommand(selection);
}

void AArrowTool::ClickAlone(ALayer* layer, const Hit& hit, const AScreenPoint& point)
{
    auto* selection = A_NEW ASelectionCommand(layer, hit.handler);
    if (!hit.part) {
        hit.handler->DeselectAllParts(layer, hit.code);
    } else if (hit.handler->IsPartSelected(hit.part, hit.code)) {
        // A part that is already selected keeps the rest of the selection; an unselected one
        // replaces it in the branch below.
        hit.handler->ClickSelectedPart(layer, hit.part, hit.code, point);
    } else {
        hit.handler->DeselectAllParts(layer, hit.code);
        hit.handler->SelectPart(layer, hit.part, hit.code);
    }
    layer->PostCommand(selection);
}

int32_t AArrowTool::OnDoubleClick(const AScreenPoint& point)
{
    ALayer* layer = AttachedLayer();
    if (!layer)
        return 0;
    Hit hit = FindAt(layer, point, kDoubleClickMode);
    if (!hit.part)
        return 0;
    hit.handler->ShowPartInfo(layer, hit.part, hit.code, point);
    return 1;
}

int32_t AArrowTool::OnDrag(const AScreenPoint& point)
{
    ALayer* layer = AttachedLayer();
    if (!layer)
        return 0;
    // Becomes 1 after PostDrag returns, so a drag that fails reports 0.
    int32_t handled = 0;
    ADragTracker* drag = nullptr;
    ERR_FRAME(frame, "AArrowTool") {
        PostDrag(layer, point, &drag);
        handled = 1;
    }
    ERR_ON_FAILURE(frame) {
        // A tracker that failed in its set-up was never posted.
        A_DELETE(drag);
        InfoAlert(String("Cant perform this operation"));
        APendingError::Clear();
        ERR_Recover(&frame);
    }
    return handled;
}

void AArrowTool::PostDrag(ALayer* layer, const AScreenPoint& point, ADragTracker** drag)
{
    const bool shift = IsShiftDown();
    Hit hit = FindAt(layer, point, shift ? kShiftDragMode : kDragMode);
    // Shift starts a selection rectangle even over a part. The caller's drag pointer stays null on
    // this path.
    if (shift || !hit.part) {
        layer->PostCommand(A_NEW ASelectRectTracker(layer, point, shift, hit.handler, hit.code));
        return;
    }
    // Dragging an unselected part first makes it the selection, while dragging a selected one
    // leaves the selection as it is.
    if (!hit.handler->IsPartSelected(hit.part, hit.code)) {
        hit.handler->DeselectAllParts(layer, hit.code);
        hit.handler->SelectPart(layer, hit.part, hit.code);
        EVENT_Update();
    }
    *drag = A_NEW ADragTracker();
    (*drag)->InitDrag(0, layer->GetOwner(), layer, point, hit.handler, hit.part, hit.code, false);
    layer->PostCommand(*drag);
}
