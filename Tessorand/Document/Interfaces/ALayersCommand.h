#pragma once

#include <cstdint>

#include "ACommand.h"

class AMeshDocument;

// Runs the layers and parameters dialog on the document's layers; not undoable, but
// it counts as a change.
class ALayersCommand : public ACommand {
public:
    ALayersCommand(int16_t number, AMeshDocument* document);
    ~ALayersCommand() override = default;

    void Do() override;

private:
    AMeshDocument* document_;
};
