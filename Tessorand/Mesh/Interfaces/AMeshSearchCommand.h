#pragma once
// The mesh layer's search (command 120): its nodes or its elements, by boundary,
// name, icon, number and parameters.
#include "ASearchCommand.h"

class AGraphicMesh;
class AMeshLayer;

class AMeshSearchCommand : public ASearchCommand {
public:
    AMeshSearchCommand(int16_t number, AMeshLayer* layer, AInteractionHandler* holder);

    // Every domain but nodes searches elements.
    ASearchDialog* ShowDialog(ALayer* layer) override;
    bool RunSearch() override;

private:
    bool SearchNodes(AGraphicMesh& mesh);
    bool SearchElements(AGraphicMesh& mesh);

    AMeshLayer* meshLayer_;
};
