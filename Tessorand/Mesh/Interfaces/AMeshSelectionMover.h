#pragma once
// The drag token of a drawn mesh: moves the selected nodes with their
// elements, or a single node that may be dropped onto another to merge the
// two; draws the rubber bands, validates a move against overlaps and the
// minimum angle, moves and moves back, and tells the mesh when the drag ends.
#include <cstdint>

#include "AMeshItemSet.h"
#include "APoint.h"
#include "AScreenPoint.h"
#include "AScreenRect.h"

class AElement;
class AGraphicItem;
class AGraphicMesh;
class AMeshNode;

class AMeshSelectionMover : public AMeshItemSet {
public:
    static constexpr int16_t kMoveError = 2002;
    static constexpr uint16_t kAngleMessage = 2002;
    static constexpr uint16_t kOverlapMessage = 2003;
    static constexpr uint16_t kNodeMessage = 2004;

    AMeshSelectionMover(AGraphicItem* clickedPart, int32_t partKind);
    // A merge still in effect leaves the dragged node outside the mesh: it goes with the mover.
    ~AMeshSelectionMover() override;

    virtual void Collect(AGraphicMesh& mesh);
    virtual void BuildEdges(ALayerView* view, AGraphicMesh& mesh);
    virtual void DrawFeedback(ALayerView* view, AGraphicMesh& mesh, const AScreenPoint& offset);
    virtual void GetDragBounds(AScreenRect* out, ALayerView* view, AGraphicMesh& mesh);
    virtual void MoveBy(ALayerView* view, AGraphicMesh& mesh, const AScreenPoint& offset, const APoint& world,
                        int32_t back);
    // Moves tentatively, validates and moves back; raises the failure when the move is refused.
    virtual bool CanMoveBy(ALayerView* view, AGraphicMesh& mesh, const AScreenPoint& offset);
    virtual void EndDrag(ALayerView* view, AGraphicMesh& mesh, int32_t ignored);
    virtual int32_t IsSingleNode(int32_t ignored, AGraphicMesh* mesh) const;

    const YBlock<AScreenPoint>& BothMovingStarts() const { return bothStarts_; }
    const YBlock<AScreenPoint>& BothMovingEnds() const { return bothEnds_; }
    const YBlock<AScreenPoint>& MovingEnds() const { return movingEnds_; }
    const YBlock<AScreenPoint>& FixedEnds() const { return fixedEnds_; }
    AGraphicNode* GetMergeTarget() const { return mergeTarget_; }

private:
    bool SingleNode() const { return partKind_ == 1 && draggedNode_ != nullptr; }
    AGraphicNode* ReferenceNode() const;
    void Move(ALayerView* view, AGraphicMesh& mesh, const AScreenPoint& offset, const APoint& world, int32_t back);
    void MoveSingleNode(ALayerView* view, AGraphicMesh& mesh, const AScreenPoint& screen, const APoint& world,
                        int32_t back);
    void UndoMerge(ALayerView* view, AGraphicMesh& mesh);
    void InvalidateAffected(ALayerView* view);
    // Fills the three lists; answers whether the moved region touches the mesh boundary.
    bool Classify(AGraphicMesh& mesh, YBlock<AElement*>& unchanged, YBlock<AElement*>& movedWhole,
                  YBlock<AElement*>& deformed, YBlock<AElement*>& movedBorder, AScreenRect& movedBounds,
                  ALayerView* view);
    // Sets the pending error of a refused move; answers whether the move holds.
    bool Validate(ALayerView* view, AGraphicMesh& mesh);

    YBlock<AScreenPoint> bothStarts_;
    YBlock<AScreenPoint> bothEnds_;
    YBlock<AScreenPoint> movingEnds_;
    YBlock<AScreenPoint> fixedEnds_;
    AGraphicItem* clickedPart_;
    int32_t partKind_;
    AGraphicMesh* mesh_ = nullptr;
    ALayerView* view_ = nullptr;
    AGraphicNode* draggedNode_ = nullptr;
    AGraphicNode* mergeTarget_ = nullptr;
    YBlock<AElement*> mergedElements_;
    int32_t failedMerge_ = 0;
    int32_t targetWasSelected_ = 0;
};
