#pragma once

#include <cstdint>

#include "ADialogBox.h"
#include "ATextExportOptions.h"

// The options dialog of the mesh and grid text exports ("dExportDBox" of
// "Mesh"). Its switches are plain text buttons: a press turns Selection only,
// Titles or Data on or off, and chooses one of the four delimiter buttons.
class ATextExportDialog : public ADialogBox {
public:
    ATextExportDialog();
    ~ATextExportDialog() override = default;

    // Shows the options and runs the dialog; on confirmation the options hold
    // the user's choices. The grid export has no prefixes and no selection.
    static bool Ask(ATextExportOptions& options, bool meshParts);

private:
    int32_t ToggleSwitch(AOIWidget* sender, intptr_t value);
    int32_t ChooseDelimiter(AOIWidget* sender, intptr_t value);
    void Show(const ATextExportOptions& options, bool meshParts);
    void Take(ATextExportOptions& options, bool meshParts);
};
