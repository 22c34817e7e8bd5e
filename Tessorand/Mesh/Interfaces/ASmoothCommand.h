#pragma once
// Moves every selected free interior node of a drawn mesh one smoothing step
// toward the centre of its neighbours; undo and redo exchange the kept
// positions, so each gives back exactly what was there ("Smooth").
#include <cstdint>

#include "APoint.h"
#include "ASelectionCommand.h"
#include "YBlock.h"

class AGraphicMesh;
class AGraphicNode;
class ALayer;

class ASmoothCommand : public ASelectionCommand {
public:
    ASmoothCommand(int16_t number, ALayer* layer, AGraphicMesh* mesh);

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

    const YBlock<AGraphicNode*>& Nodes() const { return nodes_; }

private:
    void Exchange();
    void InvalidateElementsOf(AGraphicNode* node);

    ALayer* layer_;
    AGraphicMesh* mesh_;
    bool listsMade_ = false;
    // Before Do smooths, the old positions; afterwards the ones the nodes do not have now.
    YBlock<APoint> kept_;
    YBlock<AGraphicNode*> nodes_;
};
