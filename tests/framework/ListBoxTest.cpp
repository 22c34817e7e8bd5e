// List boxes: the in-place editing protocol (second click, typed keys, Tab,
// up and down, Return, a press outside), cell texts and drawing.
#include "AListBox.h"

#include <set>
#include <string>

#include "AOIPanel.h"
#include "AWidgetKind.h"
#include "AWindow.h"
#include "DrawCall.h"
#include "EVENT.h"
#include "LBOX.h"
#include "WGT.h"

#include "ViewFixture.h"

namespace {

// Three rows of three cells "c1r1" ...; columns 2 and 3 can be edited.
class EditList : public AListBox {
public:
    EditList(ACommandHandler* owner, AInterfaceObject* parent, RES_Obj object) : AListBox(owner, parent, object) {}
    // The texts name the column first and the row second, so column 2 of row 1 holds "c2r1"; the
    // expectations in the tests below are built on this.
    void Fill() override
    {
        for (int32_t row = 1; row <= 3; ++row)
            for (int32_t column = 1; column <= 3; ++column) {
                GoToColRow(column, row);
                SetCellText(LBOX_Cell(column, row), String("c") + IntToString(column) + "r" + IntToString(row));
            }
        // The loops leave the current cell at column 3, row 3, so it is put back on the first
        // cell.
        GoToColRow(1, 1);
    }
    // The row plays no part: with columns 2 and 3 in the set, a cell of column 1 is refused in
    // whichever row it lies.
    bool CanEditCell(int32_t cell) override { return editable.count(LBOX_CellCol(cell)) != 0; }
    std::set<int32_t> editable{2, 3};
};

// The factory's last argument is unnamed because an EditList needs nothing beyond owner, parent
// and object.
AOIWidget* MakeEditList(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return new EditList(owner, parent, object);
}
const AWidgetKind editListKind{MakeEditList, 0};
// Static objects in one file are initialised in the order of their definition, so the kind exists
// before its address is passed here. The name must match the part after the asterisk in
// "Cells*EditList".
AWidgetKindRegistrar editListRegistrar("EditList", &editListKind);

class ListBoxTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        window = new AWindow(nullptr, nullptr, 0, "ViewMod", "wList");
        window->Open();
        window->Show();
        // The cast also gives null for a widget of another class, so the assertion catches a list
        // that was not made by MakeEditList. After a failed assertion here GoogleTest skips the
        // test body but still runs TearDown.
        list = dynamic_cast<EditList*>(window->FindWidget("Cells*EditList"));
        ASSERT_NE(list, nullptr);
        plain = dynamic_cast<AListBox*>(window->FindWidget("Plain*ListBox"));
        ASSERT_NE(plain, nullptr);
        // Events left over from opening and showing are worked off first, so that a test sees the
        // effects of its own input.
        driver.RunUntilIdle();
    }
    void TearDown() override
    {
        // The window is closed while the base fixture is still set up, hence before
        // ViewTest::TearDown.
        window->Close(false);
        ViewTest::TearDown();
    }
    // Reads the stored text, not the edit field. The current cell is moved to the one asked for
    // and then put back, so a check in the middle of a test does not shift it.
    String TextAt(int32_t column, int32_t row)
    {
        int32_t saved = list->GetCurrentCell();
        list->GoToColRow(column, row);
        String text = list->GetCellText(list->GetCurrentCell());
        list->GoToCell(saved);
        return text;
    }
    // The cell being edited, 0 when none.
    int32_t Edited()
    {
        int32_t cell = 0;
        return LBOX_QueryEditedCell(list->GetToolkitList(), &cell) ? cell : 0;
    }
    // Runs the event loop until idle, so selection and editing have settled when the caller checks
    // them. Key and Type do the same.
    void Click(int32_t column, int32_t row)
    {
        driver.SelectCell("Cells*EditList", column, row);
        driver.RunUntilIdle();
    }
    void Key(int32_t code)
    {
        driver.Key(code, 0);
        driver.RunUntilIdle();
    }
    void Type(const char* text)
    {
        driver.Type(text);
        driver.RunUntilIdle();
    }

    AWindow* window = nullptr;
    EditList* list = nullptr;
    AListBox* plain = nullptr;
};

TEST_F(ListBoxTest, ASecondClickOnTheRowClickedLastEditsTheCellWithItsText)
{
    // The selected row starts at 1: the first click on row 1 is a second click.
    Click(2, 1);
    EXPECT_EQ(Edited(), LBOX_Cell(2, 1));
    EXPECT_EQ(LBOX_GetEditStr(list->GetToolkitList()), "c2r1");
    // Return ends the edit, so the clicks on row 2 start with no cell being edited.
    Key(EVENT_KEY_RETURN);
    EXPECT_EQ(Edited(), 0);

    Click(3, 2);
    EXPECT_EQ(Edited(), 0) << "first click on row 2 only selects";
    EXPECT_EQ(list->GetSelectedRow(), 2);
    Click(3, 2);
    EXPECT_EQ(Edited(), LBOX_Cell(3, 2));
    // A column that cannot be edited is never edited, however often clicked.
    Key(EVENT_KEY_RETURN);
    // The second of these clicks is on the row clicked last, so what keeps the cell from being
    // edited is that column 1 is missing from the editable set.
    Click(1, 2);
    Click(1, 2);
    EXPECT_EQ(Edited(), 0);
}

TEST_F(ListBoxTest, ReturnAndTabStoreTheTextAndTabMovesToTheNextEditableColumn)
{
    Click(2, 1);
    ASSERT_EQ(Edited(), LBOX_Cell(2, 1));
    // Typed characters go behind the text already in the field: "c2r1" becomes "c2r1x".
    Type("x");
    Key(EVENT_KEY_TAB);
    EXPECT_EQ(TextAt(2, 1), "c2r1x");
    EXPECT_EQ(Edited(), LBOX_Cell(3, 1));
    EXPECT_EQ(LBOX_GetEditStr(list->GetToolkitList()), "c3r1");
    // Tab in the last editable column ends editing and finds nothing more.
    Type("y");
    Key(EVENT_KEY_TAB);
    EXPECT_EQ(TextAt(3, 1), "c3r1y");
    EXPECT_EQ(Edited(), 0);

    // Row 1 was the row clicked last, so one click is enough to edit again. The field starts from
    // the stored "c2r1x", which is why "z" gives "c2r1xz".
    Click(2, 1);
    Type("z");
    Key(EVENT_KEY_RETURN);
    EXPECT_EQ(TextAt(2, 1), "c2r1xz");
    EXPECT_EQ(Edited(), 0);
}

TEST_F(ListBoxTest, UpAndDownCarryTheEditAlongTheColumnAndStopAtTheEnds)
{
    Click(2, 1);
    ASSERT_EQ(Edited(), LBOX_Cell(2, 1));
    Key(EVENT_KEY_UP);
    EXPECT_EQ(Edited(), LBOX_Cell(2, 1)) << "up on row 1 only marks the key handled";
    Type("a");
    // Down stores the text of row 1 before it moves, then selects row 2 and edits the same column
    // there.
    Key(EVENT_KEY_DOWN);
    EXPECT_EQ(TextAt(2, 1), "c2r1a");
    EXPECT_EQ(Edited(), LBOX_Cell(2, 2));
    EXPECT_EQ(list->GetSelectedRow(), 2);
    Key(EVENT_KEY_DOWN);
    EXPECT_EQ(Edited(), LBOX_Cell(2, 3));
    Key(EVENT_KEY_DOWN);
    EXPECT_EQ(Edited(), LBOX_Cell(2, 3)) << "down on the last used row only marks the key handled";
    // The refused Down left the edit open, so this "b" still goes into column 2 of row 3 and is
    // stored by the Up that follows.
    Type("b");
    Key(EVENT_KEY_UP);
    EXPECT_EQ(TextAt(2, 3), "c2r3b");
    EXPECT_EQ(Edited(), LBOX_Cell(2, 2));
}

TEST_F(ListBoxTest, ATypedKeyStartsEditingTheFirstEditableCellOfTheSelectedRow)
{
    Click(1, 3); // selects row 3, column 1 cannot be edited
    ASSERT_EQ(Edited(), 0);
    // Column 1 is refused by CanEditCell, so the search along row 3 stops at column 2.
    Type("q");
    EXPECT_EQ(Edited(), LBOX_Cell(2, 3));
    EXPECT_EQ(LBOX_GetEditStr(list->GetToolkitList()), "c2r3q") << "the key is typed into the field";
}

TEST_F(ListBoxTest, APressOutsideTheEditedCellStoresTheTextAndOneInsideKeepsEditing)
{
    Click(2, 1);
    Type("w");
    Click(2, 1); // inside the edited cell
    EXPECT_EQ(Edited(), LBOX_Cell(2, 1));
    // This is a first click on row 3 and in a column that cannot be edited, so it ends the old
    // edit without starting another.
    Click(1, 3); // elsewhere in the list
    EXPECT_EQ(Edited(), 0);
    EXPECT_EQ(TextAt(2, 1), "c2r1w");
}

TEST_F(ListBoxTest, AListThatAllowsNoCellNeverEditsAndAnEmptyListTakesNoFocus)
{
    // The plain list has no used cells: the focus offer is ignored.
    driver.SelectCell("Plain*ListBox", 1, 1);
    driver.RunUntilIdle();
    EXPECT_NE(WGT_GetFocus(window->GetToolkitWindow()), plain->GetToolkitList());

    // Filling two cells of row 1 gives the list one used row, and with it the list can take the
    // focus.
    plain->GoToColRow(1, 1);
    plain->SetCellText(plain->GetCurrentCell(), "one");
    plain->GoToColRow(2, 1);
    plain->SetCellText(plain->GetCurrentCell(), "two");
    EXPECT_EQ(plain->GetUsedRows(), 1);
    // Two clicks on the same row meet the second-click rule, so a missing edit cannot be put down
    // to too few clicks.
    for (int i = 0; i < 2; ++i) {
        driver.SelectCell("Plain*ListBox", 1, 1);
        driver.RunUntilIdle();
    }
    driver.Type("k\t");
    driver.RunUntilIdle();
    int32_t edited = 0;
    EXPECT_FALSE(LBOX_QueryEditedCell(plain->GetToolkitList(), &edited));
    // The focus shows that the typed keys had the list as their target and still started no edit.
    EXPECT_EQ(WGT_GetFocus(window->GetToolkitWindow()), plain->GetToolkitList());
    plain->GoToColRow(2, 1);
    EXPECT_EQ(plain->GetCellText(plain->GetCurrentCell()), "two");
}

TEST_F(ListBoxTest, CellsWithTextAreDrawnAsTheirText)
{
    // Earlier drawing is dropped before the list is invalidated, so the texts collected below come
    // from this one redraw.
    driver.ClearDrawing(window->GetToolkitWindow());
    WGT_Inval(list->GetToolkitList(), 1);
    driver.RunUntilIdle();
    // A set merges repeated texts, so the counts below tell whether a text was drawn, not how
    // often.
    std::set<std::string> texts;
    for (const DrawCall& call : driver.Drawing(window->GetToolkitWindow()))
        if (!call.text.empty())
            texts.insert(call.text);
    for (const char* text : {"c1r1", "c3r2", "c2r3"})
        EXPECT_EQ(texts.count(text), 1u) << text;
}

} // namespace
