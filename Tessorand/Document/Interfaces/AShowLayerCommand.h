#pragma once

#include <cstdint>

#include "ACommand.h"

class ALayer;
class AMeshDocument;

// The document command that shows or hides one layer; not undoable, but it counts as
// a change.
class AShowLayerCommand : public ACommand {
public:
    AShowLayerCommand(int16_t number, AMeshDocument* document, int32_t show, ALayer* layer);
    ~AShowLayerCommand() override = default;

    void Do() override;

private:
    AMeshDocument* document_;
    int32_t show_;
    ALayer* layer_;
};
