#pragma once
// The choices of "Mesh all" ("dMeshAllDBox" of module "Mesh"): skip an outline
// with a zero density or ignore such densities, and skip an outline over
// existing elements or remove them. Each pair selects one button.

#include "ADialogBox.h"

class AMeshAllDialog : public ADialogBox {
public:
    // Runs the dialog with "IgnoreZeroDens" and "RemoveElems" on; false when
    // it was cancelled, otherwise the two choices.
    static bool Ask(bool* ignoreZeroDensities, bool* removeElements);

private:
    AMeshAllDialog();
    // Closing deletes the dialog.
    bool Run(bool* ignoreZeroDensities, bool* removeElements);
    int32_t ChoiceMade(AOIWidget* sender, intptr_t value);
    bool IsOn(const char* name);
    void Choose(const char* on, const char* off);
};
