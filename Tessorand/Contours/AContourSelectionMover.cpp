/*
 * Moves the marked contours of a family and tests such a move beforehand. SetupMarks turns
 * highlighted contours into marked ones, which CheckMove, CanMove and Apply work on, while
 * feedback and bounds go by the selected ones. A check really moves the vertices, asks the family
 * about crossings and nesting, and moves them back. Apply moves them for good and sorts again
 * without checking, so the check belongs before it. A family known to be free of crossings takes a
 * local route in both.
 */
#include "AContourSelectionMover.h"

#include "AContourDecorations.h"
#include "AContourVertexMover.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "APendingError.h"

namespace {

constexpr int32_t kRefusalKind = 2;

void MoveContour(AGraphicContour* contour, const APoint& offset)
{
    for (int32_t i = 0; i < contour->VertexCount(); ++i) {
        const APoint p = contour->GetVertex(i);
        contour->SetVertex(i, APoint(p.x + offset.x, p.y + offset.y));
    }
}

} // namespace

void AContourSelectionMover::Fill(AGraphicContourFamily& family)
{
    AddSelectionOf(family, false);
}

void AContourSelectionMover::DrawFeedback(ALayerView* view, AGraphicContourFamily& family, const AScreenPoint& offset)
{
    for (int32_t i = 0; i < family.ContourCount(); ++i)
        if (family.GraphicContourAt(i)->IsSelected())
            family.GraphicContourAt(i)->DrawFeedback(view, offset);
}

AScreenRect AContourSelectionMover::GetBounds(ALayerView* view, AGraphicContourFamily& family)
{
    // Stays a default rectangle when nothing is selected.
    AScreenRect bounds;
    for (int32_t i = 0; i < family.ContourCount(); ++i) {
        if (!family.GraphicContourAt(i)->IsSelected())
            continue;
        AScreenRect hit;
        family.GraphicContourAt(i)->GetHitBounds(view, &hit);
        bounds = AContourDecorations::Join(bounds, hit);
    }
    return bounds;
}

void AContourSelectionMover::InvalidateMarked(ALayerView* view, AGraphicContourFamily& family)
{
    if (view == nullptr)
        return;
    for (int32_t i = 0; i < family.ContourCount(); ++i)
        if (family.GraphicContourAt(i)->IsMarked())
            family.GraphicContourAt(i)->Invalidate(view);
}

void AContourSelectionMover::SetupMarks(AGraphicContourFamily& family)
{
    // CheckMoveLocally reuses this list of raw pointers, so SetupMarks must run again once marks
    // change elsewhere or a contour goes away.
    marked_.clear();
    for (int32_t i = 0; i < family.ContourCount(); ++i) {
        AGraphicContour* contour = family.GraphicContourAt(i);
        contour->ClearMark();
        if (contour->IsHighlighted()) {
            contour->SetMark();
            marked_.push_back(contour);
        }
    }
    markedKnown_ = true;
}

void AContourSelectionMover::MoveMarked(AGraphicContourFamily& family, const APoint& worldOffset)
{
    for (int32_t i = 0; i < family.ContourCount(); ++i)
        if (family.GraphicContourAt(i)->IsMarked())
            MoveContour(family.GraphicContourAt(i), worldOffset);
    family.MarkDirty();
}

uint16_t AContourSelectionMover::CheckMove(AGraphicContourFamily& family, const APoint& worldOffset)
{
    if (family.IsKnownFreeOfCrossings())
        return CheckMoveLocally(family, worldOffset);
    // The arrangement and the rectangles have to be taken before the move: a badly nested result
    // goes back to the first, and the sort needs the second to know where the contours came from.
    const AContourFamily::Arrangement before = family.SaveArrangement();
    const std::vector<AContour*> marked = Marked(family);
    const std::vector<ARect> former = RectsOf(marked);
    MoveMarked(family, worldOffset);
    return FinishCheck(family, marked, worldOffset, before, former, family.MovedContoursAreDisjoint(marked));
}

uint16_t AContourSelectionMover::FinishCheck(AGraphicContourFamily& family, const std::vector<AContour*>& marked,
                                             const APoint& worldOffset, const AContourFamily::Arrangement& before,
                                             const std::vector<ARect>& former, bool disjoint)
{
    // On entry the contours already stand at the trial position. These rectangles serve as the
    // former ones for the sort after the move back.
    const std::vector<ARect> tentative = RectsOf(marked);
    bool valid = disjoint;
    if (disjoint) {
        // Both ways the geometry now holds no crossing.
        SortFamily(family, marked, former);
        valid = family.IsNestingValid();
    }
    MoveMarked(family, APoint(-worldOffset.x, -worldOffset.y));
    // Crossing contours were never sorted, so their order needs no repair. Bad nesting gets the
    // saved arrangement back. A valid move is sorted a second time, because the first sort
    // arranged the family for the trial position.
    if (disjoint && !valid)
        family.RestoreArrangement(before);
    else if (disjoint)
        SortFamily(family, marked, tentative);
    return valid ? 0 : AContourVertexMover::kWouldCross;
}

// The answers and the order of the steps above: a move that changes no
// parent would sort twice under the same parents, which gives the order back,
// so only a change of parents takes the two sorts.
uint16_t AContourSelectionMover::CheckMoveLocally(AGraphicContourFamily& family, const APoint& worldOffset)
{
    const std::vector<AContour*> marked = markedKnown_ ? marked_ : Marked(family);
    family.PrepareLocalCheck();
    const std::vector<ARect> former = RectsOf(marked);
    MoveContours(marked, worldOffset);
    const bool crosses = family.MovedContoursCrossLocally(marked);
    // A crossing settles the answer, so parents are compared only without one. FinishCheck
    // receives true for disjoint for that reason, and it also does the move back.
    if (!crosses && !family.MoveKeepsParents(marked, former)) {
        // The order and the parents are still those from before the move.
        const AContourFamily::Arrangement before = family.SaveArrangement();
        family.MarkDirty();
        return FinishCheck(family, marked, worldOffset, before, former, true);
    }
    // No sort has happened on this path, so undoing the coordinates is enough: a trial offset of
    // (3, -2) is undone by (-3, 2).
    const bool valid = !crosses && family.IsNestingKnownValid();
    MoveContours(marked, APoint(-worldOffset.x, -worldOffset.y));
    // Comes after the move back, so that the family is told when the coordinates are the restored
    // ones.
    family.MembersMoved(marked);
    return valid ? 0 : AContourVertexMover::kWouldCross;
}

void AContourSelectionMover::MoveContours(const std::vector<AContour*>& contours, const APoint& worldOffset)
{
    // The cast holds because the lists passed in come from marked_ or Marked, both filled with
    // AGraphicContour pointers.
    for (AContour* c : contours)
        MoveContour(static_cast<AGraphicContour*>(c), worldOffset);
}

// Gives one rectangle per contour in the same order, so index i means the same contour in both
// lists.
std::vector<ARect> AContourSelectionMover::RectsOf(const std::vector<AContour*>& contours)
{
    std::vector<ARect> rects;
    for (AContour* c : contours)
        rects.push_back(c->BoundingRect());
    return rects;
}

void AContourSelectionMover::SortFamily(AGraphicContourFamily& family, const std::vector<AContour*>& moved,
                                        const std::vector<ARect>& former)
{
    if (family.IsKnownFreeOfCrossings())
        family.SortByNestingAfterMove(moved, former);
    else
        family.SortByNestingWithoutCrossings();
}

bool AContourSelectionMover::CanMove(AGraphicContourFamily& family, const APoint& worldOffset)
{
    // A refusal is reported through Raise with the code from CheckMove as its message. No path
    // returns false, so the result does not tell a caller about a refusal.
    if (const uint16_t message = CheckMove(family, worldOffset))
        APendingError::Raise(kRefusalKind, AContourVertexMover::kMoveRefused, message);
    return true;
}

void AContourSelectionMover::Apply(ALayerView* view, AGraphicContourFamily& family, const APoint& worldOffset)
{
    // Invalidating before and after the move covers both the old and the new place.
    InvalidateMarked(view, family);
    const std::vector<AContour*> marked = Marked(family);
    const std::vector<ARect> former = RectsOf(marked);
    if (family.IsKnownFreeOfCrossings()) {
        // The index follows the moved contours, so that neither this nor the next check asks every member.
        MoveContours(marked, worldOffset);
        family.MembersMoved(marked);
        family.ConfirmMoved(marked);
    } else {
        MoveMarked(family, worldOffset);
        family.ConfirmMoved(marked);
    }
    // Asked again instead of reusing the answer from above, because ConfirmMoved ran in between
    // and the choice of sort has to fit the state it leaves.
    if (family.IsKnownFreeOfCrossings()) {
        family.SortByNestingAfterMove(marked, former);
        family.MembersMoved(marked);
    } else {
        family.SortByNesting();
        family.MarkDirty();
    }
    InvalidateMarked(view, family);
    AGraphicContourFamily::RefreshColors(view);
}

// Reads the marks afresh in family order, so unlike marked_ it cannot be out of date.
std::vector<AContour*> AContourSelectionMover::Marked(AGraphicContourFamily& family)
{
    std::vector<AContour*> marked;
    for (int32_t i = 0; i < family.ContourCount(); ++i)
        if (family.GraphicContourAt(i)->IsMarked())
            marked.push_back(family.GraphicContourAt(i));
    return marked;
}
