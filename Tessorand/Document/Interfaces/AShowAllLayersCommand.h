#pragma once

#include <cstdint>

#include "ACommand.h"

class AMeshDocument;

// The document command that shows every layer; not undoable, but it counts as a change.
class AShowAllLayersCommand : public ACommand {
public:
    AShowAllLayersCommand(int16_t number, AMeshDocument* document);
    ~AShowAllLayersCommand() override = default;

    void Do() override;

private:
    AMeshDocument* document_;
};
