/*
 * Extends the selection to all elements reachable from a selected one across shared sides. It is a
 * flood fill with an explicit stack, in which the selected state itself marks what has been
 * visited.
 */
#include "ASelectConnectedCommand.h"

#include <vector>

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AMeshLayer.h"

ASelectConnectedCommand::ASelectConnectedCommand(AMeshLayer* layer, AGraphicMesh* mesh) : ASelectionCommand(layer, mesh)
{}

void ASelectConnectedCommand::Do()
{
    ALayerView* view = GetLayer();
    AGraphicMesh* mesh = static_cast<AGraphicMesh*>(GetSelectionHolder());
    const int32_t count = mesh->ElementCount();
    std::vector<AElement*> pending;
    for (int32_t i = 0; i < count; ++i) {
        AGraphicElement* start = mesh->GraphicElementAt(i);
        if (!start->IsSelected())
            continue;
        pending.push_back(start);
        while (!pending.empty()) {
            AElement* element = pending.back();
            pending.pop_back();
            for (uint16_t k = 0; k < 3; ++k) {
                auto* next = static_cast<AGraphicElement*>(element->NeighbourAcross(k));
                // Null means there is no neighbour on that side. One already selected is either
                // handled before or gets its turn as a start in the outer loop.
                if (next == nullptr || next->IsSelected())
                    continue;
                // Selected before it is pushed, so an element reached from several sides enters
                // the stack only once.
                next->Select(view);
                pending.push_back(next);
            }
        }
    }
}
