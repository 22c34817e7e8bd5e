/*
 * Carries out the dragging of parts in a layer, as a mouse tracker that turns into an undoable
 * command. InitDrag asks the interaction handler for a token, and the later calls pass that token
 * back to the handler, which does the moving and the drawing. While the mouse is down,
 * ConstrainPoint keeps the dragged bounds inside the layer and DrawFeedback shows the offset. On
 * release TrackMouse either ends the drag or returns the tracker itself, whose Do, Undo and Redo
 * then move the parts.
 */
#include "ADragTracker.h"

#include "AInteractionHandler.h"
#include "ALayer.h"
#include "AScroller.h"

ADragTracker::~ADragTracker()
{
    // The token lives as long as the tracker, because Undo and Redo still hand it to the handler
    // after the drag has ended.
    A_DELETE(token);
}

void ADragTracker::InitDrag(int16_t number, ACommandHandler* handler, ALayer* view, const AScreenPoint& press,
                            AInteractionHandler* dragHandler, AGraphicItem* pressedPart, int32_t code, bool fromDetach)
{
    // A drag that comes from a detach passes false for both flags, so it is neither undoable nor a
    // change to its target.
    InitTracker(number, handler, !fromDetach, !fromDetach, handler, view,
                dynamic_cast<AScroller*>(view->GetScroller(0)), press);
    layer = view;
    interaction = dragHandler;
    part = pressedPart;
    partCode = code;
    token = interaction ? interaction->BeginDrag(view, part, partCode, press) : nullptr;
    SetConstrain(true);
    RegisterWithLayer(view);
}

int32_t ADragTracker::KeepInside(int32_t current, int32_t anchor, int32_t dragLow, int32_t dragSize, int32_t viewLow,
                                 int32_t viewSize)
{
    // Sums are made in 64 bits so large coordinates can't overflow. With anchor 100, dragLow 90,
    // dragSize 20 and a view from 0 to 200, a current of 250 gives low 240; its far end 260 passes
    // 200, so low becomes 180 and the result is 190.
    int64_t low = int64_t(current) + dragLow - anchor;
    if (low + dragSize > int64_t(viewLow) + viewSize)
        low = int64_t(viewLow) + viewSize - dragSize;
    // Tested last, so a drag larger than the view ends up aligned with the view's low edge.
    if (low < viewLow)
        low = viewLow;
    return int32_t(low + anchor - dragLow);
}

void ADragTracker::ConstrainPoint(int32_t phase, const AScreenPoint& anchor, const AScreenPoint& previous,
                                  AScreenPoint* current, int32_t changed)
{
    ATracker::ConstrainPoint(phase, anchor, previous, current, changed);
    // The bounds are asked for once, at the first constrained point, and reused for the rest of
    // the drag.
    if (!boundsKnown) {
        if (interaction)
            interaction->GetDragBounds(&dragBounds, layer, token);
        boundsKnown = true;
    }
    AScreenRect view;
    layer->GetBounds(&view);
    current->x = KeepInside(current->x, anchor.x, dragBounds.x, dragBounds.width, view.x, view.width);
    current->y = KeepInside(current->y, anchor.y, dragBounds.y, dragBounds.height, view.y, view.height);
}

void ADragTracker::DrawFeedback(int32_t, const AScreenPoint& anchor, const AScreenPoint&, const AScreenPoint& current,
                                int32_t, int32_t draw)
{
    if (interaction)
        interaction->DrawDragFeedback(layer, token, AScreenPoint{current.x - anchor.x, current.y - anchor.y}, draw);
}

ACommand* ADragTracker::TrackMouse(int32_t phase, AScreenPoint* anchor, AScreenPoint*, AScreenPoint* current,
                                   int32_t)
{
    // Released where it was pressed: nothing moves, so the drag ends here and is no
    // command (and no undo step).
    if (phase == 2 && *current == *anchor) {
        if (interaction)
            interaction->EndDrag(layer, token, 0);
        return nullptr;
    }
    return this;
}

int32_t ADragTracker::AllowsCursorUpdate()
{
    return interaction ? interaction->OfferMeshTo(layer, token) : 0;
}

void ADragTracker::Do()
{
    if (!interaction)
        return;
    // Kept in members because Undo needs the same displacement with its sign turned.
    displacement = AScreenPoint{GetCurrent().x - GetAnchor().x, GetCurrent().y - GetAnchor().y};
    movedParts = interaction->CanMoveBy(layer, token, displacement);
    if (movedParts) {
        worldDisplacement = layer->ScreenToWorldOffset(displacement);
        interaction->MoveBy(layer, token, displacement, worldDisplacement, 0);
    }
    interaction->EndDrag(layer, token, 0);
}

void ADragTracker::Undo()
{
    if (!interaction)
        return;
    if (movedParts) {
        interaction->MoveBy(layer, token, AScreenPoint{-displacement.x, -displacement.y},
                            APoint(-worldDisplacement.x, -worldDisplacement.y), 1);
    }
    // Runs even when nothing was moved, as in Do, so the handler gets its closing call either way.
    interaction->EndDrag(layer, token, 1);
}

void ADragTracker::Redo()
{
    Do();
}

String ADragTracker::GetName()
{
    return String("Drag");
}
