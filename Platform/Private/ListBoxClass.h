// List boxes: a press offers the focus (114), sends 104, moves the cursor to
// the cell under the pointer, selects it (206 when that changed the
// selection), then sends 205 and, for a double click, 207. Keys edit the cell
// in editing; arrows move the cursor and the selection otherwise. A list whose
// rows do not fit shows a vertical scroll bar at its right edge, inside its box:
// its arrows scroll by a row, its trough by a page, its thumb follows a drag.
// Presses on the bar scroll only (no 104 or cell notifications).
#pragma once

#include "RES.h"
#include "ResClass.h"

class ListBoxClass : public ResClass {
public:
    void DefaultNotify(ResObject* list, int32_t code) const override;
    bool MouseDown(ResObject* list, const ToolkitEvent& event) const override;
    bool TakesFocus() const override { return true; }
    void Redraw(ResObject* list) const override;

    // The list's scroll bar in its box; empty when every row fits.
    static RES_Box ScrollBar(ResObject* list);
    // The rows that fit in the list's box.
    static int32_t ShownRows(ResObject* list);
    // Makes the row the top one shown, within the rows there are; 215 when that moved.
    static void ScrollTo(ResObject* list, int32_t firstRow);
};
