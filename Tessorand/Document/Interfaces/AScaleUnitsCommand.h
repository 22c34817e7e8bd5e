#pragma once

#include <cstdint>

#include "ACommand.h"

class ADialogBox;
class AMeshDocument;
class AScaleManager;

// The document command that edits the axes' orientation, the unit kinds and the
// screen-to-real counts; not undoable, but it counts as a change.
class AScaleUnitsCommand : public ACommand {
public:
    AScaleUnitsCommand(int16_t number, AMeshDocument* document);
    ~AScaleUnitsCommand() override = default;

    void Do() override;

private:
    // Runs the dialog until the modeller cancels, an entry is refused with an alert
    // that ends it, or the scale manager takes the change; answers whether it did.
    bool RunUntilAccepted(ADialogBox& dialog, AScaleManager& scale);
    void ShowCurrent(ADialogBox& dialog, AScaleManager& scale);
    // The orientation of the first selected button; the current one when none is.
    void ChosenOrientation(ADialogBox& dialog, AScaleManager& scale, int32_t* xCode, int32_t* yCode);

    AMeshDocument* document_;
};
