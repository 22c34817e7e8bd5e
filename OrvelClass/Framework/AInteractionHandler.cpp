/*
 * Defines the default answers of an object that handles selection, dragging and transfer of
 * graphic items. Requests about the whole set of parts go to the top of the owner chain, found by
 * GetTopOwner. Each forwarding method first checks that the top is another object, since it would
 * otherwise call itself without end. Requests about a single part act on that item directly, and
 * the drag methods do nothing or refuse until a derived class replaces them.
 */
#include "AInteractionHandler.h"

#include "AGraphicItem.h"
#include "AStartupRegistrar.h"
#include "AStaticHandle.h"

namespace {

// From the start-up run to program exit.
AStaticHandle<ACursorHandle> gDefaultCursor;

void LoadCursor()
{
    AInteractionHandler::LoadDefaultCursor();
}

AStartupRegistrar gLoadCursor(LoadCursor);

} // namespace

void AInteractionHandler::LoadDefaultCursor()
{
    LoadStaticHandle(gDefaultCursor, "TessorandMod", "crDefaultCursor");
}

int32_t AInteractionHandler::FindPart(ALayerView* view, const AScreenPoint& point, int32_t mode,
                                      AInteractionHandler** handler, AGraphicItem** part, int32_t* kind)
{
    AInteractionHandler* top = GetTopOwner();
    // A handler that is its own top and does not override FindPart would
    // otherwise call itself for ever: it finds nothing.
    if (top == this) {
        // Each output is optional, so callers may pass null for what they do not need.
        if (handler)
            *handler = nullptr;
        if (part)
            *part = nullptr;
        if (kind)
            *kind = 0;
        return 0;
    }
    return top->FindPart(view, point, mode, handler, part, kind);
}

void AInteractionHandler::DeselectAllParts(ALayerView* view, int32_t kind)
{
    // A handler that is its own top has no parts here, so nothing happens.
    AInteractionHandler* top = GetTopOwner();
    if (top != this)
        top->DeselectAllParts(view, kind);
}

void AInteractionHandler::SelectAllParts(ALayerView* view)
{
    AInteractionHandler* top = GetTopOwner();
    if (top != this)
        top->SelectAllParts(view);
}

// The item's own flag decides; the last argument plays no part, and a null part counts as
// unselected.
bool AInteractionHandler::IsPartSelected(AGraphicItem* part, int32_t)
{
    return part && part->IsSelected();
}

// Acts on the item alone, without asking the top owner.
void AInteractionHandler::SelectPart(ALayerView* view, AGraphicItem* part, int32_t)
{
    if (part)
        part->Select(view);
}

void AInteractionHandler::DeselectPart(ALayerView* view, AGraphicItem* part, int32_t)
{
    if (part)
        part->Deselect(view);
}

void AInteractionHandler::SelectPartsInRect(ALayerView*, const AScreenRect&, int32_t) {}

void AInteractionHandler::TogglePartsInRect(ALayerView*, const AScreenRect&, int32_t) {}

void AInteractionHandler::SelectPartsInPolygon(ALayerView*, const YBlock<AScreenPoint>&, const APointList&,
                                               const AScreenRect&, const ARect&, int32_t, int32_t)
{}

ACursorHandle AInteractionHandler::GetCursor(ALayerView*, AGraphicItem*, int32_t)
{
    // A new handle on the one shared cursor, which the start-up function must have loaded by then.
    return ACursorHandle(gDefaultCursor.Object());
}

// Climbs until a handler has no owner or is its own owner. For A owned by B and B owned by C, A
// gets C, and C gets itself, so the result is not null. The chain must not lead back to an earlier
// handler by a longer way, or the climb would not end.
AInteractionHandler* AInteractionHandler::GetTopOwner()
{
    if (owner && owner != this)
        return owner->GetTopOwner();
    return this;
}

int32_t AInteractionHandler::GetItemCount()
{
    return 0;
}

AGraphicItem* AInteractionHandler::GetItemAt(int32_t)
{
    return nullptr;
}

int32_t AInteractionHandler::GetPartCount()
{
    // Counts come from the top, so every handler below it reports the same total; a top that does
    // not replace this method reports 0.
    AInteractionHandler* top = GetTopOwner();
    return top != this ? top->GetPartCount() : 0;
}

int32_t AInteractionHandler::GetSelectedCount()
{
    AInteractionHandler* top = GetTopOwner();
    return top != this ? top->GetSelectedCount() : 0;
}

AObject* AInteractionHandler::CreateTransferContainer(ALayerView* view)
{
    AInteractionHandler* top = GetTopOwner();
    return top != this ? top->CreateTransferContainer(view) : nullptr;
}

void AInteractionHandler::RemoveTransferred(ALayerView* view, AObject* container)
{
    AInteractionHandler* top = GetTopOwner();
    if (top != this)
        top->RemoveTransferred(view, container);
}

AObject* AInteractionHandler::CutSelection(ALayerView* view, AObject* container)
{
    // Needs no check for being the top: it calls a different method, which by default takes
    // nothing and returns null.
    return GetTopOwner()->TakeSelection(view, container);
}

AObject* AInteractionHandler::TakeSelection(ALayerView*, AObject*)
{
    return nullptr;
}

void AInteractionHandler::RestoreTaken(ALayerView*, AObject*&) {}

int32_t AInteractionHandler::GetKind()
{
    return kind;
}

void AInteractionHandler::TransferDone(ALayerView*, AObject*, int32_t) {}

AObject* AInteractionHandler::BeginDrag(ALayerView*, AGraphicItem*, int32_t, const AScreenPoint&)
{
    // Null means that no drag object was made.
    return nullptr;
}

void AInteractionHandler::GetDragBounds(AScreenRect* out, ALayerView*, AObject*)
{
    if (out)
        *out = AScreenRect{};
}

void AInteractionHandler::DrawDragFeedback(ALayerView*, AObject*, const AScreenPoint&, int32_t) {}

bool AInteractionHandler::CanMoveBy(ALayerView*, AObject*, const AScreenPoint&)
{
    // Refuses moves by default, so a handler with movable parts has to replace this together with
    // MoveBy.
    return false;
}

void AInteractionHandler::MoveBy(ALayerView*, AObject*, const AScreenPoint&, const APoint&, int32_t) {}

void AInteractionHandler::EndDrag(ALayerView*, AObject*, int32_t) {}

int32_t AInteractionHandler::OfferMeshTo(ALayerView*, AObject*)
{
    return 0;
}

void AInteractionHandler::ClickSelectedPart(ALayerView*, AGraphicItem*, int32_t, const AScreenPoint&) {}

void AInteractionHandler::ShowPartInfo(ALayerView*, AGraphicItem*, int32_t, const AScreenPoint&) {}
