/*
 * Selects the triangles whose smallest angle is below the document's minimum and moves on to the
 * first of them. If there are none, it shows a message instead; the previous selection is cleared
 * in both cases.
 */
#include "ASelectAcuteElements.h"

#include <cmath>

#include "ADialogBox.h"
#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "ALayerDocument.h"
#include "AMeshLayer.h"

namespace {

void ShowNoBadGuys()
{
    auto* dialog = A_NEW ADialogBox(nullptr, 0, String("Mesh"), String("dNoBadGuys"));
    dialog->Open();
    dialog->RunModal();
    dialog->Close(false);
}

} // namespace

ASelectAcuteElements::ASelectAcuteElements(AMeshLayer* layer, AGraphicMesh* mesh) : ASelectionCommand(layer, mesh) {}

void ASelectAcuteElements::Do()
{
    auto* layer = static_cast<AMeshLayer*>(GetLayer());
    AGraphicMesh& mesh = layer->GetMesh();
    ALayerDocument* document = layer->GetLayerDocument();
    // A smaller angle has a larger cosine, so the largest corner cosine belongs to the smallest
    // angle. With a limit of 30 degrees (0.866), a 20 degree corner (0.940) is selected, and no
    // inverse cosine is needed.
    const double limit = std::cos(document != nullptr ? document->GetMinAngle() : ALayerDocument::kDefaultMinAngle);
    mesh.DeselectAllParts(layer, 0);
    bool any = false;
    for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
        AGraphicElement* element = mesh.GraphicElementAt(i);
        if (element->MaxCornerCosine() > limit) {
            element->Select(layer);
            any = true;
        }
    }
    if (!any) {
        ShowNoBadGuys();
        return;
    }
    // The flag and the restarted index must be set before the command that steps to the next
    // selected item.
    layer->SetFoundFlag(1);
    layer->SetNextSelectedIndex(0);
    layer->DoCommand(AMeshLayer::kNextSelected);
}
