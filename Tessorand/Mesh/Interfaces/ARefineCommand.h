#pragma once
// Splits every selected triangle of a drawn mesh into four by the midpoints
// of its edges; the unselected triangles around are split into four or
// halved as far as needed to keep the mesh conforming. Undoable ("Refine"),
// numbers and selection included.
#include <cstdint>
#include <map>

#include "AEdgeKey.h"
#include "ASelectionCommand.h"
#include "YBlock.h"

class AElement;
class AGraphicElement;
class AGraphicMesh;
class AGraphicNode;
class ALayer;
class AMeshNode;

class ARefineCommand : public ASelectionCommand {
public:
    // The element marks: to be split, and to be split into four.
    static constexpr int32_t kSplitMark = 0;
    static constexpr int32_t kFourMark = 1;

    ARefineCommand(int16_t number, ALayer* layer, AGraphicMesh* mesh);
    // While undone, the new elements and the midpoints belong to the command.
    ~ARefineCommand() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

    // Enters the edge without a midpoint unless it is known.
    void AddEdge(AMeshNode* a, AMeshNode* b);
    // The edge's midpoint, or none.
    AGraphicNode* GetMidpoint(AMeshNode* a, AMeshNode* b) const;
    // An element still to be marked: the marking walks a work list, never the call stack.
    void QueueForMarking(AElement* element);
    // What a split leaves for undo and redo.
    void RecordSplit(AGraphicElement* element);
    void RecordNewCorner(AGraphicNode* node);
    void RecordNewElement(AGraphicElement* element);

    const YBlock<AGraphicElement*>& SplitElements() const { return splitElements_; }
    const YBlock<AGraphicElement*>& NewElements() const { return newElements_; }

private:
    void Refine();
    void MarkSelected();
    void MakeMidpoints();
    void SetCorners(int32_t split, const YBlock<AGraphicNode*>& from, const YBlock<AGraphicNode*>& to);

    ALayer* layer_;
    AGraphicMesh* mesh_;
    bool listsMade_ = false;
    std::map<AEdgeKey, AGraphicNode*> edges_;
    YBlock<AElement*> toMark_;
    YBlock<AGraphicElement*> splitElements_;
    YBlock<AGraphicNode*> oldCorners_;
    YBlock<AGraphicNode*> newCorners_;
    YBlock<AGraphicElement*> newElements_;
    bool undone_ = false;
};
