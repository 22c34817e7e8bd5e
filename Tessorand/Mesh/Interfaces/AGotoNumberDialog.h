#pragma once
// "dGotoDBox": asks for an item number within the given bounds.
#include <cstdint>

#include "ADialogBox.h"

class AGotoNumberDialog : public ADialogBox {
public:
    AGotoNumberDialog(int32_t smallest, int32_t largest);

    // A number outside the bounds, or no number, keeps the dialog open.
    int32_t CheckValues() override;

    // Opens the dialog with the title and the bounds, runs it and answers
    // whether a number was confirmed.
    static bool Ask(const String& title, int32_t smallest, int32_t largest, int32_t* number);
    // The alert for a number no item of the kind ("node", "element") carries.
    static String MissingNumberText(const char* kind, int32_t wanted, int32_t shown);

private:
    int32_t largest_;
    int32_t smallest_;
};
