#include "MenuFunctions.h"

#include "AToolkitMenu.h"

int32_t TruncateMenu(MENU_Obj menu, const String& label)
{
    AToolkitMenu items(menu);
    items.GoFirst();
    for (int32_t i = 0; i < 20 && items.IsOk(); ++i)
        items.GoNext();
    if (!items.IsOk())
        return -1;
    while (items.IsOk())
        items.RemoveElt();
    // The added item looks like the ones kept; the last kept item holds the
    // font's share while the entries are added.
    items.GoLast();
    RES_Obj font = items.CurGetFont();
    // The new entries go at the end.
    items.GoNext();
    items.AddSeparator();
    items.GoLast();
    items.GoNext();
    items.AddItem();
    items.CurSetLabel(label);
    items.CurSetFont(font);
    return 20;
}

void ForEachUsableMenuItem(MENU_Obj menu, void (*visit)(MENU_Obj owner, int32_t depth, void* data), void* data)
{
    AToolkitMenu items(menu);
    for (items.GoFirst(); items.IsOk(); items.GoNext()) {
        if (items.CurIsSeparator())
            continue;
        if (MENU_Obj sub = items.CurGetSubMenu()) {
            // Only one level of submenus is read.
            AToolkitMenu subItems(sub);
            for (subItems.GoFirst(); subItems.IsOk(); subItems.GoNext())
                if (subItems.CurIsUsable())
                    visit(sub, 1, data);
            continue;
        }
        if (items.CurIsUsable())
            visit(menu, 0, data);
    }
}

intptr_t GetNthActiveMenuItemData(MENU_Obj menu, int32_t n)
{
    struct Search {
        int32_t n;
        int32_t seen;
        intptr_t data;
    } search{n, 0, 0};
    ForEachUsableMenuItem(
        menu,
        [](MENU_Obj owner, int32_t, void* state) {
            auto* s = static_cast<Search*>(state);
            if (s->seen <= s->n)
                s->data = MENU_CurGetClientData(owner);
            ++s->seen;
        },
        &search);
    return search.data;
}
