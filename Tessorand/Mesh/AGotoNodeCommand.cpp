/*
 * Takes the user to a node by its number: the dialog offers the range found in the mesh, and the
 * node reached becomes the selection and is flashed at its position. Nothing changes if there are
 * no nodes or the dialog is cancelled.
 */
#include "AGotoNodeCommand.h"

#include <algorithm>

#include "AGotoNumberDialog.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "Alerts.h"

AGotoNodeCommand::AGotoNodeCommand(AMeshLayer* layer, AGraphicMesh* mesh) : ASelectionCommand(layer, mesh) {}

void AGotoNodeCommand::Do()
{
    auto* layer = static_cast<AMeshLayer*>(GetLayer());
    AGraphicMesh& mesh = layer->GetMesh();
    const int32_t count = mesh.NodeCount();
    if (count == 0)
        return;
    int32_t smallest = mesh.NodeAt(0)->GetNumber();
    int32_t largest = smallest;
    for (int32_t i = 1; i < count; ++i) {
        smallest = std::min(smallest, mesh.NodeAt(i)->GetNumber());
        largest = std::max(largest, mesh.NodeAt(i)->GetNumber());
    }
    int32_t wanted = smallest;
    if (!AGotoNumberDialog::Ask(String("Goto which node:"), smallest, largest, &wanted))
        return;
    // The bound keeps i on a real node. With numbers 4 and 9 and 6 wanted, i ends at 1 and node 9
    // is shown after a notice.
    int32_t i = 0;
    while (i + 1 < count && mesh.NodeAt(i)->GetNumber() < wanted)
        ++i;
    AGraphicNode* node = mesh.GraphicNodeAt(i);
    if (node->GetNumber() != wanted)
        InfoAlert(AGotoNumberDialog::MissingNumberText("node", wanted, node->GetNumber()));
    mesh.DeselectAllParts(layer, 0);
    node->Select(layer);
    layer->FlashPosition(node->GetPosition());
}
