#pragma once
// Selects every element whose smallest angle is below the document's minimum
// angle and shows the first of them; with none it says so in "dNoBadGuys".
#include "ASelectionCommand.h"

class AGraphicMesh;
class AMeshLayer;

class ASelectAcuteElements : public ASelectionCommand {
public:
    ASelectAcuteElements(AMeshLayer* layer, AGraphicMesh* mesh);

    void Do() override;
};
