#pragma once

#include <cstdint>

#include "ACommand.h"

class AGridLayer;

// Sets one grid line to a typed position, undoably ("Set Line Pos"). Do and
// Undo swap the new and the replaced offset.
class ASetLinePosCommand : public ACommand {
public:
    // Positions are world coordinates, not offsets.
    ASetLinePosCommand(AGridLayer* view, bool column, int32_t index, double position);

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

private:
    AGridLayer* fView;
    bool fColumn;
    int32_t fIndex;
    double fOffset = 0;
    double fReplaced = 0;
};
