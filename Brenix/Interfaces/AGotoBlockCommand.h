#pragma once

#include "ASelectionCommand.h"

class AGridLayer;

// Asks for a block by column and row, selects it and flashes its centre.
class AGotoBlockCommand : public ASelectionCommand {
public:
    explicit AGotoBlockCommand(AGridLayer* layer);

    void Do() override;

private:
    AGridLayer* fLayer;
};
