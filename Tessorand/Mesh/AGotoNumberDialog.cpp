/*
 * Runs a modal dialog that asks for a number within a range and words the notice for a number that
 * is not there. Ask opens the dialog, fills its fields, runs it and closes it again on success and
 * on failure alike.
 */
#include "AGotoNumberDialog.h"

#include <cstdio>

#include "Alerts.h"
#include "ERR.h"

AGotoNumberDialog::AGotoNumberDialog(int32_t smallest, int32_t largest)
    : ADialogBox(nullptr, 0, String("Mesh"), String("dGotoDBox")), largest_(largest), smallest_(smallest)
{}

int32_t AGotoNumberDialog::CheckValues()
{
    int32_t number = 0;
    // Both ends of the range are accepted: with 3 to 8, 3 and 8 pass while 2, 9 and unreadable
    // text bring up the alert.
    if (GetTextFieldLong(String("Num"), &number) && number >= smallest_ && number <= largest_)
        return 1;
    InfoAlert(String("Please type a number within the valid range"));
    return 0;
}

bool AGotoNumberDialog::Ask(const String& title, int32_t smallest, int32_t largest, int32_t* number)
{
    auto* dialog = A_NEW AGotoNumberDialog(smallest, largest);
    bool confirmed = false;
    ERR_FRAME(frame, "AGotoNumberDialog") {
        dialog->Open();
        dialog->SetTextArea(String("Title"), title);
        String range = FormatLong(smallest, false);
        range.Append("...");
        range.Append(FormatLong(largest, false));
        dialog->SetTextArea(String("Range"), range);
        dialog->SetTextFieldLong(String("Num"), smallest);
        confirmed = dialog->RunModal() != 0;
        // Read while the dialog is still open, and after a cancel too, so callers must go by the
        // returned flag.
        dialog->GetTextFieldLong(String("Num"), number);
    }
    ERR_ON_FAILURE(frame) {
        dialog->Close(false);
    }
    dialog->Close(false);
    return confirmed;
}

String AGotoNumberDialog::MissingNumberText(const char* kind, int32_t wanted, int32_t shown)
{
    char text[160];
    const int length = std::snprintf(text, sizeof text,
                                     "Sorry, %s number %d does not exsist!\nThe next numbered %s (%d) will be shown. ",
                                     kind, int(wanted), kind, int(shown));
    // snprintf returns the length the full text would need. If that reaches 160, only the 159
    // characters that fitted are taken.
    return String(text, length < int(sizeof text) ? length : int(sizeof text) - 1);
}
