// List boxes: a press offers the focus (114), sends 104, moves the cursor to
// the cell under the pointer, selects it (206 when that changed the
// selection), then sends 205 and, for a double click, 207. Keys edit the cell
// in editing; arrows move the cursor and the selection otherwise.
#pragma once

#include "ResClass.h"

class ListBoxClass : public ResClass {
public:
    void DefaultNotify(ResObject* list, int32_t code) const override;
    bool MouseDown(ResObject* list, const ToolkitEvent& event) const override;
    bool TakesFocus() const override { return true; }
    void Redraw(ResObject* list) const override;
};
