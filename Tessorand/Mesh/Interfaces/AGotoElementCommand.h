#pragma once
// Asks for a element number and selects and flashes that element, or the next
// numbered one after an alert when no element carries the number.
#include "ASelectionCommand.h"

class AGraphicMesh;
class AMeshLayer;

class AGotoElementCommand : public ASelectionCommand {
public:
    AGotoElementCommand(AMeshLayer* layer, AGraphicMesh* mesh);

    void Do() override;
};
