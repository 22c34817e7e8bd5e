#pragma once

#include <cstdint>

#include "ACommand.h"

class ADialogBox;
class AMeshDocument;

// The document command that lets the modeller set the drawing's world extent;
// not undoable, but it counts as a change.
class ADrawingSizeCommand : public ACommand {
public:
    ADrawingSizeCommand(int16_t number, AMeshDocument* document);
    ~ADrawingSizeCommand() override = default;

    void Do() override;

private:
    // Shows the current extent and runs the dialog until the modeller cancels or the
    // scale manager takes an entry; answers whether it took one.
    bool RunUntilAccepted(ADialogBox& dialog);

    AMeshDocument* document_;
};
