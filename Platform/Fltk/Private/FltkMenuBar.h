// A native menu bar built from the model's menubar each time it opens, so
// that labels, checks and enabled items are the model's own; a chosen item
// is queued as the model's menu event with the item's id.
#pragma once

#include "FltkMenus.h"
#include "RES.h"

#include <FL/Fl_Menu_Bar.H>

#include <string>
#include <vector>

class ResObject;

class FltkMenuBar : public Fl_Menu_Bar {
public:
    FltkMenuBar(RES_Obj window, int x, int y, int w, int h);

    // Rebuilds the items from the model's menubar.
    void Rebuild();
    int handle(int event) override;

private:
    static void Chosen(Fl_Widget* widget, void* data);

    RES_Obj window_;
    FltkMenus items_;
};
