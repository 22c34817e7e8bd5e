/*
 * Moves selected mesh nodes, or one dragged node, by a screen and world offset, and checks that
 * the mesh stays usable. BuildEdges records the edges that DrawFeedback draws during the drag;
 * CanMoveBy makes a trial move, validates it and takes it back; MoveBy makes the move and redraws;
 * EndDrag reports which elements moved. A single node dropped on another node is merged with it,
 * and mergeTarget_ then stands for the dragged node until the merge is undone. That state decides
 * which node the methods work on and who deletes the dragged one.
 */
#include "AMeshSelectionMover.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "ALayer.h"
#include "ALayerDocument.h"
#include "APendingError.h"
#include "ERR.h"

namespace {

// The angle is in radians. A view that is no layer, or a layer without a document, gets the
// default.
double MinimumAngle(ALayerView* view)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    ALayerDocument* document = layer != nullptr ? layer->GetLayerDocument() : nullptr;
    return document != nullptr ? document->GetMinAngle() : ALayerDocument::kDefaultMinAngle;
}

APoint WorldOffset(ALayerView* view, const AScreenPoint& offset)
{
    ALayer* layer = dynamic_cast<ALayer*>(view);
    return layer != nullptr ? layer->ScreenToWorldOffset(offset) : APoint();
}

// Calling this with sign 1 and then -1 restores the points: an x of 10 with offset 5 becomes 15,
// then 10 again.
void Shift(YBlock<AScreenPoint>& points, const AScreenPoint& offset, int32_t sign)
{
    for (int32_t i = 0; i < points.Count(); ++i) {
        AScreenPoint& p = points.Data()[i];
        p.x += sign * offset.x;
        p.y += sign * offset.y;
    }
}

// The cast is unchecked, so the nodes of the mesh must be AGraphicNode objects.
bool IsGraphicNodeSelected(AMeshNode* node)
{
    return static_cast<AGraphicNode*>(node)->IsSelected();
}

// The elements around the node are redrawn too, because their edges move with it. The qualified
// call runs the AGraphicItem version and bypasses an override.
void InvalidateWithElements(ALayerView* view, AGraphicNode* node)
{
    node->AGraphicItem::Invalidate(view);
    for (int32_t i = 0; i < node->ElementCount(); ++i)
        node->GraphicElementAt(i)->AGraphicItem::Invalidate(view);
}

// Works on edges, not sizes: {0,0,10,10} and {20,5,10,10} give {0,0,30,15}. An empty rectangle is
// not special and would stretch the result to its corner, so a caller must start from a real box.
AScreenRect Unite(const AScreenRect& a, const AScreenRect& b)
{
    const int32_t left = std::min(a.x, b.x);
    const int32_t top = std::min(a.y, b.y);
    const int32_t right = std::max(a.x + a.width, b.x + b.width);
    const int32_t bottom = std::max(a.y + a.height, b.y + b.height);
    return AScreenRect{left, top, right - left, bottom - top};
}

} // namespace

AMeshSelectionMover::AMeshSelectionMover(AGraphicItem* clickedPart, int32_t partKind)
    : clickedPart_(clickedPart), partKind_(partKind)
{
    // For another part kind draggedNode_ is left as it was initialised; for kind 1 it becomes null
    // if the clicked part is not a node.
    if (partKind_ == 1)
        draggedNode_ = dynamic_cast<AGraphicNode*>(clickedPart_);
}

AMeshSelectionMover::~AMeshSelectionMover()
{
    // While a merge stands, the mesh uses the target in place of the dragged node, so this object
    // owns the dragged node and deletes it. UndoMerge clears mergeTarget_, which leaves the node
    // to the mesh.
    if (draggedNode_ != nullptr && mergeTarget_ != nullptr)
        delete draggedNode_;
}

void AMeshSelectionMover::Collect(AGraphicMesh& mesh)
{
    AddSelectionOf(mesh);
}

void AMeshSelectionMover::BuildEdges(ALayerView* view, AGraphicMesh& mesh)
{
    view_ = view;
    mesh_ = &mesh;
    YBlock<AMeshNode*> neighbours;
    // With one moving node, each of its edges has one moving and one fixed end, so the lists for
    // edges between two moving nodes stay empty.
    if (SingleNode()) {
        draggedNode_->GetNeighbours(neighbours);
        for (int32_t k = 0; k < neighbours.Count(); ++k) {
            movingEnds_.InsertAt(draggedNode_->GetScreenPosition(view), -1);
            fixedEnds_.InsertAt(static_cast<AGraphicNode*>(neighbours.Item(k))->GetScreenPosition(view), -1);
        }
        return;
    }
    for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
        AGraphicNode* node = mesh.GraphicNodeAt(i);
        if (!node->IsSelected())
            continue;
        // The block is reused for each selected node, so it is emptied before the next neighbours
        // are asked for.
        neighbours.Clear();
        node->GetNeighbours(neighbours);
        for (int32_t k = 0; k < neighbours.Count(); ++k) {
            auto* other = static_cast<AGraphicNode*>(neighbours.Item(k));
            // An unselected neighbour stays put, so this edge stretches. Both lists grow in step:
            // the same index in movingEnds_ and fixedEnds_ names one edge.
            if (!other->IsSelected()) {
                movingEnds_.InsertAt(node->GetScreenPosition(view), -1);
                fixedEnds_.InsertAt(other->GetScreenPosition(view), -1);
            } else if (std::less<AGraphicNode*>()(other, node)) {
                // Each edge between two moving nodes once: from the later of the pair.
                bothStarts_.InsertAt(node->GetScreenPosition(view), -1);
                bothEnds_.InsertAt(other->GetScreenPosition(view), -1);
            }
        }
    }
}

void AMeshSelectionMover::DrawFeedback(ALayerView* view, AGraphicMesh&, const AScreenPoint& offset)
{
    // The offset is the whole distance from the start of the drag, not a step since the last call.
    // The stored points are shifted for drawing and shifted back below, so they keep describing
    // the start; fixedEnds_ is not shifted.
    Shift(bothStarts_, offset, 1);
    Shift(bothEnds_, offset, 1);
    Shift(movingEnds_, offset, 1);
    if (ALayer* layer = dynamic_cast<ALayer*>(view)) {
        layer->DrawSegments(bothStarts_, bothEnds_);
        layer->DrawSegments(movingEnds_, fixedEnds_);
    }
    Shift(bothStarts_, offset, -1);
    Shift(bothEnds_, offset, -1);
    Shift(movingEnds_, offset, -1);
}

void AMeshSelectionMover::GetDragBounds(AScreenRect* out, ALayerView* view, AGraphicMesh& mesh)
{
    // A single node gives a box of one pixel.
    if (SingleNode()) {
        const AScreenPoint p = draggedNode_->GetScreenPosition(view);
        *out = AScreenRect{p.x, p.y, 1, 1};
        return;
    }
    bool any = false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
        AGraphicNode* node = mesh.GraphicNodeAt(i);
        if (!node->IsSelected())
            continue;
        const AScreenPoint p = node->GetScreenPosition(view);
        // The first selected node sets all four edges. Starting from the zeros would pull the box
        // to the origin.
        left = any ? std::min(left, p.x) : p.x;
        top = any ? std::min(top, p.y) : p.y;
        right = any ? std::max(right, p.x) : p.x;
        bottom = any ? std::max(bottom, p.y) : p.y;
        // The far edges are inclusive, hence the added 1 in the result: nodes at x 10 and 14 give
        // a width of 5.
        any = true;
    }
    *out = AScreenRect{left, top, right - left + 1, bottom - top + 1};
}

// After a merge the elements hang on the target, so it answers for the dragged node.
AGraphicNode* AMeshSelectionMover::ReferenceNode() const
{
    return mergeTarget_ != nullptr ? mergeTarget_ : draggedNode_;
}

void AMeshSelectionMover::InvalidateAffected(ALayerView* view)
{
    if (SingleNode()) {
        InvalidateWithElements(view, ReferenceNode());
        return;
    }
    for (int32_t i = 0; i < nodes_.Count(); ++i)
        InvalidateWithElements(view, nodes_.Item(i));
}

void AMeshSelectionMover::MoveBy(ALayerView* view, AGraphicMesh& mesh, const AScreenPoint& offset, const APoint& world,
                                 int32_t back)
{
    // The first call marks the old place and the second the new one. After a merge or its undoing,
    // the second call may work on a different node, since ReferenceNode() is asked again.
    InvalidateAffected(view);
    Move(view, mesh, offset, world, back);
    InvalidateAffected(view);
}

void AMeshSelectionMover::Move(ALayerView* view, AGraphicMesh& mesh, const AScreenPoint& offset, const APoint& world,
                               int32_t back)
{
    // Several nodes are moved by the world offset alone; the screen offset and back matter only to
    // a single node, which can merge.
    if (!SingleNode()) {
        for (int32_t i = 0; i < nodes_.Count(); ++i) {
            const APoint p = nodes_.Item(i)->GetPosition();
            nodes_.Item(i)->SetPosition(APoint(p.x + world.x, p.y + world.y));
        }
        return;
    }
    AGraphicNode* reference = ReferenceNode();
    const AScreenPoint s = reference->GetScreenPosition(view);
    const APoint p = reference->GetPosition();
    MoveSingleNode(view, mesh, AScreenPoint{s.x + offset.x, s.y + offset.y}, APoint(p.x + world.x, p.y + world.y),
                   back);
}

void AMeshSelectionMover::UndoMerge(ALayerView* view, AGraphicMesh& mesh)
{
    // Gives the dragged node back to the elements it had before the merge, which is why
    // mergedElements_ must be filled before merging. The position is left to the caller.
    mesh.ReplaceNode(mergeTarget_, draggedNode_, mergedElements_, false);
    if (targetWasSelected_ != 0)
        mergeTarget_->AGraphicItem::Select(view);
    else
        mergeTarget_->AGraphicItem::Deselect(view);
    // Cleared last, since the lines above still need the target. From here the destructor no
    // longer deletes the dragged node.
    mergeTarget_ = nullptr;
    mergedElements_.Clear();
}

void AMeshSelectionMover::MoveSingleNode(ALayerView* view, AGraphicMesh& mesh, const AScreenPoint& screen,
                                         const APoint& world, int32_t back)
{
    // An earlier merge is undone first, so at most one stands at a time and the dragged node has
    // its own elements again for the tests below.
    if (mergeTarget_ != nullptr)
        UndoMerge(view, mesh);
    // On the way back no node is looked for, so undoing a move cannot cause a new merge.
    AGraphicNode* found = back != 0 ? nullptr : mesh.FindNodeAt(view, screen);
    if (found == nullptr || found == draggedNode_) {
        draggedNode_->SetPosition(world);
        return;
    }
    // If one element has both nodes, merging would put the same node in two of its corners. The
    // merge is refused and the node stays where it is.
    for (int32_t i = 0; i < draggedNode_->ElementCount(); ++i)
        if (draggedNode_->ElementAt(i)->HasNode(found)) {
            failedMerge_ = 1;
            return;
        }
    // The target's selection and the dragged node's elements are noted before MergeNodes changes
    // the mesh, because UndoMerge restores from them.
    targetWasSelected_ = found->IsSelected() ? 1 : 0;
    mergedElements_.Clear();
    for (int32_t i = 0; i < draggedNode_->ElementCount(); ++i)
        mergedElements_.InsertAt(draggedNode_->ElementAt(i), -1);
    mesh.MergeNodes(draggedNode_, found);
    mergeTarget_ = found;
}

bool AMeshSelectionMover::Classify(AGraphicMesh& mesh, YBlock<AElement*>& unchanged, YBlock<AElement*>& movedWhole,
                                   YBlock<AElement*>& deformed, YBlock<AElement*>& movedBorder,
                                   AScreenRect& movedBounds, ALayerView* view)
{
    // For a single node, its elements are deformed and the other boundary elements go to
    // unchanged. The latter are dropped if the node is inside the mesh. The two moved lists and
    // movedBounds are left untouched.
    if (SingleNode()) {
        AGraphicNode* node = ReferenceNode();
        for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
            AElement* element = mesh.ElementAt(i);
            if (element->HasNode(node))
                deformed.InsertAt(element, -1);
            else if (element->IsOnBoundary())
                unchanged.InsertAt(element, -1);
        }
        if (!node->IsOnBoundary())
            unchanged.Clear();
        return false;
    }
    bool touchesBoundary = false;
    bool anyMoved = false;
    for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
        AElement* element = mesh.ElementAt(i);
        const uint16_t n = element->NodeCount();
        int32_t k = 0;
        for (uint16_t j = 0; j < n; ++j)
            k += IsGraphicNodeSelected(element->GetNode(j)) ? 1 : 0;
        // k counts the selected corners. For a triangle, 0 means unchanged, 1 or 2 deformed, and 3
        // moved as a whole.
        if (k == 0) {
            unchanged.InsertAt(element, -1);
            continue;
        }
        if (k != n) {
            deformed.InsertAt(element, -1);
            continue;
        }
        movedWhole.InsertAt(element, -1);
        AScreenRect box;
        static_cast<AGraphicElement*>(element)->GetHitBounds(view, &box);
        // The first box is taken as it is, because Unite would count the default rectangle as a
        // real one.
        movedBounds = anyMoved ? Unite(movedBounds, box) : box;
        anyMoved = true;
        // l counts the sides behind which lies an element that also moves whole. A triangle with
        // two such neighbours and none on the third side has l = 2, not 3, and so belongs to the
        // border of the moved region.
        int32_t l = 0;
        for (uint16_t j = 0; j < n; ++j) {
            AElement* across = element->NeighbourAcross(j);
            bool whole = across != nullptr;
            for (uint16_t m = 0; whole && m < across->NodeCount(); ++m)
                whole = IsGraphicNodeSelected(across->GetNode(m));
            l += whole ? 1 : 0;
        }
        if (l != n) {
            movedBorder.InsertAt(element, -1);
            touchesBoundary = touchesBoundary || element->IsOnBoundary();
        }
    }
    // The unchanged elements are kept only if the moved region reaches the mesh boundary.
    if (!touchesBoundary)
        unchanged.Clear();
    return touchesBoundary;
}

bool AMeshSelectionMover::Validate(ALayerView* view, AGraphicMesh& mesh)
{
    YBlock<AElement*> unchanged, movedWhole, deformed, movedBorder;
    AScreenRect movedBounds{};
    const bool touches = Classify(mesh, unchanged, movedWhole, deformed, movedBorder, movedBounds, view);
    // A region that touches the boundary is passed with all its whole elements, otherwise only
    // with its border. Failures here only set the pending error; CanMoveBy raises it.
    if (!mesh.ValidateMove(view, unchanged, touches ? movedWhole : movedBorder, deformed, movedBounds,
                           touches ? 1 : 0)) {
        APendingError::Set(APendingError::kWarning, kMoveError, kOverlapMessage);
        return false;
    }
    // A larger cosine means a sharper corner, so the maximum stands for the smallest angle. With a
    // limit of 20 degrees (cosine 0.940), a corner of 15 degrees (0.966) fails. No deformed
    // elements leave c at 0.
    double c = 0;
    for (int32_t i = 0; i < deformed.Count(); ++i)
        c = std::max(c, deformed.Item(i)->MaxCornerCosine());
    const double angle = MinimumAngle(view);
    if (std::cos(angle) < c) {
        char text[32];
        std::snprintf(text, sizeof text, "%6.3g", angle * 180 / 3.141592653589793);
        APendingError::Set(APendingError::kWarning, kMoveError, kAngleMessage);
        APendingError::SetParameter(1, String(text));
        return false;
    }
    // A cosine of 1 is an angle of zero, a collapsed element. This is reached when the limit
    // itself is zero, since a positive limit already fails it above.
    if (c == 1) {
        APendingError::Set(APendingError::kError, kMoveError, kNodeMessage);
        return false;
    }
    return true;
}

bool AMeshSelectionMover::CanMoveBy(ALayerView* view, AGraphicMesh& mesh, const AScreenPoint& offset)
{
    const APoint world = WorldOffset(view, offset);
    // Uses Move rather than MoveBy, so the trial is not redrawn.
    Move(view, mesh, offset, world, 0);
    // A refused merge has left the node in place, so it is reported before the reversing move.
    if (failedMerge_ != 0)
        APendingError::Raise(APendingError::kWarning, kMoveError, kNodeMessage);
    // The result is held until the mesh is back in place, because ERR_FailSilent does not return.
    // The method therefore answers true or fails, never false.
    const bool valid = Validate(view, mesh);
    Move(view, mesh, AScreenPoint{-offset.x, -offset.y}, APoint(-world.x, -world.y), 1);
    if (!valid)
        ERR_FailSilent();
    return true;
}

void AMeshSelectionMover::EndDrag(ALayerView*, AGraphicMesh& mesh, int32_t)
{
    YBlock<AElement*> lists[3]; // unchanged, moved whole, deformed
    // After a merge this is the target, so the elements taken over from the dragged node count as
    // deformed along with the target's own.
    AGraphicNode* node = SingleNode() ? ReferenceNode() : nullptr;
    for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
        AElement* element = mesh.ElementAt(i);
        int32_t list = 0;
        if (node != nullptr) {
            list = element->HasNode(node) ? 2 : 0;
        } else {
            int32_t k = 0;
            for (uint16_t j = 0; j < element->NodeCount(); ++j)
                k += IsGraphicNodeSelected(element->GetNode(j)) ? 1 : 0;
            // Each element lands in exactly one list. Unlike Classify, nothing is dropped
            // afterwards, so the mesh hears about all its elements.
            list = k == 0 ? 0 : k == element->NodeCount() ? 1 : 2;
        }
        lists[list].InsertAt(element, -1);
    }
    mesh.NotifyMoved(lists[0], lists[1], lists[2]);
}

int32_t AMeshSelectionMover::IsSingleNode(int32_t, AGraphicMesh*) const
{
    return SingleNode() ? 1 : 0;
}
