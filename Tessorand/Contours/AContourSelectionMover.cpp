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
    for (int32_t i = 0; i < family.ContourCount(); ++i) {
        AGraphicContour* contour = family.GraphicContourAt(i);
        contour->ClearMark();
        if (contour->IsHighlighted())
            contour->SetMark();
    }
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
    const AContourFamily::Arrangement before = family.SaveArrangement();
    const std::vector<AContour*> marked = Marked(family);
    const std::vector<ARect> former = RectsOf(marked);
    MoveMarked(family, worldOffset);
    const std::vector<ARect> tentative = RectsOf(marked);
    bool valid = family.MovedContoursAreDisjoint(marked);
    const bool sorted = valid;
    if (sorted) {
        // Both ways the geometry now holds no crossing.
        SortFamily(family, marked, former);
        valid = family.IsNestingValid();
    }
    MoveMarked(family, APoint(-worldOffset.x, -worldOffset.y));
    if (sorted && !valid)
        family.RestoreArrangement(before);
    else if (sorted)
        SortFamily(family, marked, tentative);
    return valid ? 0 : AContourVertexMover::kWouldCross;
}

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
    if (const uint16_t message = CheckMove(family, worldOffset))
        APendingError::Raise(kRefusalKind, AContourVertexMover::kMoveRefused, message);
    return true;
}

void AContourSelectionMover::Apply(ALayerView* view, AGraphicContourFamily& family, const APoint& worldOffset)
{
    InvalidateMarked(view, family);
    const std::vector<AContour*> marked = Marked(family);
    const std::vector<ARect> former = RectsOf(marked);
    MoveMarked(family, worldOffset);
    family.ConfirmMoved(marked);
    if (family.IsKnownFreeOfCrossings())
        family.SortByNestingAfterMove(marked, former);
    else
        family.SortByNesting();
    family.MarkDirty();
    InvalidateMarked(view, family);
    AGraphicContourFamily::RefreshColors(view);
}

std::vector<AContour*> AContourSelectionMover::Marked(AGraphicContourFamily& family)
{
    std::vector<AContour*> marked;
    for (int32_t i = 0; i < family.ContourCount(); ++i)
        if (family.GraphicContourAt(i)->IsMarked())
            marked.push_back(family.GraphicContourAt(i));
    return marked;
}
