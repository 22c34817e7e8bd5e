/*
 * Runs a dialog asking for a block, then selects that block on the layer's grid and flashes its
 * centre; without a valid answer it ends before touching the grid.
 */
#include "AGotoBlockCommand.h"

#include "AGotoBlockDialog.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"

AGotoBlockCommand::AGotoBlockCommand(AGridLayer* layer) : ASelectionCommand(layer, layer->GetGrid()), fLayer(layer) {}

void AGotoBlockCommand::Do()
{
    ASelectionCommand::Do();
    AGraphicGrid* grid = fLayer->GetGrid();
    if (grid == nullptr) {
        return;
    }
    AGotoBlockDialog* dialog = A_NEW AGotoBlockDialog(grid->GetRowCount(), grid->GetColumnCount());
    dialog->Open();
    dialog->ShowRanges();
    const int32_t confirmed = dialog->RunModal();
    int32_t column = 0, row = 0;
    // The fields are read before Close, and confirmed but out-of-range numbers count as no choice.
    const bool read = confirmed != 0 && dialog->ReadBlock(&column, &row);
    dialog->Close(false);
    if (!read) {
        return;
    }
    // The grid layer's deselection does nothing: the other blocks stay selected.
    fLayer->DeselectAllParts(fLayer, 0);
    // ABlockId takes the row first, unlike ReadBlock.
    const ABlockId block(row, column);
    grid->SelectBlock(block);
    grid->InvalidateBlock(fLayer, block);
    fLayer->FlashPosition(grid->GetBlockCenter(block));
}
