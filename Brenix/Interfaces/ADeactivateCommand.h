#pragma once

#include <cstdint>

#include "ASelectionCommand.h"
#include "YBlock.h"

class AGridLayer;

// Toggles the activity of the selected blocks, undoably ("Deactivate"); the
// selection stays.
class ADeactivateCommand : public ASelectionCommand {
public:
    ADeactivateCommand(AGridLayer* layer, int32_t modifiers);

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

private:
    void ToggleRecorded();

    AGridLayer* fLayer;
    int32_t fModifiers; // kept, not used
    YBlock<int32_t> fKeys;
};
