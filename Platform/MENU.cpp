// Menu calls.
#include "MENU.h"

#include "Backend.h"
#include "EVENT.h"
#include "PlatformFailure.h"
#include "ResObject.h"
#include "SystemDriver.h"

namespace {

// Resolves a handle and insists on a menu; every call here that takes a menu goes through it,
// directly or by way of Current.
ResObject* Menu(MENU_Obj menu, const char* call)
{
    ResObject* live = ResObject::Check(menu, call);
    if (live->kind != ResKind::Menu)
        PLATFORM_Fail(std::string(call) + ": not a menu");
    return live;
}

// The pointer leads into the menu's item vector, so it must not be kept across an insertion or
// removal. Null means the cursor is on no item.
MenuItem* Current(MENU_Obj menu, const char* call)
{
    ResObject* live = Menu(menu, call);
    if (live->cursor < 0 || static_cast<size_t>(live->cursor) >= live->items.size())
        return nullptr;
    return &live->items[static_cast<size_t>(live->cursor)];
}

// The item goes in before the current one, or at the end if there is none, and becomes current so
// that the MENU_CurSet calls apply to it. Adding A and then B to an empty menu therefore gives B,
// A; to append, first move past the end, for example with MENU_GoNext from the last item.
void Insert(ResObject* menu, MenuItem item)
{
    size_t at = menu->cursor >= 0 && static_cast<size_t>(menu->cursor) < menu->items.size()
                    ? static_cast<size_t>(menu->cursor)
                    : menu->items.size();
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    menu->cursor = static_cast<int32_t>(at);
}

} // namespace

// The new menu has no parent, so it lasts until MENU_Terminate.
MENU_Obj MENU_Create()
{
    return (new ResObject(ResKind::Menu, "Menu", std::string()))->handle;
}

void MENU_Terminate(MENU_Obj menu)
{
    ResObject* live = Menu(menu, "MENU_Terminate");
    // A menu with a parent is owned by its holder, which would destroy it a second time.
    if (live->parent)
        PLATFORM_Fail("MENU_Terminate: a submenu or a menubar's menu goes with its holder");
    ResObject::Destroy(live);
}

void MENU_DefNfy(MENU_Obj menu, int32_t code)
{
    RES_DefNfy(HandleOf(Menu(menu, "MENU_DefNfy")), code);
}

int32_t MENU_GetNumItems(MENU_Obj menu)
{
    return static_cast<int32_t>(Menu(menu, "MENU_GetNumItems")->items.size());
}

void MENU_GoFirst(MENU_Obj menu)
{
    Menu(menu, "MENU_GoFirst")->cursor = 0;
}

void MENU_GoNext(MENU_Obj menu)
{
    ResObject* live = Menu(menu, "MENU_GoNext");
    if (static_cast<size_t>(live->cursor) < live->items.size())
        ++live->cursor;
}

void MENU_GoLast(MENU_Obj menu)
{
    ResObject* live = Menu(menu, "MENU_GoLast");
    // On an empty menu the cursor becomes 0, which is already past the end, so MENU_IsOk is false.
    live->cursor = live->items.empty() ? 0 : static_cast<int32_t>(live->items.size()) - 1;
}

void MENU_GoIndex(MENU_Obj menu, int32_t index)
{
    ResObject* live = Menu(menu, "MENU_GoIndex");
    // Any index out of range, negative ones included, puts the cursor past the end; an item added
    // next is then appended.
    live->cursor = index >= 0 && static_cast<size_t>(index) < live->items.size()
                       ? index
                       : static_cast<int32_t>(live->items.size());
}

// Finds the first match in this menu only, without looking into submenus. A failed search moves
// the cursor past the end, so the former current item is lost and the setters do nothing.
bool MENU_GoLabel(MENU_Obj menu, const std::string& label)
{
    ResObject* live = Menu(menu, "MENU_GoLabel");
    for (size_t i = 0; i < live->items.size(); ++i)
        if (!live->items[i].separator && live->items[i].label == label) {
            live->cursor = static_cast<int32_t>(i);
            return true;
        }
    live->cursor = static_cast<int32_t>(live->items.size());
    return false;
}

bool MENU_GoId(MENU_Obj menu, int16_t id)
{
    ResObject* live = Menu(menu, "MENU_GoId");
    // Separators are passed over even if their id field equals the one sought.
    for (size_t i = 0; i < live->items.size(); ++i)
        if (!live->items[i].separator && live->items[i].id == id) {
            live->cursor = static_cast<int32_t>(i);
            return true;
        }
    live->cursor = static_cast<int32_t>(live->items.size());
    return false;
}

bool MENU_IsOk(MENU_Obj menu)
{
    return Current(menu, "MENU_IsOk") != nullptr;
}

int32_t MENU_CurGetIndex(MENU_Obj menu)
{
    // The result is -1 when there is no current item, never the past-the-end position.
    return Current(menu, "MENU_CurGetIndex") ? Menu(menu, "MENU_CurGetIndex")->cursor : -1;
}

bool MENU_CurIsSeparator(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurIsSeparator");
    // False also when there is no current item, as with the other yes-or-no queries below.
    return item && item->separator;
}

bool MENU_CurIsVisible(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurIsVisible");
    return item && item->visible;
}

bool MENU_CurIsEnabled(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurIsEnabled");
    return item && item->enabled;
}

bool MENU_CurIsActive(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurIsActive");
    return item && item->active;
}

bool MENU_CurIsChecked(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurIsChecked");
    return item && item->checked;
}

MENU_Obj MENU_CurGetSubMenu(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurGetSubMenu");
    return item ? HandleOf(item->submenu.get()) : nullptr;
}

std::string MENU_CurGetLabel(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurGetLabel");
    return item ? item->label : std::string();
}

void MENU_CurSetLabel(MENU_Obj menu, const std::string& label)
{
    if (MenuItem* item = Current(menu, "MENU_CurSetLabel"))
        item->label = label;
}

intptr_t MENU_CurGetClientData(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurGetClientData");
    return item ? item->clientData : 0;
}

void MENU_CurSetClientData(MENU_Obj menu, intptr_t data)
{
    if (MenuItem* item = Current(menu, "MENU_CurSetClientData"))
        item->clientData = data;
}

int16_t MENU_CurGetId(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurGetId");
    // A result of 0 can mean an id of 0 or no current item; MENU_IsOk tells them apart.
    return item ? item->id : 0;
}

void MENU_CurSetId(MENU_Obj menu, int16_t id)
{
    if (MenuItem* item = Current(menu, "MENU_CurSetId"))
        item->id = id;
}

void MENU_CurSetChecked(MENU_Obj menu, bool checked)
{
    if (MenuItem* item = Current(menu, "MENU_CurSetChecked"))
        item->checked = checked;
}

int16_t MENU_CurGetCheckMode(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurGetCheckMode");
    return item ? item->checkMode : 0;
}

void MENU_CurSetCheckedMode(MENU_Obj menu, int16_t mode)
{
    if (MenuItem* item = Current(menu, "MENU_CurSetCheckedMode"))
        item->checkMode = mode;
}

RES_Obj MENU_CurGetUncheckedIcon(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurGetUncheckedIcon");
    // The item keeps a bare handle, so the icon may have gone since it was set; a dead one is
    // reported as null.
    return item && ResObject::IsLive(item->uncheckedIcon) ? item->uncheckedIcon : nullptr;
}

void MENU_CurSetUncheckedIcon(MENU_Obj menu, RES_Obj icon)
{
    // No share is taken, unlike with the font: the caller has to keep the icon alive for as long
    // as it should show.
    if (MenuItem* item = Current(menu, "MENU_CurSetUncheckedIcon"))
        item->uncheckedIcon = icon;
}

RES_Obj MENU_CurGetFont(MENU_Obj menu)
{
    MenuItem* item = Current(menu, "MENU_CurGetFont");
    return item ? item->font.Get() : nullptr;
}

void MENU_CurSetFont(MENU_Obj menu, RES_Obj font)
{
    // Null is accepted and removes the font. The kind is checked before the item is looked up, so
    // a wrong object fails even when nothing is current.
    if (font && ResObject::Check(font, "MENU_CurSetFont")->kind != ResKind::Font)
        PLATFORM_Fail("MENU_CurSetFont: the object is not a font");
    // Set takes a share of the font and gives back the one held before.
    if (MenuItem* item = Current(menu, "MENU_CurSetFont"))
        item->font.Set(font);
}

void MENU_CurSetEnabled(MENU_Obj menu, bool enabled)
{
    if (MenuItem* item = Current(menu, "MENU_CurSetEnabled"))
        item->enabled = enabled;
}

void MENU_CurSetVisibility(MENU_Obj menu, bool visible)
{
    if (MenuItem* item = Current(menu, "MENU_CurSetVisibility"))
        item->visible = visible;
}

void MENU_CurSetActive(MENU_Obj menu, bool active)
{
    if (MenuItem* item = Current(menu, "MENU_CurSetActive"))
        item->active = active;
}

void MENU_AddItem(MENU_Obj menu, const std::string& label)
{
    MenuItem item;
    item.label = label;
    Insert(Menu(menu, "MENU_AddItem"), std::move(item));
}

void MENU_AddSubMenu(MENU_Obj menu, const std::string& label)
{
    ResObject* live = Menu(menu, "MENU_AddSubMenu");
    MenuItem item;
    item.label = label;
    // The item owns the submenu, so removing the item destroys it as well.
    item.submenu = std::make_unique<ResObject>(ResKind::Menu, "Menu", std::string());
    item.submenu->label = label;
    // The parent link is what makes MENU_Terminate refuse this submenu.
    item.submenu->parent = live;
    Insert(live, std::move(item));
}

void MENU_AddSeparator(MENU_Obj menu)
{
    MenuItem item;
    item.separator = true;
    Insert(Menu(menu, "MENU_AddSeparator"), std::move(item));
}

void MENU_RemoveElt(MENU_Obj menu)
{
    ResObject* live = Menu(menu, "MENU_RemoveElt");
    // The cursor keeps its number, so the following item becomes current. After removing the last
    // item it stands past the end.
    if (Current(menu, "MENU_RemoveElt"))
        live->items.erase(live->items.begin() + live->cursor);
}

// Runs the menu as a popup and records the choice for MENU_HasChoice and the MENU_ChosenGet calls.
// Every early return leaves the record cleared.
void MENU_OpenProcess(MENU_Obj menu)
{
    ResObject* live = Menu(menu, "MENU_OpenProcess");
    // Cleared before anything else, so that a cancelled run does not show the previous choice.
    live->chosen = -1;
    live->chosenLabel.clear();
    live->chosenData = 0;
    // The handler may still change the items before the menu opens, or destroy the menu, hence the
    // test that follows.
    RES_Notify(menu, NFY_POPUP_OPEN);
    if (!ResObject::IsLive(menu))
        return;
    // The path has one index for each level: {2, 0} means the first entry in the submenu of the
    // third item.
    const std::vector<int32_t> path = Backend::System().RunPopupMenu(live);
    // The menu may have been destroyed while it was open. Past this test the path has at least one
    // step, so item is set when the loop ends.
    if (!ResObject::IsLive(menu) || path.empty())
        return;
    const ResObject* in = live;
    const MenuItem* item = nullptr;
    for (int32_t index : path) {
        // The indexes are checked against the items as they are now. A path that goes on below an
        // item without a submenu also ends here.
        if (!in || index < 0 || static_cast<size_t>(index) >= in->items.size())
            return;
        item = &in->items[static_cast<size_t>(index)];
        // A barred item anywhere on the path voids the choice, not just one at its end.
        if (item->separator || !item->enabled || !item->visible || !item->active)
            return;
        in = item->submenu.get();
    }
    // An item that opens a submenu is no choice.
    if (item->submenu)
        return;
    // The index is the one in the top menu, while label and data come from the item reached: {2,
    // 0} records 2 with the label of the submenu's first entry.
    live->chosen = path.front();
    live->chosenLabel = item->label;
    live->chosenData = item->clientData;
}

bool MENU_HasChoice(MENU_Obj menu)
{
    return Menu(menu, "MENU_HasChoice")->chosen >= 0;
}

std::string MENU_ChosenGetLabel(MENU_Obj menu)
{
    return Menu(menu, "MENU_ChosenGetLabel")->chosenLabel;
}

intptr_t MENU_ChosenGetClientData(MENU_Obj menu)
{
    return Menu(menu, "MENU_ChosenGetClientData")->chosenData;
}

void MENU_SetPosMode(MENU_Obj menu, int16_t mode)
{
    Menu(menu, "MENU_SetPosMode")->positionMode = mode;
}

void MENU_SetMenuOrigin(MENU_Obj menu, int16_t x, int16_t y)
{
    ResObject* live = Menu(menu, "MENU_SetMenuOrigin");
    live->originX = x;
    live->originY = y;
}
