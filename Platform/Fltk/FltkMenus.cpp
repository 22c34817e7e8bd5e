// FLTK menu items from model menus.
#include "FltkMenus.h"

#include "ResObject.h"

// Turns model menus into one flat FLTK array, where a submenu's items follow its own entry up to a
// terminator. As titles, each menu becomes a submenu entry and paths stay empty; otherwise just
// the first menu's items are laid out at top level, with paths for PathOf. Rebuilding invalidates
// item pointers handed out earlier.
void FltkMenus::Build(const std::vector<ResObject*>& menus, bool asTitles)
{
    items_.clear();
    paths_.clear();
    labels_.clear();
    if (asTitles) {
        for (const ResObject* menu : menus) {
            Add(menu->label, FL_SUBMENU, 0, {});
            AddItems(menu, nullptr);
            End();
        }
    } else if (!menus.empty()) {
        const std::vector<int32_t> top;
        AddItems(menus.front(), &top);
    }
    // Ends the whole array, after the terminators that closed the submenus. With no menus it is
    // the sole entry.
    End();
}

void FltkMenus::AddItems(const ResObject* menu, const std::vector<int32_t>* prefix)
{
    for (size_t i = 0; i < menu->items.size(); ++i) {
        std::vector<int32_t> path;
        if (prefix) {
            path = *prefix;
            // The index counts hidden items and separators too, so a path leads through the
            // model's own lists: after a hidden item and a separator, the next item has path {2},
            // and its submenu's first item {2, 0}.
            path.push_back(static_cast<int32_t>(i));
        }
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
            Add(item.label, flags | FL_SUBMENU, item.id, path);
            AddItems(item.submenu.get(), prefix ? &path : nullptr);
            End();
            continue;
        }
        Add(item.label, flags, item.id, std::move(path));
    }
}

void FltkMenus::Add(const std::string& label, int flags, long id, std::vector<int32_t> path)
{
    // FLTK takes "&" for the mark of a shortcut letter; "&&" shows one.
    std::string shown;
    for (char c : label)
        shown += c == '&' ? std::string("&&") : std::string(1, c);
    labels_.push_back(shown);
    Fl_Menu_Item item{};
    // The item holds just a pointer to the stored label, so labels_ must outlive items_ and keep
    // its strings in place.
    item.text = labels_.back().c_str();
    item.flags = flags;
    item.user_data_ = reinterpret_cast<void*>(id);
    items_.push_back(item);
    paths_.push_back(std::move(path));
}

void FltkMenus::End()
{
    // The entry without text is FLTK's terminator. It gets an empty path so that items_ and paths_
    // keep matching indices.
    items_.push_back(Fl_Menu_Item{});
    paths_.emplace_back();
}

std::vector<int32_t> FltkMenus::PathOf(const Fl_Menu_Item* item) const
{
    // A null or foreign pointer gives an empty path, the same result as for an item built without
    // paths.
    if (!item || item < items_.data() || item >= items_.data() + items_.size())
        return {};
    return paths_[static_cast<size_t>(item - items_.data())];
}
