// Notify codes, sent to an object's notify procedure: the common ones, then
// those of one widget kind each. Codes of different widget kinds may share a
// number (165 is a combo box's label request and a scroll area's draw).
#pragma once

#include <cstdint>

// Windows and every object.
enum : int32_t {
    NFY_INIT = 0,          // initialise (WIN_Init, RES_LoadInit)
    NFY_PRESS = 104,       // a button was pressed (released over it)
    NFY_KEY_SPECIAL = 106, // a key without a character (arrows, function keys)
    NFY_KEY = 108,         // a key with a character (Return, Escape and Backspace included)
    NFY_SIZE = 110,        // the box was resized by the program
    NFY_USER_SIZE = 111,   // the window was resized by the user
    NFY_CLOSE_QUERY = 114, // may the object close? its default handling asks the window to close (161)
    NFY_ACTIVATE = 117,    // the window became the active window
    NFY_DEACTIVATE = 118,  // the window stopped being the active window
    NFY_MINIMIZE = 134,    // the window was minimised or restored
    NFY_POPUP_OPEN = 152,  // a popup menu is about to open
    NFY_MENUS_OPEN = 158,  // the menubar is about to open (sent to its first menu)
    NFY_SHOW = 160,        // the window was shown
    NFY_CLOSE = 161,       // the toolkit asks the window to close; its default handling terminates it
    NFY_MOVE = 172,        // the window was moved
    NFY_MENU_CHOSEN = 184, // an item of the window's menubar was chosen (MBAR_ChosenGetId)
};

// Widgets. A widget that takes keys is offered the focus with 114 when
// pressed; its default handling takes it.
enum : int32_t {
    NFY_POINTER_ENTERED = 100, // the pointer came over the widget (text areas ignore it)
    NFY_POINTER = 101,         // the pointer moves over the widget, no button held
    NFY_POINTER_DRAG = 102,    // the pointer moves over the widget with a button held
    NFY_POINTER_LEFT = 103,    // the pointer left the widget
    NFY_DRAW = 109,            // the widget draws itself (an update)
    NFY_FOCUS_LOST = 113,      // the widget lost the keyboard focus
    NFY_ACTIVATED = 150,       // a button was released over it
};

// List boxes: the cursor is on the cell concerned while each is sent.
enum : int32_t {
    NFY_LBOX_FOCUS = 200,      // the list took the keyboard focus
    NFY_LBOX_DRAW_CELL = 202,  // draw the current cell (default: its frame)
    NFY_LBOX_CLICK = 205,      // a cell was pressed (after 104 and the selection)
    NFY_LBOX_SELECTED = 206,   // the selection changed by a press or a key
    NFY_LBOX_DOUBLE = 207,     // a cell was pressed twice
    NFY_LBOX_HILITE = 208,     // show the current cell selected (default: inverted); each update sends it
    NFY_LBOX_UNHILITE = 209,   // show it unselected (default: inverted back); an update draws cells
                               // afresh, so the model itself does not send it
    NFY_LBOX_START_EDIT = 211, // editing of the current cell may start (default: LBOX_StartEdit)
    NFY_LBOX_END_EDIT = 212,   // the field asks to end editing (default: LBOX_EndEdit)
    NFY_LBOX_SCROLLED = 215,   // the top row shown changed
};

// Combo boxes.
enum : int32_t {
    NFY_CBOX_CHOICE = 162, // the toolkit's choice changed (then 168)
    NFY_CBOX_LABEL = 165,  // give the label of the request's element (CBOX_SetRequestLabel)
    NFY_CBOX_SIZE = 166,   // give the size of the request's element (CBOX_SetRequestSize)
    NFY_CBOX_DRAW = 167,   // draw the element under the cursor (default: its label)
    NFY_CBOX_CHOSEN = 168, // the element under the cursor was chosen
};

// Scroll areas.
enum : int32_t {
    NFY_SAREA_DRAW_PART = 165,    // draw the part of SAREA_QueryDrawPart
    NFY_SAREA_PRINT_PART = 166,   // print the part (default: SAREA_PartPrintContents for part 1)
    NFY_SAREA_PRINT_LAYOUT = 167, // lay out the printed page (default: SAREA_PrintCalcLayout (0, 0))
};

// Text edits.
enum : int32_t {
    NFY_TED_ACCEPT = 200, // Return or Enter reached the field's own handling
};
