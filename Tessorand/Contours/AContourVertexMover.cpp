/*
 * Moves one vertex of a contour and decides whether the move is allowed. A check makes the move
 * tentatively, tests it and takes it back; message 0 means allowed. CheckMove takes the short
 * local path when the family is known to be free of crossings, otherwise the path over the whole
 * family. Apply makes the move for good without testing it, so CanMove has to come before it.
 */
#include "AContourVertexMover.h"

#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "ALayerView.h"
#include "APenHandle.h"
#include "APendingError.h"
#include "DRAW.h"

namespace {

constexpr int32_t kRefusalKind = 2;

} // namespace

AContourVertexMover::AContourVertexMover(AGraphicContour* contour, AGraphicContourFamily* family, int32_t vertex)
    : vertex_(vertex), contour_(contour), family_(family)
{
    // A closed contour stores its first vertex again as the last. With five stored vertices, both
    // 0 and 4 have the neighbours 3 and 1. At an open end one neighbour is not set here, and
    // DrawFeedback skips a negative one.
    const int32_t count = contour->VertexCount();
    const bool closed = contour->IsClosed();
    if (vertex > 0)
        previous_ = vertex - 1;
    else if (closed)
        previous_ = count - 2;
    if (vertex < count - 1)
        next_ = vertex + 1;
    else if (closed)
        next_ = 1;
}

void AContourVertexMover::MoveBy(const APoint& worldOffset)
{
    const int32_t last = contour_->VertexCount() - 1;
    const bool closed = contour_->IsClosed();
    const APoint p = contour_->GetVertex(vertex_);
    const APoint moved(p.x + worldOffset.x, p.y + worldOffset.y);
    contour_->SetVertex(vertex_, moved);
    // The first and last vertex of a closed contour are one point, so moving one alone would open
    // it.
    if (closed && vertex_ == 0)
        contour_->SetVertex(last, moved);
    else if (closed && vertex_ == last)
        contour_->SetVertex(0, moved);
}

uint16_t AContourVertexMover::CheckMove(const APoint& worldOffset)
{
    if (family_->IsKnownFreeOfCrossings())
        return CheckMoveLocally(worldOffset);
    // Saved before anything is sorted, so a refused move can put the siblings back in their order.
    const AContourFamily::Arrangement before = family_->SaveArrangement();
    const ARect former = contour_->BoundingRect();
    MoveBy(worldOffset);
    family_->MarkDirty();
    uint16_t message = 0;
    if (!contour_->IsSimple())
        message = kWouldCrossItself;
    else if (!family_->MovedContoursAreDisjoint({contour_}))
        message = kWouldCross;
    return FinishCheck(worldOffset, before, former, message);
}

// The answers and the order of the steps above without the whole family
// while the move changes no parent (the two sorts would give the order back).
uint16_t AContourVertexMover::CheckMoveLocally(const APoint& worldOffset)
{
    family_->PrepareLocalCheck();
    const ARect former = contour_->BoundingRect();
    MoveBy(worldOffset);
    uint16_t message = 0;
    if (!contour_->IsSimple())
        message = kWouldCrossItself;
    else if (family_->MovedContoursCrossLocally({contour_}))
        message = kWouldCross;
    // Only a change of parents needs the family sorted; without one, what is known of the nesting
    // still holds.
    if (message == 0 && !family_->MoveKeepsParents({contour_}, {former})) {
        // The order and the parents are still those from before the move.
        const AContourFamily::Arrangement before = family_->SaveArrangement();
        family_->MarkDirty();
        return FinishCheck(worldOffset, before, former, 0);
    }
    if (message == 0 && !family_->IsNestingKnownValid())
        message = kWouldBreakNesting;
    MoveBy(APoint(-worldOffset.x, -worldOffset.y));
    family_->MembersMoved({contour_});
    return message;
}

uint16_t AContourVertexMover::FinishCheck(const APoint& worldOffset, const AContourFamily::Arrangement& before,
                                          const ARect& former, uint16_t message)
{
    // Taken before the move back, because the second sort needs the rectangle the contour is
    // leaving.
    const ARect tentative = contour_->BoundingRect();
    const bool sorted = message == 0;
    if (sorted) {
        // Both ways the geometry now holds no crossing.
        SortFamily(former);
        if (!family_->IsNestingValid())
            message = kWouldBreakNesting;
    }
    MoveBy(APoint(-worldOffset.x, -worldOffset.y));
    family_->MarkDirty();
    // Sorting under the tentative parents and again would reorder siblings.
    if (message != 0 && sorted)
        family_->RestoreArrangement(before);
    else if (sorted)
        SortFamily(tentative);
    return message;
}

void AContourVertexMover::SortFamily(const ARect& former)
{
    if (family_->IsKnownFreeOfCrossings())
        family_->SortByNestingAfterMove({contour_}, {former});
    else
        family_->SortByNestingWithoutCrossings();
}

// No path returns false: a refusal is told by the raised error.
bool AContourVertexMover::CanMove(const APoint& worldOffset)
{
    if (const uint16_t message = CheckMove(worldOffset))
        APendingError::Raise(kRefusalKind, kMoveRefused, message);
    return true;
}

void AContourVertexMover::Apply(ALayerView* view, const APoint& worldOffset)
{
    if (view != nullptr)
        contour_->Invalidate(view);
    // The rectangle has to be read before the move. ConfirmMoved comes before the question about
    // crossings, whose answer picks the sort.
    const ARect former = contour_->BoundingRect();
    MoveBy(worldOffset);
    family_->MarkDirty();
    family_->ConfirmMoved({contour_});
    if (family_->IsKnownFreeOfCrossings())
        family_->SortByNestingAfterMove({contour_}, {former});
    else
        family_->SortByNesting();
    family_->MarkDirty();
    if (view != nullptr) {
        contour_->Invalidate(view);
        AGraphicContourFamily::RefreshColors(view);
    }
}

void AContourVertexMover::DrawFeedback(ALayerView* view, const AScreenPoint& offset)
{
    if (contour_->IsOnePoint()) {
        contour_->DrawFeedback(view, offset);
        return;
    }
    RES_Obj widget = view->GetToolkitWidget();
    if (widget == nullptr)
        return;
    const AScreenPoint moved = contour_->VertexToScreen(view, vertex_);
    AScreenPoint16 to;
    view->LogicalToToolkit(AScreenPoint{moved.x + offset.x, moved.y + offset.y}, &to);
    DRAW_SetPen(widget, APenHandle::Solid().GetPen());
    // The neighbours stay where they are and the dragged end moves, so the lines show the new
    // sides.
    for (int32_t neighbour : {previous_, next_}) {
        if (neighbour < 0)
            continue;
        AScreenPoint16 from;
        view->LogicalToToolkit(contour_->VertexToScreen(view, neighbour), &from);
        DRAW_Line(widget, from.x, from.y, to.x, to.y);
    }
}

// A 2 by 2 box about the vertex: one at (10, 20) gives x 9, y 19.
AScreenRect AContourVertexMover::GetBounds(ALayerView* view)
{
    const AScreenPoint p = contour_->VertexToScreen(view, vertex_);
    return AScreenRect{p.x - 1, p.y - 1, 2, 2};
}
