#pragma once

#include "ACommand.h"

class ALayer;

// Asks for a point of the drawing and flashes it in the layer's view; changes nothing.
class AGotoPositionCommand : public ACommand {
public:
    explicit AGotoPositionCommand(ALayer* layer);
    ~AGotoPositionCommand() override = default;

    void Do() override;

private:
    ALayer* layer_;
};
