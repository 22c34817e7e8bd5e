// Printing: a dialog, then the widget's drawing onto a page that the back end
// prints (the headless one writes it to a file).
#pragma once

#include "RES.h"

#include <cstdint>

// Asks the back end's print dialog; false when cancelled.
bool PRINT_Dialog();
// The page setup of the document's printing, on the back end's print
// dialog; false when cancelled. No flags are defined yet: pass 0.
bool PRINT_DocDialog(int32_t flags);
// Runs the dialog and prints the widget's contents; false when cancelled or
// when the page could not be printed.
bool PRINT_WgtContents(RES_Obj widget);
// True while a widget's contents are drawn for the page.
bool PRINT_IsPrinting();
