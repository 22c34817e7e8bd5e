#pragma once

#include <cstdint>

#include "ASelectionCommand.h"
#include "YBlock.h"

class AGridLayer;

// Sets the icon of the selected blocks, undoably ("Cell Icon Change").
class ACellIconCommand : public ASelectionCommand {
public:
    // Icon 0 removes the icons.
    ACellIconCommand(AGridLayer* layer, int32_t icon);

    void Do() override;
    void Undo() override;
    void Redo() override;
    String GetName() override;

private:
    void SetIcon(int32_t key, int32_t icon);

    AGridLayer* fLayer;
    int32_t fIcon;
    YBlock<int32_t> fOldIcons;
    YBlock<int32_t> fKeys;
};
