// Scroll areas: a press offers the focus (114) and sends 104, whose default
// handling scrolls by a step when it hits a scroll bar; an update draws each
// part the area has (165, rulers first, each clipped to its part).
#pragma once

#include "RES.h"
#include "ResClass.h"

class ScrollAreaClass : public ResClass {
public:
    void DefaultNotify(ResObject* area, int32_t code) const override;
    bool MouseDown(ResObject* area, const ToolkitEvent& event) const override;
    bool TakesFocus() const override { return true; }
    void Redraw(ResObject* area) const override;

    // Sends 166 for the part while a page is printed.
    static void PrintPart(ResObject* area, int32_t part);
    // A scroll bar in the widget's box: a grey trough between two arrow boxes and a white
    // thumb whose length and place show the visible part of the total. The widget's drawing
    // state stays as it was.
    static void DrawScrollBar(RES_Obj widget, RES_Box bar, bool across, int64_t total, int64_t visible,
                              int64_t position);
};
