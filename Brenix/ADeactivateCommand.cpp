/*
 * Flips the activity of the selected blocks. A toggle is its own inverse, so Do, Undo and Redo all
 * run ToggleRecorded over the same recorded keys and no former state is kept.
 */
#include "ADeactivateCommand.h"

#include "ACellValueCursor.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"

ADeactivateCommand::ADeactivateCommand(AGridLayer* layer, int32_t modifiers)
    : ASelectionCommand(layer, layer->GetGrid()), fLayer(layer), fModifiers(modifiers)
{
    SetUndoable(true);
    // The blocks' activity is stored with the document.
    SetChangesTarget(true);
}

void ADeactivateCommand::Do()
{
    ASelectionCommand::Do();
    AGraphicGrid* grid = fLayer->GetGrid();
    if (grid == nullptr) {
        return;
    }
    // Emptied first, as a key listed twice would be toggled twice and end unchanged.
    fKeys.SetCount(0);
    ACellValueCursor cursor(*grid, ACellOverrideValues::kSelectedKey);
    while (cursor.Next()) {
        fKeys.InsertAt(int32_t(ACellOverrideValues::Item(cursor.GetBlock())), -1);
    }
    // The keys are complete before the first toggle, so later selection changes do not affect
    // which blocks are toggled back.
    ToggleRecorded();
}

void ADeactivateCommand::ToggleRecorded()
{
    AGraphicGrid* grid = fLayer->GetGrid();
    if (grid == nullptr) {
        return;
    }
    for (int32_t i = 0; i < fKeys.Count(); ++i) {
        const ABlockId block(ABlockKey::FromWord(fKeys.At(i)).Index());
        grid->ToggleBlockActive(block);
        grid->InvalidateBlock(fLayer, block);
    }
}

void ADeactivateCommand::Undo()
{
    ASelectionCommand::Undo();
    ToggleRecorded();
}

void ADeactivateCommand::Redo()
{
    ASelectionCommand::Redo();
    ToggleRecorded();
}

String ADeactivateCommand::GetName()
{
    return String("Deactivate");
}
