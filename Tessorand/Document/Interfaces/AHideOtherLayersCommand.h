#pragma once

#include <cstdint>

#include "ACommand.h"

class AMeshDocument;

// The document command that hides every layer but the current one; not undoable, but it counts as a change.
class AHideOtherLayersCommand : public ACommand {
public:
    AHideOtherLayersCommand(int16_t number, AMeshDocument* document);
    ~AHideOtherLayersCommand() override = default;

    void Do() override;

private:
    AMeshDocument* document_;
};
