/*
 * Gives the selected blocks one icon, undoably. Do records the block keys and their former icons
 * in two parallel lists. Undo and Redo set icons from those lists, so a selection changed in
 * between does not alter which blocks get them.
 */
#include "ACellIconCommand.h"

#include "ACellValueCursor.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"

ACellIconCommand::ACellIconCommand(AGridLayer* layer, int32_t icon)
    : ASelectionCommand(layer, layer->GetGrid()), fLayer(layer), fIcon(icon)
{
    SetUndoable(true);
    // The icons are stored with the document.
    SetChangesTarget(true);
}

void ACellIconCommand::Do()
{
    ASelectionCommand::Do();
    AGraphicGrid* grid = fLayer->GetGrid();
    if (grid == nullptr) {
        return;
    }
    fOldIcons.SetCount(0);
    fKeys.SetCount(0);
    // Both lists are filled before any icon is written, so the cursor has finished with the cell
    // values by then.
    ACellValueCursor cursor(*grid, ACellOverrideValues::kSelectedKey);
    while (cursor.Next()) {
        fOldIcons.InsertAt(grid->GetBlockIcon(cursor.GetBlock()), -1);
        fKeys.InsertAt(int32_t(ACellOverrideValues::Item(cursor.GetBlock())), -1);
    }
    for (int32_t i = 0; i < fKeys.Count(); ++i) {
        SetIcon(fKeys.At(i), fIcon);
    }
}

void ACellIconCommand::SetIcon(int32_t key, int32_t icon)
{
    AGraphicGrid* grid = fLayer->GetGrid();
    if (grid == nullptr) {
        return;
    }
    const ABlockId block(ABlockKey::FromWord(key).Index());
    // Marked for redrawing before and after the change, so neither the old nor the new look is
    // missed.
    grid->InvalidateBlock(fLayer, block);
    grid->SetBlockIcon(block, icon);
    grid->InvalidateBlock(fLayer, block);
}

void ACellIconCommand::Undo()
{
    ASelectionCommand::Undo();
    for (int32_t i = 0; i < fKeys.Count(); ++i) {
        SetIcon(fKeys.At(i), fOldIcons.At(i));
    }
}

void ACellIconCommand::Redo()
{
    ASelectionCommand::Redo();
    for (int32_t i = 0; i < fKeys.Count(); ++i) {
        SetIcon(fKeys.At(i), fIcon);
    }
}

String ACellIconCommand::GetName()
{
    return String("Cell Icon Change");
}
