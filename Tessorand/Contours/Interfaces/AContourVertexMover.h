// The drag token of one vertex of a drawn contour: the dragged vertex, its
// neighbours for the rubber band, and the move with its validity check.
#pragma once

#include <cstdint>

#include "AContourFamily.h"
#include "AObject.h"
#include "APoint.h"
#include "ARect.h"
#include "AScreenPoint.h"
#include "AScreenRect.h"

class AGraphicContour;
class AGraphicContourFamily;
class ALayerView;

class AContourVertexMover : public AObject {
public:
    static constexpr int16_t kMoveRefused = 3002;
    static constexpr uint16_t kWouldCross = 3006;
    static constexpr uint16_t kWouldCrossItself = 3007;
    static constexpr uint16_t kWouldBreakNesting = 3008;

    AContourVertexMover(AGraphicContour* contour, AGraphicContourFamily* family, int32_t vertex);

    // Moves the vertex; a closed contour keeps its first vertex repeated.
    virtual void MoveBy(const APoint& worldOffset);
    // 0 when the move is valid, else the message number. The geometry and
    // the family's order are as before when it returns.
    virtual uint16_t CheckMove(const APoint& worldOffset);
    // A refusal fills the pending error (kind 2, error 3002) and fails silently.
    virtual bool CanMove(const APoint& worldOffset);
    // Moves the vertex for good and sorts the family; with a view, redraws
    // the contour where it was and where it is.
    virtual void Apply(ALayerView* view, const APoint& worldOffset);
    void Apply(const APoint& worldOffset) { Apply(nullptr, worldOffset); }
    // The rubber band from the neighbours to the moved vertex; a one-point
    // contour draws its square.
    virtual void DrawFeedback(ALayerView* view, const AScreenPoint& offset);
    // The 2 by 2 pixels around the dragged vertex.
    virtual AScreenRect GetBounds(ALayerView* view);

    int32_t GetVertex() const { return vertex_; }
    // -1 when the vertex has no neighbour on that side.
    int32_t GetPrevious() const { return previous_; }
    int32_t GetNext() const { return next_; }

private:
    uint16_t CheckMoveLocally(const APoint& worldOffset);
    // From the tentative move on: the sorts under the tentative and the former
    // geometry when nothing refused it yet, the order taken back on a refusal.
    uint16_t FinishCheck(const APoint& worldOffset, const AContourFamily::Arrangement& before, const ARect& former,
                         uint16_t message);
    // After a move that made no crossing.
    void SortFamily(const ARect& former);

    int32_t vertex_;
    int32_t previous_ = -1;
    int32_t next_ = -1;
    AGraphicContour* contour_;
    AGraphicContourFamily* family_;
};
