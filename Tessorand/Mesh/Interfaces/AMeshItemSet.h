#pragma once
// A list of some drawn elements and nodes of one drawn mesh, most often its
// selection: the transfer container of the mesh and the way a selection is
// saved and restored. It never owns its items.
#include "AObject.h"
#include "YBlock.h"

class AGraphicElement;
class AGraphicMesh;
class AGraphicNode;
class AInteractionHandler;
class ALayerView;

class AMeshItemSet : public AObject {
public:
    AMeshItemSet() = default;
    AMeshItemSet(const AMeshItemSet&) = delete;
    AMeshItemSet& operator=(const AMeshItemSet&) = delete;
    ~AMeshItemSet() override;

    // The selected elements in element order, then the selected nodes in node order.
    void AddSelectionOf(AGraphicMesh& mesh);
    void AddElement(AGraphicElement* element);
    void AddNode(AGraphicNode* node);
    // Makes exactly the listed items the selection.
    void SelectIn(ALayerView* view, AInteractionHandler& handler);

    const YBlock<AGraphicElement*>& Elements() const { return elements_; }
    const YBlock<AGraphicNode*>& Nodes() const { return nodes_; }

protected:
    YBlock<AGraphicElement*> elements_;
    YBlock<AGraphicNode*> nodes_;
};
