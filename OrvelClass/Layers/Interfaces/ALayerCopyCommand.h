#pragma once

#include "ACommand.h"

class ALayer;

// Puts the layer's selected objects on the clipboard as text; changes nothing.
class ALayerCopyCommand : public ACommand {
public:
    explicit ALayerCopyCommand(ALayer* layer);
    ~ALayerCopyCommand() override = default;

    void Do() override;

private:
    ALayer* layer_;
};
