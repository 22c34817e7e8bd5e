#pragma once
// Asks for a node number and selects and flashes that node, or the next
// numbered one after an alert when no node carries the number.
#include "ASelectionCommand.h"

class AGraphicMesh;
class AMeshLayer;

class AGotoNodeCommand : public ASelectionCommand {
public:
    AGotoNodeCommand(AMeshLayer* layer, AGraphicMesh* mesh);

    void Do() override;
};
