#pragma once

#include "ADialogBox.h"

// The dialog "dLinePosDialogBox" of "Brenix": a grid line's position, which
// must lie strictly between its neighbours' positions (world coordinates).
class ALinePosDialog : public ADialogBox {
public:
    ALinePosDialog(double lower, double upper);

    // Shows the limits and the position, the latter so that it reads back unchanged.
    void ShowPosition(double position);
    // False when the field starts with no number.
    bool ReadPosition(double* position);
    // Refuses with an alert a field without a number or outside the limits.
    int32_t CheckValues() override;

private:
    double fLower;
    double fUpper;
};
