#pragma once

#include <cstdint>

#include "ADialogBox.h"
#include "ADocumentPreferences.h"

class AMeshDocument;

// The document's preferences dialog: edits a private copy of the document's
// preferences and assigns it to the document when its values are stored (OK and
// Apply); angles are shown in degrees.
class APrefsDialog : public ADialogBox {
public:
    APrefsDialog(AMeshDocument* document, intptr_t unused, const String& module, const String& name);
    ~APrefsDialog() override = default;

    void Open() override;
    void LoadValues() override;
    int32_t StoreValues() override;
    void FinishEdit() override;

    // The arc angle in degrees brought back into 1..30: the whole degrees counted
    // round from 1 in steps of 30, at least 1.
    static double FoldArcDegrees(double degrees);

private:
    int32_t ToggleSwitch(AOIWidget* sender, intptr_t value);
    void StoreArcAngle(double degrees, bool read);

    AMeshDocument* document_;
    ADocumentPreferences copy_;
};
