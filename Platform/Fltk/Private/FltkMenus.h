// FLTK menu items made from model menus: the labels are kept here, so the
// items stay valid while this object lives and is not rebuilt. An item's
// argument is its model id; its index in the model menu is kept beside it.
#pragma once

#include <FL/Fl_Menu_Item.H>

#include <deque>
#include <string>
#include <vector>

class ResObject;

class FltkMenus {
public:
    // With asTitles, each menu is one submenu titled by its label (a menu
    // bar); otherwise the items of the one menu given (a popup menu).
    void Build(const std::vector<ResObject*>& menus, bool asTitles);
    const Fl_Menu_Item* Items() const { return items_.data(); }
    // The index in its model menu of a top-level item of a popup menu; -1 when none.
    int32_t IndexOf(const Fl_Menu_Item* item) const;

private:
    void AddItems(const ResObject* menu, bool topLevel);
    void Add(const std::string& label, int flags, long id, int32_t index);
    void End();

    std::vector<Fl_Menu_Item> items_;
    std::vector<int32_t> indexes_;
    std::deque<std::string> labels_;
};
