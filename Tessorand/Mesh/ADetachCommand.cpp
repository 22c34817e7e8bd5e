/*
 * Splits the selected elements of a mesh off from their neighbours by giving each node on the
 * selection border a copy and moving the selected elements to it. Do makes the pairs through
 * DetachNode, which records node, copy, moved elements and their count in lists kept in step. Undo
 * and Redo replay those lists through MoveElements, then CarryInnerNodes shifts the nodes that
 * needed no copy. Do has to run first, since the lists are filled there alone.
 */
#include "ADetachCommand.h"

#include "ADragTracker.h"
#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "ALayer.h"
#include "ERR.h"

ADetachCommand::ADetachCommand(int16_t number, ALayer* layer, AGraphicMesh* mesh, bool drag, const AScreenPoint& point)
    : ASelectionCommand(layer, mesh), layer_(layer), mesh_(mesh), drag_(drag), point_(point)
{
    ACommandHandler* owner = layer != nullptr ? layer->GetOwner() : nullptr;
    Setup(number, owner, true, true, owner);
}

ADetachCommand::~ADetachCommand()
{
    // The marks sit on nodes that can outlive this command, so they are cleared before it goes.
    for (int32_t i = 0; i < mesh_->NodeCount(); ++i)
        for (int32_t mark : {kPairMark, kDeselectedMark, kExaminedMark})
            mesh_->GraphicNodeAt(i)->ClearUserFlag(mark);
    // After an undo the copies are out of the mesh and belong to this command. Otherwise the mesh
    // holds them and they must stay.
    if (undone_)
        copies_.DeleteAll();
}

String ADetachCommand::GetName()
{
    return String("Detach");
}

void ADetachCommand::Do()
{
    ERR_FRAME(frame, "AGraphicMesh") {
        ASelectionCommand::Do();
        // Set before the loop, so that a failure part way through still undoes the pairs already
        // made.
        listsMade_ = true;
        // Copies appended during the loop are visited too.
        for (int32_t i = 0; i < mesh_->NodeCount(); ++i)
            if (AGraphicNode* node = mesh_->GraphicNodeAt(i); node->IsSelected())
                DetachNode(node);
        if (drag_)
            StartDrag();
    }
    ERR_ON_FAILURE(frame) {
        if (listsMade_)
            Undo();
        SetUndoable(false);
    }
}

void ADetachCommand::DetachNode(AGraphicNode* node)
{
    int32_t selected = 0;
    if (node->IsOnSelectionBorder(&selected)) {
        auto* copy = A_NEW AGraphicNode(node->GetPosition());
        node->SetUserFlag(kPairMark);
        copy->SetUserFlag(kPairMark);
        int32_t count = 0;
        // Counts down because ReplaceNode takes the element out of this node's list, which would
        // shift the elements not yet visited.
        for (int32_t k = node->ElementCount() - 1; k >= 0; --k) {
            AGraphicElement* element = node->GraphicElementAt(k);
            if (!element->IsSelected())
                continue;
            element->ReplaceNode(node, copy);
            element->AGraphicItem::Invalidate(layer_);
            moved_.InsertAt(element, -1);
            ++count;
        }
        duplicated_.InsertAt(node, -1);
        copies_.InsertAt(copy, -1);
        // The count marks where this pair's run in moved_ ends, so it has to be recorded even
        // though the elements are already listed.
        counts_.InsertAt(count, -1);
        mesh_->AddNode(copy);
        node->DeselectItem(layer_);
        copy->AGraphicItem::Select(layer_);
    }
    if (selected == 0) {
        node->DeselectItem(layer_);
        node->SetUserFlag(kDeselectedMark);
    } else {
        node->SetUserFlag(kExaminedMark);
    }
}

void ADetachCommand::StartDrag()
{
    AInteractionHandler* handler = nullptr;
    AGraphicItem* part = nullptr;
    int32_t kind = 0;
    layer_->FindPart(layer_, point_, 2, &handler, &part, &kind);
    auto* tracker = A_NEW ADragTracker();
    tracker->InitDrag(0, layer_->GetOwner(), layer_, point_, handler, part, kind, true);
    layer_->PostCommand(tracker);
}

// The runs of all pairs lie end to end in moved_. With counts 2 and 3, pair 0 owns entries 0 and
// 1, and pair 1 starts at first = 2 and owns entries 2 to 4.
void ADetachCommand::MoveElements(int32_t pair, int32_t first, AGraphicNode* from, AGraphicNode* to)
{
    for (int32_t k = first; k < first + counts_.Item(pair); ++k) {
        moved_.Item(k)->AGraphicItem::Invalidate(layer_);
        moved_.Item(k)->ReplaceNode(from, to);
    }
}

// Inner nodes have no copy that remembers the other position, so the shift is taken from one pair.
// With from at (2, 3) and to at (5, 7), each moves by (3, 4). Pair-marked nodes are skipped
// because each half keeps its own position.
void ADetachCommand::CarryInnerNodes(AGraphicNode* from, AGraphicNode* to)
{
    const APoint a = from->GetPosition();
    const APoint b = to->GetPosition();
    const APoint offset(b.x - a.x, b.y - a.y);
    for (int32_t i = 0; i < mesh_->NodeCount(); ++i) {
        AGraphicNode* node = mesh_->GraphicNodeAt(i);
        if (!node->IsSelected() || !node->TestUserFlag(kExaminedMark) || node->TestUserFlag(kPairMark))
            continue;
        const APoint p = node->GetPosition();
        node->SetPosition(APoint(p.x + offset.x, p.y + offset.y));
        for (int32_t k = 0; k < node->ElementCount(); ++k)
            node->GraphicElementAt(k)->AGraphicItem::Invalidate(layer_);
    }
}

void ADetachCommand::Undo()
{
    // The selection after is taken at the first undo: before the copies leave.
    ASelectionCommand::Undo();
    if (listsMade_) {
        int32_t first = 0;
        for (int32_t i = 0; i < duplicated_.Count(); ++i) {
            mesh_->RemoveNode(copies_.Item(i));
            duplicated_.Item(i)->AGraphicItem::Select(layer_);
            copies_.Item(i)->DeselectItem(layer_);
            copies_.Item(i)->AGraphicItem::Invalidate(layer_);
            MoveElements(i, first, copies_.Item(i), duplicated_.Item(i));
            first += counts_.Item(i);
        }
    }
    if (listsMade_ && duplicated_.Count() > 0) {
        const int32_t last = duplicated_.Count() - 1;
        CarryInnerNodes(copies_.Item(last), duplicated_.Item(last));
    }
    // Hands the copies to the destructor until Redo puts them back into the mesh.
    undone_ = true;
}

void ADetachCommand::Redo()
{
    ASelectionCommand::Redo();
    if (listsMade_) {
        int32_t first = 0;
        for (int32_t i = 0; i < duplicated_.Count(); ++i) {
            mesh_->AddNode(copies_.Item(i));
            MoveElements(i, first, duplicated_.Item(i), copies_.Item(i));
            first += counts_.Item(i);
        }
        if (duplicated_.Count() > 0) {
            const int32_t last = duplicated_.Count() - 1;
            CarryInnerNodes(duplicated_.Item(last), copies_.Item(last));
        }
        for (int32_t i = 0; i < duplicated_.Count(); ++i)
            duplicated_.Item(i)->DeselectItem(layer_);
    }
    undone_ = false;
}
