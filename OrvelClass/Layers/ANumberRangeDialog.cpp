/*
 * Accepts X and Y only if both can be read and lie within valid_, edges included; otherwise it
 * shows an alert and returns 0.
 */
#include "ANumberRangeDialog.h"

#include "Alerts.h"

ANumberRangeDialog::ANumberRangeDialog(ACommandHandler* owner, const String& module, const String& name,
                                       const ARect& valid)
    : ADialogBox(owner, 0, module, name), valid_(valid)
{}

int32_t ANumberRangeDialog::CheckValues()
{
    double x = 0.0;
    double y = 0.0;
    const bool read = GetTextFieldReal(String("X"), &x) && GetTextFieldReal(String("Y"), &y);
    // For a range from 0 to 10, 10 passes and 10.5 fails.
    if (read && x >= valid_.GetX() && x <= valid_.GetMaxX() && y >= valid_.GetY() && y <= valid_.GetMaxY()) {
        return 1;
    }
    InfoAlert(String("Please type numbers within the valid range"));
    return 0;
}
