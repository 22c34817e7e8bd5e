#pragma once
// Grows the element selection to every element reached from a selected one
// over shared edges, with a work list so that long chains need no deep calls.
#include "ASelectionCommand.h"

class AGraphicMesh;
class AMeshLayer;

class ASelectConnectedCommand : public ASelectionCommand {
public:
    ASelectConnectedCommand(AMeshLayer* layer, AGraphicMesh* mesh);

    void Do() override;
};
