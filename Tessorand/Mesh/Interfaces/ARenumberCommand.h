#pragma once
// Gives the elements and nodes of a drawn mesh consecutive numbers from first
// numbers the user chooses, optionally replacing the node numbering by the one
// of smallest spread; undo gives every item its old number and the nodes
// their old order ("Renumber").
#include <cstdint>
#include <utility>
#include <vector>

#include "ACommand.h"
#include "ARenumberSettings.h"
#include "YBlock.h"

class ADialogBox;
class AGraphicMesh;
class ALayer;
class AMeshNode;

class ARenumberCommand : public ACommand {
public:
    ARenumberCommand(int16_t number, ALayer* layer, AGraphicMesh* mesh);

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

    // Both first numbers read, and the last number of each block stays within 32 bits.
    static bool AreValid(const ARenumberSettings& settings, int32_t elements, int32_t nodes);

protected:
    // Shows the dialog once with both fields at 1; false when the user cancels.
    virtual bool AskSettings(ADialogBox* dialog, ARenumberSettings& settings);
    virtual void RefuseNumbers();

private:
    bool ChooseSettings(ARenumberSettings& settings);
    void Renumber();
    void Optimize();

    ALayer* layer_;
    AGraphicMesh* mesh_;
    ARenumberSettings settings_;
    bool optimize_ = false;
    YBlock<int32_t> oldElementNumbers_;
    std::vector<std::pair<AMeshNode*, int32_t>> oldNodeNumbers_;
    std::vector<std::pair<AMeshNode*, int32_t>> newNodeNumbers_;
    bool numbersSaved_ = false;
};
