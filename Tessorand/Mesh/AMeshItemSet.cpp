/*
 * Collects graphic elements and nodes, from a mesh's selection or one by one, so that SelectIn can
 * select them together later. It holds plain pointers, so the items must still exist at that time.
 */
#include "AMeshItemSet.h"

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"

AMeshItemSet::~AMeshItemSet() = default;

void AMeshItemSet::AddSelectionOf(AGraphicMesh& mesh)
{
    for (int32_t i = 0; i < mesh.ElementCount(); ++i)
        if (AGraphicElement* element = mesh.GraphicElementAt(i); element->IsSelected())
            elements_.InsertAt(element, -1);
    for (int32_t i = 0; i < mesh.NodeCount(); ++i)
        if (AGraphicNode* node = mesh.GraphicNodeAt(i); node->IsSelected())
            nodes_.InsertAt(node, -1);
}

void AMeshItemSet::AddElement(AGraphicElement* element)
{
    elements_.InsertAt(element, -1);
}

void AMeshItemSet::AddNode(AGraphicNode* node)
{
    nodes_.InsertAt(node, -1);
}

void AMeshItemSet::SelectIn(ALayerView* view, AInteractionHandler& handler)
{
    // Clearing first leaves this set as the whole selection.
    handler.DeselectAllParts(view, 0);
    // The qualified call bypasses any override of Select.
    for (int32_t i = 0; i < elements_.Count(); ++i)
        elements_.Item(i)->AGraphicItem::Select(view);
    for (int32_t i = 0; i < nodes_.Count(); ++i)
        nodes_.Item(i)->AGraphicItem::Select(view);
}
