// Combo boxes: elements, the cursor, the choice and the menu kept in step.
#include "CBOX.h"

#include "ComboBoxClass.h"
#include "DRAW.h"
#include "PlatformFailure.h"
#include "ResObject.h"
#include "WGT.h"
#include "WidgetFamily.h"

#include <cstdlib>

namespace {

// Checks the handle and builds the combo state on first use, from the widget's "subclass" and
// "items" properties. Later changes to those properties have no effect, since the state is built
// once. From then on elements and menu items must stay parallel: index i in one is index i in the
// other.
ResObject* Box(RES_Obj box, const char* call)
{
    ResObject* live = WidgetOfFamily<ComboBoxClass>(box, call, "a combo box");
    ObjectState& state = STATE_Of(live);
    if (!state.combo) {
        auto combo = std::make_unique<ComboState>();
        combo->menu = std::make_unique<ResObject>(ResKind::Menu, "Menu", std::string());
        combo->menu->parent = live;
        if (auto it = live->props.find("subclass"); it != live->props.end())
            combo->subClass = static_cast<int32_t>(std::strtol(it->second.c_str(), nullptr, 10));
        if (auto it = live->props.find("items"); it != live->props.end()) {
            std::string rest = it->second;
            // "A||B" gives A, an empty label and B, while a trailing bar adds nothing: "A|" gives
            // only A.
            for (size_t bar; !rest.empty();) {
                bar = rest.find('|');
                std::string label = rest.substr(0, bar);
                combo->elements.push_back({label, 0});
                MenuItem& item = combo->menu->items.emplace_back();
                item.label = label;
                rest = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
            }
        }
        state.combo = std::move(combo);
    }
    return live;
}

// Requires an object that has passed through Box, which creates the state this dereferences.
ComboState& S(ResObject* box)
{
    return *box->state->combo;
}

// A cursor of -1 stands on no element, and in an empty box no cursor is valid.
bool Valid(const ComboState& s)
{
    return s.cursor >= 0 && s.cursor < static_cast<int32_t>(s.elements.size());
}

// For calls that change the element under the cursor: they fail without one, whereas the label and
// client data getters answer empty or 0.
ComboState& Current(RES_Obj box, const char* call)
{
    ComboState& s = S(Box(box, call));
    if (!Valid(s))
        PLATFORM_Fail(std::string(call) + ": the cursor is on no element");
    return s;
}

// Leaves one item checked at most; -1 clears them all.
void Check(ComboState& s, int32_t index)
{
    for (size_t i = 0; i < s.menu->items.size(); ++i)
        s.menu->items[i].checked = static_cast<int32_t>(i) == index;
}

} // namespace

int32_t CBOX_GetSubClass(RES_Obj box)
{
    return S(Box(box, "CBOX_GetSubClass")).subClass;
}

int32_t CBOX_GetMaxElts(RES_Obj box)
{
    return static_cast<int32_t>(S(Box(box, "CBOX_GetMaxElts")).elements.size());
}

RES_Obj CBOX_GetMenu(RES_Obj box)
{
    return HandleOf(S(Box(box, "CBOX_GetMenu")).menu.get());
}

bool CBOX_GoIndex(RES_Obj box, int32_t index)
{
    ComboState& s = S(Box(box, "CBOX_GoIndex"));
    s.cursor = index;
    // An index out of range is not clamped: the cursor is lost and the answer is false.
    if (!Valid(s))
        s.cursor = -1;
    return s.cursor >= 0;
}

bool CBOX_GoFirst(RES_Obj box)
{
    return CBOX_GoIndex(box, 0);
}

bool CBOX_GoNext(RES_Obj box)
{
    ComboState& s = S(Box(box, "CBOX_GoNext"));
    // The first test matters: from -1 the next index would be 0, and a loop that had run off the
    // end would start again.
    return s.cursor >= 0 && CBOX_GoIndex(box, s.cursor + 1);
}

bool CBOX_GoLast(RES_Obj box)
{
    // In an empty box this asks for index -1 and so returns false.
    return CBOX_GoIndex(box, CBOX_GetMaxElts(box) - 1);
}

bool CBOX_IsCurValid(RES_Obj box)
{
    return Valid(S(Box(box, "CBOX_IsCurValid")));
}

int32_t CBOX_CurGetIndex(RES_Obj box)
{
    return S(Box(box, "CBOX_CurGetIndex")).cursor;
}

void CBOX_CurAddElt(RES_Obj box, int32_t flag)
{
    ResObject* live = Box(box, "CBOX_CurAddElt");
    ComboState& s = S(live);
    // With the cursor on 1 of three elements, flag 1 inserts at 2 and another flag at 1; without a
    // valid cursor the element goes to the end, at 3.
    int32_t at = Valid(s) ? s.cursor + (flag == 1 ? 1 : 0) : static_cast<int32_t>(s.elements.size());
    s.elements.insert(s.elements.begin() + at, ComboElement());
    s.menu->items.insert(s.menu->items.begin() + at, MenuItem());
    // Keeps the choice on the same element: with 2 chosen, an insertion at 1 moves it to 3. No
    // choice, -1, is below every position and stays.
    if (s.chosen >= at)
        ++s.chosen;
    s.cursor = at;
    WGT_Inval(HandleOf(live), 1);
}

void CBOX_CurRemoveElt(RES_Obj box)
{
    ComboState& s = Current(box, "CBOX_CurRemoveElt");
    s.elements.erase(s.elements.begin() + s.cursor);
    s.menu->items.erase(s.menu->items.begin() + s.cursor);
    // Removing the chosen element leaves no choice; removing an earlier one shifts the choice
    // down, so 3 becomes 2.
    if (s.chosen == s.cursor)
        s.chosen = -1;
    else if (s.chosen > s.cursor)
        --s.chosen;
    // The cursor keeps its index and so lands on the following element; after removing the last
    // one it is on none.
    if (!Valid(s))
        s.cursor = -1;
    WGT_Inval(box, 1);
}

std::string CBOX_CurGetLabel(RES_Obj box)
{
    ComboState& s = S(Box(box, "CBOX_CurGetLabel"));
    return Valid(s) ? s.elements[size_t(s.cursor)].label : std::string();
}

void CBOX_CurSetLabel(RES_Obj box, const std::string& label)
{
    ComboState& s = Current(box, "CBOX_CurSetLabel");
    s.elements[size_t(s.cursor)].label = label;
    // The menu holds its own copy of the label, which has to change with the element's.
    s.menu->items[size_t(s.cursor)].label = label;
    WGT_Inval(box, 1);
}

intptr_t CBOX_CurGetClientData(RES_Obj box)
{
    ComboState& s = S(Box(box, "CBOX_CurGetClientData"));
    return Valid(s) ? s.elements[size_t(s.cursor)].client : 0;
}

void CBOX_CurSetClientData(RES_Obj box, intptr_t data)
{
    ComboState& s = Current(box, "CBOX_CurSetClientData");
    // Client data is not drawn, so nothing is invalidated.
    s.elements[size_t(s.cursor)].client = data;
}

void CBOX_CurSelect(RES_Obj box)
{
    ComboState& s = Current(box, "CBOX_CurSelect");
    // The choice is separate from the cursor: moving the cursor later does not change what is
    // chosen.
    s.chosen = s.cursor;
    Check(s, s.chosen);
    WGT_Inval(box, 1);
}

void CBOX_Unselect(RES_Obj box)
{
    ComboState& s = S(Box(box, "CBOX_Unselect"));
    s.chosen = -1;
    Check(s, -1);
    WGT_Inval(box, 1);
}

int32_t CBOX_ChosenGetIndex(RES_Obj box)
{
    return S(Box(box, "CBOX_ChosenGetIndex")).chosen;
}

std::string CBOX_ChosenGetLabel(RES_Obj box)
{
    ComboState& s = S(Box(box, "CBOX_ChosenGetLabel"));
    // The choice needs no upper bound check because insertion and removal keep it in step with the
    // elements.
    return s.chosen >= 0 ? s.elements[size_t(s.chosen)].label : std::string();
}

intptr_t CBOX_ChosenGetClientData(RES_Obj box)
{
    ComboState& s = S(Box(box, "CBOX_ChosenGetClientData"));
    return s.chosen >= 0 ? s.elements[size_t(s.chosen)].client : 0;
}

void CBOX_CurDefDrawStr(RES_Obj box, const std::string& label)
{
    ResObject* live = Box(box, "CBOX_CurDefDrawStr");
    // Leaves 4 units at each side and 1 above and below, the same 8 and 2 that CBOX_CurDefSizeStr
    // adds to the text's size.
    RES_Box inside{4, 1, static_cast<int16_t>(live->box.w - 8), static_cast<int16_t>(live->box.h - 2)};
    DRAW_MultiLineText(HandleOf(live), label, &inside, DRAW_ALIGN_LEFT | DRAW_ALIGN_VCENTRE);
}

void CBOX_CurDefSizeStr(RES_Obj box, const std::string& label, int16_t* width, int16_t* height)
{
    ResObject* live = Box(box, "CBOX_CurDefSizeStr");
    DRAW_QueryTextExt(HandleOf(live), label, width, height);
    *width = static_cast<int16_t>(*width + 8);
    *height = static_cast<int16_t>(*height + 2);
}

int32_t CBOX_RequestGetIndex(RES_Obj box)
{
    return S(Box(box, "CBOX_RequestGetIndex")).request.index;
}

intptr_t CBOX_RequestGetClientData(RES_Obj box)
{
    return S(Box(box, "CBOX_RequestGetClientData")).request.client;
}

void CBOX_SetRequestLabel(RES_Obj box, const std::string& label)
{
    // The request is a record apart from the elements; setting its label or size changes no
    // element and redraws nothing.
    S(Box(box, "CBOX_SetRequestLabel")).request.label = label;
}

void CBOX_SetRequestSize(RES_Obj box, int16_t width, int16_t height)
{
    ComboState& s = S(Box(box, "CBOX_SetRequestSize"));
    s.request.width = width;
    s.request.height = height;
}
