// Combo boxes: a press sends 104; for sub-classes from 3 on the toolkit then
// asks for empty labels (165) and sizes (166), runs the menu and, on a
// choice, selects the element and sends 162 and 168. An update draws the
// chosen element (167).
#pragma once

#include "ResClass.h"

class ComboBoxClass : public ResClass {
public:
    void DefaultNotify(ResObject* box, int32_t code) const override;
    bool MouseDown(ResObject* box, const ToolkitEvent& event) const override;
    void Redraw(ResObject* box) const override;
};
