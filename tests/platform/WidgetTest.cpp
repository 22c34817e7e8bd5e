// Widgets: combo-box choices, text-edit selection and insertion, button
// values and events, sliders, boxes and coordinates, widgets made in code.
#include "CBOX.h"
#include "ERR.h"
#include "EVENT.h"
#include "IBUT.h"
#include "ICON.h"
#include "MENU.h"
#include "PANEL.h"
#include "RESFullName.h"
#include "SLIDR.h"
#include "TAREA.h"
#include "TBUT.h"
#include "TED.h"
#include "WGT.h"
#include "WidgetFixture.h"

#include <string>
#include <vector>

namespace {

// Exercises the widgets of one form, both through their functions and through scripted mouse and
// key input. Each test opens the form afresh, finds widgets by name and, where notifications
// matter, installs a procedure that logs the codes and hands them on to default handling. Direct
// calls show their effect at once, while input takes effect when the driver runs until idle. The
// log is shared by the tests: it is cleared once the form is open, and again between the steps of
// a test that compares exact sequences.
const char* const kModule = R"(module Widgets
  window wForm
    box 100 50 300 200
    label "Form"
    object CBox Units*CBox
      box 10 10 100 20
      prop subclass "3"
      prop items "Metres|Feet|Metres"
    end
    object CBox Layers*CBox
      box 10 40 100 20
    end
    object TField Name*TField
      box 10 70 120 20
      text "model"
    end
    object TArea Prompt*TArea
      box 150 10 140 20
      label "Name:"
    end
    object TButton Ok*TButton
      box 150 40 60 20
      label "OK"
    end
    object IButton Tool*IButton
      box 220 40 20 20
      prop toggle "1"
    end
    object IButton Pair*IButton
      box 245 40 20 20
      prop icons "ZoomIcon AreaIcon"
    end
    object Slider Zoom*Slider
      box 10 100 101 10
      prop min "-50"
      prop max "50"
    end
    object Panel Box*Panel
      box 150 100 120 80
    end
  end
  icon ZoomIcon 8 8
  icon AreaIcon 8 8
end
)";

std::vector<int32_t> heard;

void Record(RES_Obj object, int32_t code)
{
    // Both drawing codes are left out because the number of redraws is not part of the sequences
    // compared; default handling still receives them.
    if (code != NFY_DRAW && code != NFY_CBOX_DRAW)
        heard.push_back(code);
    RES_DefNfy(object, code);
}

class WidgetTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        Load(kModule);
        window = Open("Widgets", "wForm");
        heard.clear();
    }
    RES_Obj W(const char* name) { return RES_FindChild(window, name); }

    RES_Obj window = nullptr;
};

TEST_F(WidgetTest, AToolkitComboBoxAsksForLabelsRunsItsMenuAndKeepsTheChoice)
{
    RES_Obj box = W("Units*CBox");
    ASSERT_EQ(CBOX_GetSubClass(box), 3);
    ASSERT_EQ(CBOX_GetMaxElts(box), 3);
    EXPECT_EQ(CBOX_ChosenGetIndex(box), -1);
    EXPECT_EQ(CBOX_ChosenGetLabel(box), "");
    // An element without label: the toolkit asks for one (165) before the menu opens.
    CBOX_GoLast(box);
    // The 1 adds behind the cursor's element and moves the cursor to the new one. The client data
    // therefore lands on index 3, which has no label yet.
    CBOX_CurAddElt(box, 1);
    CBOX_CurSetClientData(box, 77);
    // Static so that the lambda, which captures nothing, can write to it.
    static RES_Obj asked;
    asked = nullptr;
    RES_SetNfyProcDS(
        box,
        [](RES_Obj b, int32_t code) {
            // The client data picks out the one element to be named here; a request for any other
            // would go on unanswered to Record.
            if (code == NFY_CBOX_LABEL && CBOX_RequestGetClientData(b) == 77) {
                asked = b;
                CBOX_SetRequestLabel(b, "Yards");
            }
            Record(b, code);
        },
        0);
    // The element is picked by a label it gets only when the procedure answers the request, so
    // that request has to come before the menu is searched.
    driver->ChooseComboElement("Units*CBox", "Yards");
    driver->RunUntilIdle();
    EXPECT_EQ(asked, box);
    EXPECT_EQ(CBOX_ChosenGetIndex(box), 3);
    EXPECT_EQ(CBOX_ChosenGetLabel(box), "Yards");
    EXPECT_EQ(CBOX_ChosenGetClientData(box), 77);
    EXPECT_EQ(driver->Label("Units*CBox"), "Yards");
    // The press, the label and sizes asked, then the new choice and the chosen element.
    std::vector<int32_t> expected = {NFY_PRESS,      NFY_CBOX_SIZE, NFY_CBOX_SIZE,   NFY_CBOX_SIZE,
                                     NFY_CBOX_LABEL, NFY_CBOX_SIZE, NFY_CBOX_CHOICE, NFY_CBOX_CHOSEN};
    EXPECT_EQ(heard, expected);
    RES_Obj menu = CBOX_GetMenu(box);
    ASSERT_TRUE(MENU_GoLabel(menu, "Yards"));
    EXPECT_TRUE(MENU_CurIsChecked(menu));

    // Two elements of the same label: the choice is the first.
    heard.clear();
    driver->ChooseComboElement("Units*CBox", "Metres");
    driver->RunUntilIdle();
    EXPECT_EQ(CBOX_ChosenGetIndex(box), 0);
    ASSERT_TRUE(MENU_GoLabel(menu, "Yards"));
    EXPECT_FALSE(MENU_CurIsChecked(menu)) << "one check mark";
    // Dismissing the menu changes nothing and tells nothing.
    heard.clear();
    // Arranged before the press, because the menu opens and is answered while the driver handles
    // that press.
    driver->DismissPopup();
    driver->MouseDown(20, 20);
    driver->MouseUp(20, 20);
    driver->RunUntilIdle();
    EXPECT_EQ(CBOX_ChosenGetIndex(box), 0);
    // The log ends with a size request from the opening of the menu; neither NFY_CBOX_CHOICE nor
    // NFY_CBOX_CHOSEN follows it.
    EXPECT_EQ(heard.back(), NFY_CBOX_SIZE);
}

TEST_F(WidgetTest, ComboElementsAndTheCursorStayInStepWithTheMenu)
{
    RES_Obj box = W("Layers*CBox");
    EXPECT_EQ(CBOX_GetSubClass(box), 0);
    EXPECT_FALSE(CBOX_IsCurValid(box));
    // Adding puts the cursor on the new element so that its label can be set. Moving to -1 takes
    // the cursor off again; left on "Top", the next add with 0 would put "Bottom" in front of it.
    for (const char* label : {"Top", "Bottom"}) {
        CBOX_CurAddElt(box, 0); // at the end while the cursor is on none
        CBOX_CurSetLabel(box, label);
        CBOX_GoIndex(box, -1);
    }
    CBOX_GoIndex(box, 1);
    CBOX_CurAddElt(box, 0); // before "Bottom"
    CBOX_CurSetLabel(box, "Middle");
    RES_Obj menu = CBOX_GetMenu(box);
    ASSERT_EQ(MENU_GetNumItems(menu), 3);
    MENU_GoIndex(menu, 1);
    EXPECT_EQ(MENU_CurGetLabel(menu), "Middle");
    CBOX_GoIndex(box, 2);
    CBOX_CurSelect(box);
    EXPECT_EQ(CBOX_ChosenGetLabel(box), "Bottom");
    CBOX_GoIndex(box, 0);
    // Removing "Top" shifts the chosen "Bottom" from index 2 to 1, while the cursor stays at index
    // 0, where "Middle" now is.
    CBOX_CurRemoveElt(box);
    EXPECT_EQ(CBOX_ChosenGetIndex(box), 1) << "the choice follows its element";
    EXPECT_EQ(CBOX_CurGetLabel(box), "Middle") << "the cursor on the one that followed";
    CBOX_GoLast(box);
    // The last element is also the chosen one and nothing follows it, so choice and cursor both
    // fall to none. Setting a label then throws for want of a current element.
    CBOX_CurRemoveElt(box);
    EXPECT_EQ(CBOX_ChosenGetIndex(box), -1);
    EXPECT_FALSE(CBOX_IsCurValid(box));
    EXPECT_THROW(CBOX_CurSetLabel(box, "x"), ERR_Failure);
    // A press on sub-classes 0 to 2 leaves the menu to the program.
    RES_SetNfyProcDS(box, Record, 0);
    driver->MouseDown(20, 50);
    driver->MouseUp(20, 50);
    driver->RunUntilIdle();
    EXPECT_EQ(heard, std::vector<int32_t>{NFY_PRESS});
    EXPECT_EQ(driver->PopupCount(), 0);
    // The program runs the box's menu itself and finds the chosen element by label.
    driver->ChoosePopupItem("Middle");
    RES_Obj own = CBOX_GetMenu(box);
    MENU_OpenProcess(own);
    ASSERT_TRUE(MENU_HasChoice(own));
    EXPECT_EQ(MENU_ChosenGetLabel(own), "Middle");
}

TEST_F(WidgetTest, TextEditsReplaceTheSelectionAndTypeAtTheInsertionPoint)
{
    RES_Obj field = W("Name*TField");
    int32_t first = -1, end = -1;
    TED_QuerySelRange(field, &first, &end);
    EXPECT_EQ(first, 5) << "the insertion point after the text";
    EXPECT_EQ(end, 5);
    // The range is cut to the text before the insertion replaces it. From 2, a count of 100
    // reaches to 5 and gives "moXY"; a start of -3 becomes 0 with the count still 1, so the "m"
    // goes. The insertion point ends up just behind the inserted bytes.
    struct Case {
        int32_t first, count;
        const char* insert;
        const char* text;
        int32_t point;
    } cases[] = {
        {0, 0, ">", ">model", 1},  {1, 2, "", "mel", 1}, // the selection removed
        {2, 100, "XY", "moXY", 4},                       // cut to the text
        {-3, 1, "a", "aodel", 1},                        // cut to the start
        {6, 0, "!", "model!", 6},                        // beyond the end: at the end
    };
    for (const Case& c : cases) {
        TED_SetStr(field, "model");
        TED_SelectRange(field, c.first, c.count);
        TED_InsertStr(field, c.insert);
        EXPECT_EQ(TED_GetStr(field), c.text) << c.first << "+" << c.count;
        TED_QuerySelRange(field, &first, &end);
        EXPECT_EQ(first, c.point);
        EXPECT_EQ(end, c.point);
    }

    TED_SetStr(field, "grid");
    // This selection survives the focus change made by TypeInto, so the first typed character
    // replaces bytes 1 and 2 and not the whole text.
    TED_SelectRange(field, 1, 2);
    RES_SetNfyProcDS(field, Record, 0);
    driver->TypeInto("Name*TField", "a\b\bXZ\n");
    driver->RunUntilIdle();
    // "a" replaces "ri", two Backspaces take it and the "g", then "XZ".
    EXPECT_EQ(TED_GetStr(field), "XZd");
    EXPECT_EQ(heard.back(), NFY_TED_ACCEPT);
    // The newline was reported as an accept and added nothing to the text. The field still has the
    // focus, so Home and "<" reach it without naming it.
    driver->Key(EVENT_KEY_HOME, 0);
    driver->Type("<");
    driver->RunUntilIdle();
    EXPECT_EQ(TED_GetStr(field), "<XZd");

    int32_t value = -1;
    TED_SetInt32(field, -42);
    EXPECT_TRUE(TED_GetInt32(field, &value));
    EXPECT_EQ(value, -42);
    // Refused are empty text, trailing letters, a number too large for 32 bits and a blank between
    // digits. A refusal also writes 0 to the result, so a caller cannot count on its earlier value
    // surviving.
    for (const char* bad : {"", "12x", "99999999999", " 7 8"}) {
        TED_SetStr(field, bad);
        EXPECT_FALSE(TED_GetInt32(field, &value)) << bad;
        EXPECT_EQ(value, 0);
    }
    // Blanks around the number are accepted, unlike the one between the digits above.
    TED_SetStr(field, " 17 ");
    EXPECT_TRUE(TED_GetInt32(field, &value));
    EXPECT_EQ(value, 17);
}

TEST_F(WidgetTest, LeavingAFieldTellsIt)
{
    RES_Obj field = W("Name*TField");
    RES_SetNfyProcDS(field, Record, 0);
    // Neither taking the focus nor taking it again while holding it is reported; the field hears
    // of it when another widget takes over.
    WGT_GainFocus(field);
    WGT_GainFocus(field);
    EXPECT_TRUE(heard.empty());
    WGT_GainFocus(W("Units*CBox"));
    EXPECT_EQ(heard, std::vector<int32_t>{NFY_FOCUS_LOST});
}

TEST_F(WidgetTest, ButtonsKeepTheirStateInTheLowBitsAndNotifyPressAndRelease)
{
    RES_Obj tool = W("Tool*IButton");
    // The higher bits are free for the program's own use: a value of 0x00050000 is not zero, yet
    // the button counts as unselected because bit 0 is clear.
    IBUT_SetValue(tool, 0x00050000);
    EXPECT_FALSE(IBUT_IsSelected(tool));
    IBUT_Select(tool);
    EXPECT_EQ(IBUT_GetValue(tool), 0x00050001) << "the high bits stay";
    IBUT_Unselect(tool);
    EXPECT_EQ(IBUT_GetValue(tool), 0x00050000);

    RES_SetNfyProcDS(tool, Record, 0);
    driver->PressButton("Tool*IButton");
    driver->RunUntilIdle();
    EXPECT_EQ(heard, (std::vector<int32_t>{NFY_PRESS, NFY_ACTIVATED}));
    EXPECT_TRUE(IBUT_IsSelected(tool)) << "a toggle button flips on release";
    heard.clear();
    // The press falls inside the button, which covers 220 to 239 by 40 to 59. Releasing outside
    // cancels it: there is no NFY_ACTIVATED and the toggle does not flip.
    driver->MouseDown(225, 45);
    driver->MouseUp(5, 5); // released elsewhere
    driver->RunUntilIdle();
    EXPECT_EQ(heard, std::vector<int32_t>{NFY_PRESS});
    EXPECT_TRUE(IBUT_IsSelected(tool));

    WGT_SetPen(W("Pair*IButton"), nullptr); // the button has drawing state before its icons load
    std::vector<RES_Obj> pair = IBUT_GetIcons(W("Pair*IButton"));
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_STREQ(RES_GetName(pair[1]), "AreaIcon");
    EXPECT_EQ(IBUT_GetIcons(W("Pair*IButton")), pair) << "loaded once";

    // RES_Use takes one share for the test, and the two places holding the same icon take one
    // each, which makes 3. The empty list gives two back, and the test has to release its own.
    RES_Obj icon = RES_Use(ICON_Create());
    IBUT_SetIcons(tool, {icon, icon});
    EXPECT_EQ(IBUT_GetIcons(tool).size(), 2u);
    EXPECT_EQ(RES_GetShareCount(icon), 3);
    IBUT_SetIcons(tool, {});
    EXPECT_EQ(RES_GetShareCount(icon), 1);
    RES_Release(icon);

    RES_Obj ok = W("Ok*TButton");
    TBUT_Select(ok);
    EXPECT_TRUE(TBUT_IsSelected(ok));
    EXPECT_EQ(driver->State("Ok*TButton"), 1);
    TBUT_SetLabel(ok, "Apply");
    EXPECT_EQ(driver->Label("Ok*TButton"), "Apply");
    heard.clear();
    RES_SetNfyProcDS(ok, Record, 0);
    driver->PressButton("Ok*TButton");
    driver->RunUntilIdle();
    EXPECT_EQ(heard, (std::vector<int32_t>{NFY_PRESS, NFY_ACTIVATED}));

    RES_Obj prompt = W("Prompt*TArea");
    TAREA_SetLabel(prompt, "File name:");
    EXPECT_EQ(TAREA_GetLabel(prompt), "File name:");
}

TEST_F(WidgetTest, ASliderKeepsItsThumbInTheRange)
{
    RES_Obj zoom = W("Zoom*Slider");
    EXPECT_EQ(SLIDR_GetThumbPos(zoom), 0);
    struct Case {
        int32_t set, expected;
    } cases[] = {{10, 10}, {-51, -50}, {1000, 50}};
    // A value outside -50 to 50 is moved to the nearer end and not refused.
    for (const Case& c : cases) {
        SLIDR_SetThumbPos(zoom, c.set);
        EXPECT_EQ(SLIDR_GetThumbPos(zoom), c.expected);
    }
    RES_SetNfyProcDS(zoom, Record, 0);
    // The slider is 101 pixels wide, one for each value from -50 to 50, so an offset of 75 means
    // -50 + 75 = 25.
    driver->MouseDown(10 + 75, 105); // three quarters of the way
    driver->MouseUp(10 + 75, 105);
    driver->RunUntilIdle();
    EXPECT_EQ(SLIDR_GetThumbPos(zoom), 25);
    EXPECT_EQ(heard, std::vector<int32_t>{NFY_PRESS});
    driver->SetSlider("Zoom*Slider", -20);
    EXPECT_EQ(driver->State("Zoom*Slider"), -20);
    // The thumb at -20 lies below the new range and is pulled up to 0 by the range change itself.
    SLIDR_SetRange(zoom, 0, 10);
    EXPECT_EQ(SLIDR_GetThumbPos(zoom), 0);
}

TEST_F(WidgetTest, BoxesStateAndCoordinates)
{
    RES_Obj name = W("Name*TField");
    RES_Box box;
    WGT_GetResBox(name, &box);
    EXPECT_EQ(box.w, 120);
    // Counts in static storage because the lambda below captures nothing.
    static int32_t sized;
    sized = 0;
    RES_SetNfyProcDS(
        name,
        [](RES_Obj o, int32_t code) {
            sized += code == NFY_SIZE;
            RES_DefNfy(o, code);
        },
        0);
    RES_Box moved{20, 75, 120, 20};
    WGT_SetBox(name, &moved);
    EXPECT_EQ(sized, 0) << "a move alone is no resize";
    RES_Box size{0, 0, 150, 24};
    // Width and height are taken from this box, but not its position: x is 0 here and the widget
    // stays at 20.
    WGT_Configure(name, nullptr, &size);
    EXPECT_EQ(sized, 1);
    WGT_GetBox(name, &box);
    EXPECT_EQ(box.x, 20);
    EXPECT_EQ(box.w, 150);
    WGT_GetResBox(name, &box);
    EXPECT_EQ(box.w, 120) << "the resource's box stays";

    int16_t x = 5, y = 6;
    // Converts in place by adding the window's origin (100, 50) and the widget's (20, 75). The
    // call below takes the same variables back to (5, 6).
    WGT_ConvertWgtToAbs(name, &x, &y);
    EXPECT_EQ(x, 100 + 20 + 5);
    EXPECT_EQ(y, 50 + 75 + 6);
    WGT_ConvertAbsToWgt(name, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);

    WGT_Disable(name);
    EXPECT_FALSE(WGT_IsEnabled(name));
    driver->TypeInto("Name*TField", "zz");
    driver->RunUntilIdle();
    EXPECT_EQ(TED_GetStr(name), "model") << "a disabled field takes no keys";
    WGT_SetEnabled(name, true);
    WGT_SetInvisible(name);
    EXPECT_FALSE(WGT_IsVisible(name));
    WGT_SetVisible(name);
    EXPECT_TRUE(WGT_IsVisible(name));
}

TEST_F(WidgetTest, AWidgetMadeInCodeJoinsAPanelAndWorksThere)
{
    // The box is relative to the parent the widget is going to get. In the panel at (150, 100) the
    // field starts at (160, 110) of the window.
    RES_Box box{10, 10, 80, 20};
    RES_Obj edit = TED_Create(&box);
    RES_Obj panel = W("Box*Panel");
    PANEL_AddWgt(panel, edit);
    EXPECT_EQ(RES_GetParent(edit), panel);
    EXPECT_EQ(RES_GetNumChildren(panel), 1);
    EXPECT_FALSE(RES_IsNamed(edit));
    EXPECT_THROW(PANEL_AddWgt(panel, edit), ERR_Failure) << "it has a parent now";
    TED_SetInitialText(edit, "1.5");
    // Window point (165, 115) is (15, 15) in the panel and so inside the field. The press gives it
    // the focus that the typed "0" needs, and the digit goes in behind "1.5".
    driver->MouseDown(150 + 15, 100 + 15);
    driver->MouseUp(150 + 15, 100 + 15);
    driver->Type("0");
    driver->RunUntilIdle();
    EXPECT_EQ(TED_GetStr(edit), "1.50");
    TED_SetJustif(edit, 2);
    EXPECT_EQ(TED_GetJustif(edit), 2);
}

} // namespace

namespace {

TEST_F(WidgetTest, FullNamesAndAModuleWhoseChildrenNameItsResourcesInFileOrder)
{
    char name[100];
    RES_QueryFullName(W("Units*CBox"), name, sizeof name);
    EXPECT_STREQ(name, "Widgets.wForm.Units*CBox");
    RES_QueryFullName(window, name, sizeof name);
    EXPECT_STREQ(name, "Widgets.wForm");
    // A size of 10 leaves room for nine characters and the closing zero.
    RES_QueryFullName(W("Units*CBox"), name, 10);
    EXPECT_STREQ(name, "Widgets.w") << "cut to the buffer";

    RES_Obj module = RES_LoadByFullName("Widgets");
    EXPECT_EQ(RES_GetKind(module), ResKind::Module);
    // Asking again for a loaded module gives the same object, so handles can be compared directly.
    EXPECT_EQ(RES_LoadByFullName("Widgets"), module);
    RES_LoadChildren(module);
    RES_LoadChildren(module); // again: the same children, not twice
    // The children are the module's own resources, the window and the two icons; the widgets
    // inside wForm are not counted among them.
    ASSERT_EQ(RES_GetNumChildren(module), 3);
    EXPECT_STREQ(RES_GetName(RES_GetNthChild(module, 0)), "wForm");
    EXPECT_STREQ(RES_GetName(RES_GetNthChild(module, 1)), "ZoomIcon");
    EXPECT_STREQ(RES_GetClass(RES_GetNthChild(module, 2)), ICON_Class());
    RES_Obj icon = RES_LoadByFullName("Widgets.AreaIcon");
    EXPECT_EQ(RES_GetKind(icon), ResKind::Icon);
    // An unknown name throws, so callers get no null handle to test for.
    EXPECT_THROW(RES_LoadByFullName("Nowhere"), ERR_Failure);
}

} // namespace
