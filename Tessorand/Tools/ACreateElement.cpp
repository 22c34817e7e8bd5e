/*
 * Builds a triangular mesh element from three corners picked on screen, as a command that can be
 * undone and redone. ValidateStep checks the corners as they come in, and the third step creates
 * the element that Do adds to the mesh and Undo removes. The placed flag records whether the mesh
 * holds the element, and savedSelection tells a first Do from a redo.
 */
#include "ACreateElement.h"

#include <cmath>
#include <cstdio>

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "AMeshLayer.h"
#include "APendingError.h"
#include "AToolCommandFactories.h"

namespace {

constexpr double kDefaultMinimumAngle = 22.5 * 3.141592653589793 / 180.0;

double CrossOf(const APoint& a, const APoint& b, const APoint& c)
{
    // Twice the signed area of the triangle: (0,0), (1,0), (0,1) gives 1, and three points on one
    // line give 0.
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

} // namespace

ACreateElement::ACreateElement(AMeshLayer* layer, const AScreenPoint& press) : meshLayer(layer)
{
    InitTriangle(layer, press, true, true);
    SetConstrain(true);
}

ACreateElement::~ACreateElement()
{
    // An element that was refused, never added or undone still belongs to this command; a placed
    // one is left to the mesh.
    if (element && !placed)
        DropElement();
    A_DELETE(savedSelection);
}

String ACreateElement::GetName()
{
    return String("Element Creation");
}

void ACreateElement::Refuse(uint16_t message)
{
    // Callers count on Raise not returning: ValidateTriangle drops the element before refusing,
    // and its next check would use a null element.
    APendingError::Raise(APendingError::kWarning, kCreationError, message);
}

APoint ACreateElement::ClickPoint(const AScreenPoint& point)
{
    // Takes the position of a node under the point without creating one, so the early steps test
    // the same corner that the finished triangle will use.
    if (AGraphicNode* node = meshLayer->GetMesh().FindNodeAt(meshLayer, point))
        return node->GetPosition();
    return meshLayer->ScreenToWorld(point);
}

AGraphicNode* ACreateElement::FindOrCreateNodeAt(const AScreenPoint& point)
{
    if (AGraphicNode* node = meshLayer->GetMesh().FindNodeAt(meshLayer, point))
        return node;
    return A_NEW AGraphicNode(meshLayer->ScreenToWorld(point));
}

void ACreateElement::DropElement()
{
    element->DetachFromNodes();
    element->ReleaseNodes();
    A_DELETE(element);
    element = nullptr;
}

void ACreateElement::ValidateStep(int32_t step)
{
    // Set before the inherited check so that a failure there finds this message pending, and
    // cleared once the check has passed.
    APendingError::Set(APendingError::kWarning, kCreationError, kNoTriangleMessage);
    AStretchTriangle::ValidateStep(step);
    APendingError::Clear();
    AGraphicMesh& mesh = meshLayer->GetMesh();
    if (step == 1 && mesh.IsInsideAwayFromNodes(ClickPoint(GetCorner(0))))
        Refuse(kOverlapMessage);
    if (step == 2) {
        const APoint first = ClickPoint(GetCorner(0));
        const APoint second = ClickPoint(GetCorner(1));
        // Two screen points apart may take one node: no triangle has one node twice.
        if (first.x == second.x && first.y == second.y)
            Refuse(kNoTriangleMessage);
        if (mesh.SegmentCrossesElements(first, second))
            Refuse(kOverlapMessage);
    }
    if (step == 3)
        ValidateTriangle();
}

void ACreateElement::ValidateTriangle()
{
    AGraphicNode* nodes[3];
    for (int32_t i = 0; i < 3; ++i)
        nodes[i] = FindOrCreateNodeAt(GetCorner(i));
    // Three nodes on one line make no triangle, whatever the minimum angle.
    element = A_NEW AGraphicElement(nodes[0], nodes[1], nodes[2]);
    if (CrossOf(nodes[0]->GetPosition(), nodes[1]->GetPosition(), nodes[2]->GetPosition()) == 0) {
        DropElement();
        Refuse(kNoTriangleMessage);
    }
    auto minimum = AToolCommandFactories::Installed().minimumAngle;
    const double angle = minimum ? minimum(GetCommandHandler()) : kDefaultMinimumAngle;
    if (meshLayer->GetMesh().OverlapsAnyElement(element)) {
        DropElement();
        Refuse(kOverlapMessage);
    }
    // The cosine falls as an angle grows, so the largest one belongs to the smallest corner. At
    // the default 22.5 degrees the limit is about 0.924; a corner of 20 degrees gives about 0.940
    // and is refused.
    if (element->MaxCornerCosine() > std::cos(angle)) {
        DropElement();
        char degrees[32];
        std::snprintf(degrees, sizeof degrees, "%6.3g", angle * 180 / 3.141592653589793);
        APendingError::SetParameter(1, String(degrees));
        Refuse(kAngleMessage);
    }
}

void ACreateElement::Do()
{
    AGraphicMesh& mesh = meshLayer->GetMesh();
    // The first Do saves the selection before changing it. On a redo the element must be attached
    // again, because Undo detached it from its nodes.
    if (!savedSelection)
        savedSelection = mesh.CreateTransferContainer(meshLayer);
    else
        element->AttachToNodes();
    mesh.AddElement(element);
    placed = true;
    mesh.DeselectAllParts(meshLayer, 0);
    element->Select(meshLayer);
}

void ACreateElement::Undo()
{
    AGraphicMesh& mesh = meshLayer->GetMesh();
    // Invalidated first, while the element is still in the mesh and attached to its nodes.
    element->Invalidate(meshLayer);
    mesh.RemoveElement(element);
    element->DetachFromNodes();
    placed = false;
    mesh.RemoveTransferred(meshLayer, savedSelection);
}
