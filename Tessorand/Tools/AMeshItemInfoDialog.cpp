/*
 * Shows and edits the details of one mesh node or element. Install hands Run to AGraphicMesh as
 * its dialog runner, and Run picks the node or element variant by part kind. Both variants open a
 * dialog, fill it, let the mesh's value tables carry out the editing, and copy name and icon back
 * only if that succeeds. The dialog is closed on the normal and on the failure path.
 */
#include "AMeshItemInfoDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "ALayer.h"
#include "ERR.h"

namespace {

constexpr double kPi = 3.141592653589793;
const char* const kIcons = "Icons";

// The smallest angle in degrees, the cosine kept within the arc cosine's domain.
double MinAngleDegrees(const AElement& element)
{
    return std::acos(std::clamp(element.MaxCornerCosine(), -1.0, 1.0)) / kPi * 180;
}

} // namespace

AMeshItemInfoDialog::AMeshItemInfoDialog(const String& name, const APoint& point, intptr_t object)
    : AInfoDialog(nullptr, 0, String("Mesh"), name, point, object)
{}

void AMeshItemInfoDialog::Install()
{
    AGraphicMesh::SetInfoDialogRunner(Run);
}

// The kind must match the item's real type, because the casts are unchecked. Other kinds open
// nothing.
void AMeshItemInfoDialog::Run(ALayerView* view, AGraphicMesh& mesh, AGraphicItem* item, int32_t kind, const APoint&)
{
    if (kind == AGraphicMesh::kNodePart)
        RunForNode(view, mesh, static_cast<AGraphicNode*>(item));
    else if (kind == AGraphicMesh::kElementPart)
        RunForElement(view, mesh, static_cast<AGraphicElement*>(item));
}

// The position is read once and serves the dialog, the two coordinate fields and the value editing
// alike.
void AMeshItemInfoDialog::RunForNode(ALayerView* view, AGraphicMesh& mesh, AGraphicNode* node)
{
    const APoint point = node->GetPosition();
    auto* dialog = A_NEW AMeshItemInfoDialog(String("dNodeInfoDBox"), point, ANodeOverrideValues::ItemOf(node));
    dialog->SetLayer(dynamic_cast<ALayer*>(view));
    dialog->SetObjectKind(AEvalContext::kNodeObject);
    ERR_FRAME(frame, "AMeshItemInfoDialog") {
        dialog->Open();
        dialog->FillTitle("Node", node->GetNumber());
        dialog->SetTextAreaReal(String("XPosValue"), point.x);
        dialog->SetTextAreaReal(String("YPosValue"), point.y);
        dialog->SetTextField(String("Name"), node->GetName());
        // The icon list is prepared before ShowIcon selects an entry in it.
        dialog->PrepareIcons();
        dialog->ShowIcon(mesh.GetNodeIcon(node));
        if (mesh.NodeValues().EditNodeValues(*dialog, node, point)) {
            // Invalidated before and after the change, so that both the area of the old name and
            // icon and that of the new ones are redrawn.
            node->Invalidate(view);
            node->SetName(dialog->ChosenName());
            if (int32_t icon = 0; dialog->ChosenIcon(&icon))
                mesh.SetNodeIcon(node, icon);
            node->Invalidate(view);
        }
    }
    ERR_ON_FAILURE(frame) {
        dialog->Close(false);
    }
    dialog->Close(false);
}

// Follows RunForNode step by step, with the centroid as the point at which values are edited.
void AMeshItemInfoDialog::RunForElement(ALayerView* view, AGraphicMesh& mesh, AGraphicElement* element)
{
    const APoint point = element->Centroid();
    auto* dialog = A_NEW AMeshItemInfoDialog(String("dElemInfoDBox"), point, AElemOverrideValues::ItemOf(element));
    dialog->SetLayer(dynamic_cast<ALayer*>(view));
    dialog->SetObjectKind(AEvalContext::kElementObject);
    ERR_FRAME(frame, "AMeshItemInfoDialog") {
        dialog->Open();
        dialog->FillTitle("Element", element->GetNumber());
        dialog->SetTextAreaReal(String("CenterX"), point.x);
        dialog->SetTextAreaReal(String("CenterY"), point.y);
        dialog->SetTextAreaReal(String("Area"), element->Area());
        dialog->SetTextAreaReal(String("MinAngle"), MinAngleDegrees(*element));
        // The element's corners count from 0, the dialog's fields from 1.
        dialog->SetTextAreaLong(String("Node1"), element->GetNode(0)->GetNumber());
        dialog->SetTextAreaLong(String("Node2"), element->GetNode(1)->GetNumber());
        dialog->SetTextAreaLong(String("Node3"), element->GetNode(2)->GetNumber());
        dialog->SetTextField(String("Name"), element->GetName());
        dialog->PrepareIcons();
        dialog->ShowIcon(mesh.GetElementIcon(element));
        if (mesh.ElementValues().EditElementValues(*dialog, element, point)) {
            element->Invalidate(view);
            element->SetName(dialog->ChosenName());
            // When ChosenIcon returns false the element keeps the icon it had, including one the
            // list cannot show.
            if (int32_t icon = 0; dialog->ChosenIcon(&icon))
                mesh.SetElementIcon(element, icon);
            element->Invalidate(view);
        }
    }
    ERR_ON_FAILURE(frame) {
        dialog->Close(false);
    }
    dialog->Close(false);
}

// The text is cut to 63 characters if it is ever longer, which the two kinds used here do not
// reach.
void AMeshItemInfoDialog::FillTitle(const char* kind, int32_t number)
{
    char text[64];
    std::snprintf(text, sizeof text, "Information about %s %d:", kind, int(number));
    SetTextArea(String("Title"), String(text));
}

// Icons 1 to 10 are entries 0 to 9, and icon 0 has the entry kNoIconEntry. Icon 3 selects entry 2,
// which ChosenIcon turns back into 3.
void AMeshItemInfoDialog::ShowIcon(int32_t icon)
{
    // An icon outside the set (possible in a file) selects no entry.
    if (icon == 0)
        SelectComboIndex(String(kIcons), int16_t(kNoIconEntry));
    else if (icon >= 1 && icon <= 10)
        SelectComboIndex(String(kIcons), int16_t(icon - 1));
}

// Returns false and leaves *icon untouched when the combo box shows no label, so the caller does
// not mistake "nothing selected" for "no icon", which is 0.
bool AMeshItemInfoDialog::ChosenIcon(int32_t* icon)
{
    String label;
    GetComboLabel(&label, String(kIcons));
    if (label.Length() == 0)
        return false;
    const int32_t index = GetComboIndex(String(kIcons));
    *icon = index == kNoIconEntry ? 0 : index + 1;
    return true;
}

// Reads the field from the widget, so it has to be called before the dialog closes.
String AMeshItemInfoDialog::ChosenName()
{
    String name;
    GetTextField(String("Name"), &name);
    return name;
}
