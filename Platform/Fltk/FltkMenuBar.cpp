// The native menu bar.
#include "FltkMenuBar.h"

#include "EVENT.h"
#include "FltkMenus.h"
#include "FltkTreeDump.h"
#include "PlatformFailure.h"
#include "ResObject.h"

FltkMenuBar::FltkMenuBar(RES_Obj window, int x, int y, int w, int h) : Fl_Menu_Bar(x, y, w, h), window_(window)
{
    box(FL_UP_BOX);
    callback(Chosen, this);
    Rebuild();
}

void FltkMenuBar::Rebuild()
{
    ResObject* window = ResObject::Find(window_);
    ResObject* bar = window && window->window ? window->window->menuBar.get() : nullptr;
    std::vector<ResObject*> menus;
    if (bar)
        for (const auto& menu : bar->children)
            menus.push_back(menu.get());
    items_.Build(menus, true);
    menu(items_.Items());
}

int FltkMenuBar::handle(int event)
{
    if (event == FL_PUSH || event == FL_SHORTCUT) {
        // The model updates its menus before they open, as on a menu event.
        PLATFORM_GuardEntry([&] {
            ResObject* window = ResObject::Find(window_);
            ResObject* bar = window && window->window ? window->window->menuBar.get() : nullptr;
            if (bar && !bar->children.empty())
                RES_Notify(bar->children.front()->handle, NFY_MENUS_OPEN);
        });
        Rebuild();
        // What the menus show while they are open, FLTK's loop running in place of the model's.
        FLTK_DumpTreeIfAsked();
    }
    return Fl_Menu_Bar::handle(event);
}

void FltkMenuBar::Chosen(Fl_Widget* widget, void*)
{
    auto* self = static_cast<FltkMenuBar*>(widget);
    const Fl_Menu_Item* item = self->mvalue();
    if (!item || item->submenu())
        return;
    int16_t id = static_cast<int16_t>(item->argument());
    PLATFORM_GuardEntry([&] {
        if (ResObject::IsLive(self->window_))
            EVENT_PostMenu(self->window_, id);
    });
}
