// The drag token of a move of the selected contours: the marked contours
// (the highlighted ones, so that islands go with their outline) move
// together, while the feedback and the bounds show the selected ones.
#pragma once

#include <cstdint>
#include <vector>

#include "AContourFamily.h"
#include "AContourItemSet.h"
#include "APoint.h"
#include "ARect.h"
#include "AScreenPoint.h"
#include "AScreenRect.h"

class AContour;

class AContourSelectionMover : public AContourItemSet {
public:
    // The selected contours of the family.
    virtual void Fill(AGraphicContourFamily& family);
    // Marks exactly the highlighted contours of the family.
    virtual void SetupMarks(AGraphicContourFamily& family);
    // Every selected contour's drag feedback moved by the offset.
    virtual void DrawFeedback(ALayerView* view, AGraphicContourFamily& family, const AScreenPoint& offset);
    // The union of the hit bounds of the selected contours.
    virtual AScreenRect GetBounds(ALayerView* view, AGraphicContourFamily& family);
    // 0 when the move is valid, else 3006 (a crossing and a broken nesting
    // rule alike); geometry and order are as before when it returns.
    virtual uint16_t CheckMove(AGraphicContourFamily& family, const APoint& worldOffset);
    // A refusal fills the pending error (kind 2, error 3002) and fails silently.
    virtual bool CanMove(AGraphicContourFamily& family, const APoint& worldOffset);
    // With a view, the marked contours are redrawn where they were and are.
    virtual void Apply(ALayerView* view, AGraphicContourFamily& family, const APoint& worldOffset);
    void Apply(AGraphicContourFamily& family, const APoint& worldOffset) { Apply(nullptr, family, worldOffset); }

private:
    uint16_t CheckMoveLocally(AGraphicContourFamily& family, const APoint& worldOffset);
    // From the tentative move on: the sorts under the tentative and the
    // former geometry, the order taken back when the move is refused.
    static uint16_t FinishCheck(AGraphicContourFamily& family, const std::vector<AContour*>& marked,
                                const APoint& worldOffset, const AContourFamily::Arrangement& before,
                                const std::vector<ARect>& former, bool disjoint);
    static void MoveContours(const std::vector<AContour*>& contours, const APoint& worldOffset);
    static std::vector<AContour*> Marked(AGraphicContourFamily& family);
    static void MoveMarked(AGraphicContourFamily& family, const APoint& worldOffset);
    static std::vector<ARect> RectsOf(const std::vector<AContour*>& contours);
    // After a move that made no crossing.
    static void SortFamily(AGraphicContourFamily& family, const std::vector<AContour*>& moved,
                           const std::vector<ARect>& former);
    static void InvalidateMarked(ALayerView* view, AGraphicContourFamily& family);

    // The contours SetupMarks marked, in the family's order then.
    std::vector<AContour*> marked_;
    bool markedKnown_ = false;
};
