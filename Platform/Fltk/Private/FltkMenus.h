// FLTK menu items made from model menus: the labels are kept here, so the
// items stay valid while this object lives and is not rebuilt. An item's
// argument is its model id; its path of indexes in the model menus (the index
// in the popup menu, then in its submenu) is kept beside it.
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
    // The indexes in the model menus leading to an item of a popup menu; empty
    // when none.
    std::vector<int32_t> PathOf(const Fl_Menu_Item* item) const;

private:
    // Paths are kept for popup menus only (a null prefix).
    void AddItems(const ResObject* menu, const std::vector<int32_t>* prefix);
    void Add(const std::string& label, int flags, long id, std::vector<int32_t> path);
    void End();

    std::vector<Fl_Menu_Item> items_;
    std::vector<std::vector<int32_t>> paths_;
    std::deque<std::string> labels_;
};
