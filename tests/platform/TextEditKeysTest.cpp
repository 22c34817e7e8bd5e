// Text fields as a user edits them: the keys go to the focused field as posted
// key events, and Tab moves the focus with the whole text selected.
#include "EVENT.h"
#include "TED.h"
#include "WGT.h"
#include "WidgetFixture.h"

#include <string>
#include <vector>

namespace {

// Types at text fields through posted key events and checks their text, their selection and the
// focus. A table-driven test resets one field for each case, replays key presses and typed
// characters, and compares what is left; another walks the focus with Tab in both directions
// through a window that also holds a button and a hidden field. Keys go to whichever field has the
// focus, so a test sets the focus first, and it reads results only after the driver has run until
// idle.
const char* const kModule = R"(module Fields
  window wFields
    box 100 50 300 140
    label "Fields"
    object TField First*TField
      box 10 10 120 20
      text "model"
    end
    object TButton Ok*TButton
      box 150 10 60 20
      label "OK"
    end
    object TField Second*TField
      box 10 40 120 20
      text "12.5"
    end
    object TField Hidden*TField
      box 10 70 120 20
      text "hidden"
      hidden
    end
    object TField Third*TField
      box 10 100 120 20
      text "0.001"
    end
  end
end
)";

// One key event in the form Driver::Key takes; ascii is 0 for keys that carry no character.
struct Press {
    int32_t code;
    char ascii;
    int32_t mods;
};
constexpr int32_t kShift = EVENT_MOD_SHIFT;
// Ctrl+A is a character key with the control modifier, while Backspace carries both a code of its
// own and '\b'.
const Press kHome{EVENT_KEY_HOME, 0, 0}, kEnd{EVENT_KEY_END, 0, 0}, kLeft{EVENT_KEY_LEFT, 0, 0},
    kRight{EVENT_KEY_RIGHT, 0, 0}, kShiftHome{EVENT_KEY_HOME, 0, kShift}, kShiftEnd{EVENT_KEY_END, 0, kShift},
    kShiftLeft{EVENT_KEY_LEFT, 0, kShift}, kShiftRight{EVENT_KEY_RIGHT, 0, kShift},
    kBackspace{EVENT_KEY_BACKSPACE, '\b', 0}, kDelete{EVENT_KEY_DELETE, 0, 0},
    kSelectAll{EVENT_KEY_CHAR, 'a', EVENT_MOD_CTRL};

class TextEditKeys : public WidgetFixture {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running on a window that was never opened.
        ASSERT_EQ(LoadResourceText("Fields", kModule), 1) << RLIB_GetLastError();
        window = Open("Fields", "wFields");
    }
    RES_Obj W(const char* name) { return RES_FindChild(window, name); }
    std::string Selected(RES_Obj field)
    {
        int32_t first = 0, end = 0;
        TED_QuerySelRange(field, &first, &end);
        // The range is half open, so an insertion point, where first equals end, gives an empty
        // string.
        return TED_GetStr(field).substr(size_t(first), size_t(end - first));
    }

    RES_Obj window = nullptr;
};

TEST_F(TextEditKeys, SelectionKeysAndTypingOverTheSelection)
{
    // The anchor stays where the first shifted key found the insertion point, and only the other
    // end moves. In the crossing case the point goes from 5 to 3, which becomes the anchor; the
    // moving end then runs 4, 5, 4, 3, 2, leaving byte 2, "d", selected.
    struct Case {
        const char* what;
        std::vector<Press> keys;
        const char* typed;
        const char* text;
        const char* selected; // what stays selected after the typing
    } cases[] = {
        {"Ctrl+A, then typing replaces all", {kSelectAll}, "grid", "grid", ""},
        {"Ctrl+A alone selects all", {kSelectAll}, "", "model", "model"},
        {"Shift+Right from Home", {kHome, kShiftRight, kShiftRight}, "X", "Xdel", ""},
        {"Shift+Left from End, Backspace", {kEnd, kShiftLeft, kShiftLeft, kShiftLeft, kBackspace}, "", "mo", ""},
        {"Shift+End from Home, Delete", {kHome, kShiftEnd, kDelete}, "", "", ""},
        {"Delete at Home takes the next byte", {kHome, kDelete}, "", "odel", ""},
        {"Backspace at Home takes nothing", {kHome, kBackspace}, "", "model", ""},
        {"Delete at End takes nothing", {kEnd, kDelete}, "", "model", ""},
        {"Shift+Home from the end", {kShiftHome}, "", "model", "model"},
        {"Shift+Left then back right", {kEnd, kShiftLeft, kShiftLeft, kShiftRight}, "Z", "modeZ", ""},
        {"the moving end crosses the anchor", {kLeft, kLeft, kShiftRight, kShiftRight, kShiftLeft, kShiftLeft, kShiftLeft},
         "", "model", "d"},
        {"Left ends a selection at its start", {kSelectAll, kLeft}, "<", "<model", ""},
        {"Right ends a selection at its end", {kSelectAll, kRight}, ">", "model>", ""},
        {"Home and End move the insertion point", {kHome, kRight, kEnd}, "s", "models", ""},
    };
    RES_Obj field = W("First*TField");
    for (const Case& c : cases) {
        TED_SetStr(field, "model");
        // Drops any selection and puts the insertion point after the text, which is where cases
        // that do not begin with Home, End or Ctrl+A start from.
        TED_SelectRange(field, 5, 0);
        // With nothing to type this just brings the focus to the field, which the calls below need
        // because they name no widget.
        driver->TypeInto("First*TField", "");
        for (const Press& p : c.keys)
            driver->Key(p.code, p.ascii, p.mods);
        driver->Type(c.typed);
        driver->RunUntilIdle();
        EXPECT_EQ(TED_GetStr(field), c.text) << c.what;
        EXPECT_EQ(Selected(field), c.selected) << c.what;
    }
}

TEST_F(TextEditKeys, TabBringsTheFocusWithTheTextSelectedAndTypingReplacesIt)
{
    RES_Obj first = W("First*TField"), second = W("Second*TField"), third = W("Third*TField");
    driver->TypeInto("First*TField", "");
    driver->Type("\t");
    driver->RunUntilIdle();
    EXPECT_EQ(WGT_GetFocus(window), second) << "the button takes no focus";
    EXPECT_EQ(Selected(second), "12.5");
    // Arriving by Tab left "12.5" selected, so "7" replaces all of it; the Tab in the same string
    // then moves on.
    driver->Type("7\t");
    driver->RunUntilIdle();
    EXPECT_EQ(TED_GetStr(second), "7");
    EXPECT_EQ(WGT_GetFocus(window), third) << "a hidden field takes no focus";
    EXPECT_EQ(Selected(third), "0.001");
    driver->Type("\t");
    driver->RunUntilIdle();
    EXPECT_EQ(WGT_GetFocus(window), first) << "round to the first";
    driver->Key(EVENT_KEY_TAB, '\t', EVENT_MOD_SHIFT);
    driver->RunUntilIdle();
    EXPECT_EQ(WGT_GetFocus(window), third) << "Shift+Tab goes back";
    // Going back has two forms, Tab with Shift and a key code of its own without modifiers, and
    // both step back one field.
    driver->Key(EVENT_KEY_BACKTAB, 0, 0);
    driver->RunUntilIdle();
    EXPECT_EQ(WGT_GetFocus(window), second);
    EXPECT_EQ(Selected(second), "7");
}

} // namespace
