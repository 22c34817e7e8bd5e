/*
 * Asks for a line position strictly between two limits, showing the limits and the current
 * position and refusing input that is not a number or lies outside.
 */
#include "ALinePosDialog.h"

#include <cstdio>

#include "Alerts.h"
#include "FormatRealRoundTrip.h"

namespace {

// The format must take exactly two doubles. With %g they show six significant digits, so the
// limits on screen may be rounded while CheckValues compares the full values.
String Range(const char* format, double lower, double upper)
{
    char text[160];
    std::snprintf(text, sizeof text, format, lower, upper);
    return String(text);
}

} // namespace

ALinePosDialog::ALinePosDialog(double lower, double upper)
    : ADialogBox(nullptr, 0, String("Brenix"), String("dLinePosDialogBox")), fLower(lower), fUpper(upper)
{}

void ALinePosDialog::ShowPosition(double position)
{
    SetTextArea(String("Limits"), Range("Limits: %g..%g", fLower, fUpper));
    SetTextField(String("Pos"), FormatRealRoundTrip(position));
}

bool ALinePosDialog::ReadPosition(double* position)
{
    return GetTextFieldReal(String("Pos"), position);
}

int32_t ALinePosDialog::CheckValues()
{
    double position = 0;
    if (!ReadPosition(&position)) {
        InfoAlert(String("Please enter a valid number"));
        return 0;
    }
    // The limits themselves are refused, and the negated form refuses NaN as well.
    if (!(position > fLower && position < fUpper)) {
        InfoAlert(Range("Please specify a position within the valid range: %g..%g", fLower, fUpper));
        return 0;
    }
    return 1;
}
