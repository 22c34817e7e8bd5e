// Printing: a dialog, then the widget's drawing onto a page that the back end
// prints (the headless one writes it to a file).
#pragma once

#include "RES.h"

// Asks the back end's print dialog; false when cancelled.
bool PRINT_Dialog();
// Runs the dialog and prints the widget's contents; false when cancelled or
// when the page could not be printed.
bool PRINT_WgtContents(RES_Obj widget);
// True while a widget's contents are drawn for the page.
bool PRINT_IsPrinting();
