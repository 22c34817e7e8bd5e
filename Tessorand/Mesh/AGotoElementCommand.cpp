/*
 * Asks for an element number, then selects the element found and flashes its centroid. The range
 * offered comes from a pass over the elements, and an empty mesh or a cancelled dialog leaves the
 * selection alone.
 */
#include "AGotoElementCommand.h"

#include <algorithm>

#include "AGotoNumberDialog.h"
#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AMeshLayer.h"
#include "Alerts.h"

AGotoElementCommand::AGotoElementCommand(AMeshLayer* layer, AGraphicMesh* mesh) : ASelectionCommand(layer, mesh) {}

void AGotoElementCommand::Do()
{
    auto* layer = static_cast<AMeshLayer*>(GetLayer());
    AGraphicMesh& mesh = layer->GetMesh();
    const int32_t count = mesh.ElementCount();
    if (count == 0)
        return;
    int32_t smallest = mesh.ElementAt(0)->GetNumber();
    int32_t largest = smallest;
    for (int32_t i = 1; i < count; ++i) {
        smallest = std::min(smallest, mesh.ElementAt(i)->GetNumber());
        largest = std::max(largest, mesh.ElementAt(i)->GetNumber());
    }
    int32_t wanted = smallest;
    if (!AGotoNumberDialog::Ask(String("Goto which element:"), smallest, largest, &wanted))
        return;
    // Stops at the first element in list order whose number is not below the wanted one, or at the
    // last element. Numbers 1, 2, 5 with 3 wanted stop at 5.
    int32_t i = 0;
    while (i + 1 < count && mesh.ElementAt(i)->GetNumber() < wanted)
        ++i;
    AGraphicElement* element = mesh.GraphicElementAt(i);
    if (element->GetNumber() != wanted)
        InfoAlert(AGotoNumberDialog::MissingNumberText("element", wanted, element->GetNumber()));
    mesh.DeselectAllParts(layer, 0);
    element->Select(layer);
    layer->FlashPosition(element->Centroid());
}
