#pragma once
// The grid layer's search (command 120): its blocks, column by column, by
// boundary, icon, column, row and parameters.
#include "ASearchCommand.h"

class AGraphicGrid;
class AGridLayer;

class AGridSearchCommand : public ASearchCommand {
public:
    AGridSearchCommand(int16_t number, AGridLayer* layer, AInteractionHandler* holder);

    ASearchDialog* ShowDialog(ALayer* layer) override;
    // A grid whose lever is up is locked first.
    bool RunSearch() override;

private:
    bool MeetsCriteria(AGraphicGrid& grid, int32_t column, int32_t row);

    AGridLayer* gridLayer_;
};
