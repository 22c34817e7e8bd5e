#pragma once
// Gives the selected elements an icon (0 removes it), undoably: the old icons are
// kept by the elements' positions in the mesh order at Do time.
#include <cstdint>

#include "ASelectionCommand.h"
#include "YBlock.h"

class AGraphicMesh;
class AMeshLayer;

class AElementIconCommand : public ASelectionCommand {
public:
    AElementIconCommand(AMeshLayer* layer, AGraphicMesh* mesh, int32_t icon);

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

private:
    void SetIcon(int32_t index, int32_t icon);

    int32_t icon_;
    YBlock<int32_t> oldIcons_;
    YBlock<int32_t> indices_;
};
