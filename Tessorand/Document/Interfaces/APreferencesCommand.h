#pragma once

#include <cstdint>

#include "ACommand.h"

class AMeshDocument;

// Runs the preferences dialog on the document; not undoable, but it counts as a
// change.
class APreferencesCommand : public ACommand {
public:
    APreferencesCommand(int16_t number, AMeshDocument* document);
    ~APreferencesCommand() override = default;

    void Do() override;

private:
    AMeshDocument* document_;
};
