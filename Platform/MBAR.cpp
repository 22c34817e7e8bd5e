// Menubar calls.
#include "MBAR.h"

#include "PlatformFailure.h"
#include "ResObject.h"

namespace {

// Resolves a handle for the calls below; the call's name is passed along so that a failure tells
// which one was misused.
ResObject* Bar(MBAR_Obj bar, const char* call)
{
    ResObject* live = ResObject::Check(bar, call);
    if (live->kind != ResKind::MenuBar)
        PLATFORM_Fail(std::string(call) + ": not a menubar");
    return live;
}

// Null means the cursor stands on no menu, either because the bar is empty or because MBAR_GoNext
// has passed the last one.
ResObject* CurrentMenu(MBAR_Obj bar, const char* call)
{
    ResObject* live = Bar(bar, call);
    if (live->cursor < 0 || static_cast<size_t>(live->cursor) >= live->children.size())
        return nullptr;
    return live->children[static_cast<size_t>(live->cursor)].get();
}

} // namespace

int32_t MBAR_GetNumMenus(MBAR_Obj bar)
{
    return static_cast<int32_t>(Bar(bar, "MBAR_GetNumMenus")->children.size());
}

void MBAR_GoFirst(MBAR_Obj bar)
{
    Bar(bar, "MBAR_GoFirst")->cursor = 0;
}

void MBAR_GoNext(MBAR_Obj bar)
{
    ResObject* live = Bar(bar, "MBAR_GoNext");
    // The cursor may stop one past the last menu, which ends a walk: with two menus it goes 0, 1,
    // 2 and stays at 2, where MBAR_IsOk is false.
    if (static_cast<size_t>(live->cursor) < live->children.size())
        ++live->cursor;
}

bool MBAR_IsOk(MBAR_Obj bar)
{
    return CurrentMenu(bar, "MBAR_IsOk") != nullptr;
}

int16_t MBAR_CurGetId(MBAR_Obj bar)
{
    ResObject* menu = CurrentMenu(bar, "MBAR_CurGetId");
    return menu ? menu->id : 0;
}

MENU_Obj MBAR_CurGetSubMenu(MBAR_Obj bar)
{
    return HandleOf(CurrentMenu(bar, "MBAR_CurGetSubMenu"));
}

std::string MBAR_CurGetLabel(MBAR_Obj bar)
{
    ResObject* menu = CurrentMenu(bar, "MBAR_CurGetLabel");
    return menu ? menu->label : std::string();
}

int16_t MBAR_ChosenGetId(MBAR_Obj bar)
{
    return Bar(bar, "MBAR_ChosenGetId")->chosenId;
}

// Looks through the bar's menus and one level of submenus, not deeper. The first match wins, and
// an item is tried before the entries of its own submenu. On false, menu and index are left
// untouched.
bool MBAR_FindItem(MBAR_Obj bar, int16_t id, MENU_Obj* menu, int32_t* index)
{
    for (auto& child : Bar(bar, "MBAR_FindItem")->children) {
        for (size_t i = 0; i < child->items.size(); ++i) {
            const MenuItem& item = child->items[i];
            if (item.separator)
                continue;
            // The index counts separators too, so it fits MENU_GoIndex on the menu returned.
            if (item.id == id) {
                *menu = child->handle;
                *index = static_cast<int32_t>(i);
                return true;
            }
            if (!item.submenu)
                continue;
            const auto& subItems = item.submenu->items;
            for (size_t j = 0; j < subItems.size(); ++j)
                if (!subItems[j].separator && subItems[j].id == id) {
                    *menu = item.submenu->handle;
                    *index = static_cast<int32_t>(j);
                    return true;
                }
        }
    }
    return false;
}
