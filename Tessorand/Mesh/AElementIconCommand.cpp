/*
 * Puts one icon on the selected elements of a mesh and can take it back. Do stores the index and
 * former icon of each changed element in two parallel arrays. Undo and Redo walk those arrays
 * instead of the selection, so the element order must still be the same when they run.
 */
#include "AElementIconCommand.h"

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AMeshLayer.h"

AElementIconCommand::AElementIconCommand(AMeshLayer* layer, AGraphicMesh* mesh, int32_t icon)
    : ASelectionCommand(layer, mesh), icon_(icon)
{
    SetUndoable(true);
    SetChangesTarget(true);
}

void AElementIconCommand::SetIcon(int32_t index, int32_t icon)
{
    auto* mesh = static_cast<AGraphicMesh*>(GetSelectionHolder());
    AGraphicElement* element = mesh->GraphicElementAt(index);
    // GetBounds of an element takes in its icon, so the area is invalidated with the old icon and
    // again with the new one.
    element->Invalidate(GetLayer());
    mesh->SetElementIcon(element, icon);
    element->Invalidate(GetLayer());
}

void AElementIconCommand::Do()
{
    ASelectionCommand::Do();
    auto* mesh = static_cast<AGraphicMesh*>(GetSelectionHolder());
    for (int32_t i = 0; i < mesh->ElementCount(); ++i) {
        AGraphicElement* element = mesh->GraphicElementAt(i);
        if (!element->IsSelected())
            continue;
        // Must be read before SetIcon overwrites it. An element without an icon gives 0, which
        // SetElementIcon later turns back into no entry.
        oldIcons_.InsertAt(mesh->GetElementIcon(element), -1);
        indices_.InsertAt(i, -1);
        SetIcon(i, icon_);
    }
}

void AElementIconCommand::Undo()
{
    ASelectionCommand::Undo();
    for (int32_t k = 0; k < indices_.Count(); ++k)
        SetIcon(indices_.Item(k), oldIcons_.Item(k));
}

void AElementIconCommand::Redo()
{
    ASelectionCommand::Redo();
    for (int32_t k = 0; k < indices_.Count(); ++k)
        SetIcon(indices_.Item(k), icon_);
}

String AElementIconCommand::GetName()
{
    return String("Element Icon Change");
}
