#pragma once
// Cuts the selected elements of a drawn mesh loose: each selected node where
// selected and unselected elements meet gets a copy that the selected
// elements move to, so the selection becomes a piece of its own; the detach
// tool then drags that piece at once ("Detach").
#include <cstdint>

#include "AScreenPoint.h"
#include "ASelectionCommand.h"
#include "YBlock.h"

class AGraphicElement;
class AGraphicMesh;
class AGraphicNode;
class ALayer;

class ADetachCommand : public ASelectionCommand {
public:
    // The node marks while the command exists.
    static constexpr int32_t kPairMark = 0;
    static constexpr int32_t kDeselectedMark = 1;
    static constexpr int32_t kExaminedMark = 2;

    ADetachCommand(int16_t number, ALayer* layer, AGraphicMesh* mesh, bool drag, const AScreenPoint& point);
    // Clears the marks; while undone, the copies belong to the command.
    ~ADetachCommand() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

    const YBlock<AGraphicNode*>& Duplicated() const { return duplicated_; }
    const YBlock<AGraphicNode*>& Copies() const { return copies_; }

private:
    void DetachNode(AGraphicNode* node);
    // Carries the piece's inner nodes by the offset the last pair shows.
    void CarryInnerNodes(AGraphicNode* from, AGraphicNode* to);
    void MoveElements(int32_t pair, int32_t first, AGraphicNode* from, AGraphicNode* to);
    void StartDrag();

    ALayer* layer_;
    AGraphicMesh* mesh_;
    bool drag_;
    AScreenPoint point_;
    bool listsMade_ = false;
    YBlock<AGraphicNode*> duplicated_;
    YBlock<AGraphicNode*> copies_;
    YBlock<int32_t> counts_;
    YBlock<AGraphicElement*> moved_;
    bool undone_ = false;
};
