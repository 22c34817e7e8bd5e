// FLTK menu items from model menus.
#include "FltkMenus.h"

#include "ResObject.h"

void FltkMenus::Build(const std::vector<ResObject*>& menus, bool asTitles)
{
    items_.clear();
    indexes_.clear();
    labels_.clear();
    if (asTitles) {
        for (const ResObject* menu : menus) {
            Add(menu->label, FL_SUBMENU, 0, -1);
            AddItems(menu, false);
            End();
        }
    } else if (!menus.empty()) {
        AddItems(menus.front(), true);
    }
    End();
}

void FltkMenus::AddItems(const ResObject* menu, bool topLevel)
{
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (!item.visible)
            continue;
        if (item.separator) {
            // FLTK draws a divider under the item before it.
            if (!items_.empty() && items_.back().text)
                items_.back().flags |= FL_MENU_DIVIDER;
            continue;
        }
        int flags = 0;
        if (!item.enabled || !item.active)
            flags |= FL_MENU_INACTIVE;
        if (item.checked)
            flags |= FL_MENU_TOGGLE | FL_MENU_VALUE;
        if (item.submenu) {
            Add(item.label, flags | FL_SUBMENU, item.id, topLevel ? static_cast<int32_t>(i) : -1);
            AddItems(item.submenu.get(), false);
            End();
            continue;
        }
        Add(item.label, flags, item.id, topLevel ? static_cast<int32_t>(i) : -1);
    }
}

void FltkMenus::Add(const std::string& label, int flags, long id, int32_t index)
{
    labels_.push_back(label);
    Fl_Menu_Item item{};
    item.text = labels_.back().c_str();
    item.flags = flags;
    item.user_data_ = reinterpret_cast<void*>(id);
    items_.push_back(item);
    indexes_.push_back(index);
}

void FltkMenus::End()
{
    items_.push_back(Fl_Menu_Item{});
    indexes_.push_back(-1);
}

int32_t FltkMenus::IndexOf(const Fl_Menu_Item* item) const
{
    if (!item || item < items_.data() || item >= items_.data() + items_.size())
        return -1;
    return indexes_[static_cast<size_t>(item - items_.data())];
}
