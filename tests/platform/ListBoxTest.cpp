// List boxes: cell addressing, the cursor and selection, and the order of
// notifications of a press, the cell drawing and the editing protocol.
#include "EVENT.h"
#include "LBOX.h"
#include "WGT.h"
#include "WidgetFixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

// The tests' numbers come from this layout. A 120 by 64 list with cells of 40 by 16 shows three
// columns and four rows. It starts at 10, 10 in the window, so mouse positions add 10 to positions
// inside the list.
const char* const kModule = R"(module Lists
  window wList
    box 0 0 200 120
    label "Lists"
    object ListBox Cells*ListBox
      box 10 10 120 64
      prop rowheight "16"
      prop colwidth "40"
    end
    object TField Name*TField
      box 10 90 100 20
    end
  end
  font Small "Sans" 9
end
)";

// One logged notification. The cell is kept with the code because the cursor may have moved on by
// the time a test looks at the log.
struct Heard {
    int32_t code;
    int32_t cell; // the cursor while it was sent
};

// Record and the tests share these globals. They outlive a single test, so SetUp resets all three.
std::vector<Heard> heard;
std::map<int32_t, std::string> stored; // cell texts the "program" keeps
bool editOnClick = false;

// Logs a notification, plays the program's part in editing, then passes the code to the default
// handling. Texts travel between stored and the edit field here: out of stored when editing
// starts, back into it when editing ends.
void Record(RES_Obj list, int32_t code)
{
    // Drawing codes stay out of the log, since repaints would mix them into the sequences the
    // tests compare exactly.
    if (code != NFY_LBOX_DRAW_CELL && code != NFY_LBOX_HILITE && code != NFY_DRAW)
        heard.push_back({code, LBOX_CurQueryCell(list)});
    if (code == NFY_LBOX_START_EDIT) {
        // The default handling runs before the text is set. The return below keeps it from running
        // a second time for the same code.
        RES_DefNfy(list, code);
        LBOX_SetEditStr(list, stored[LBOX_CurQueryCell(list)]);
        return;
    }
    // The field's text is fetched before the default handling gets the code. The test on the
    // cursor's cell makes sure the text is stored under the cell it belongs to.
    if (code == NFY_LBOX_END_EDIT && LBOX_IsCurEdited(list))
        stored[LBOX_CurQueryCell(list)] = LBOX_GetEditStr(list);
    if (code == NFY_LBOX_CLICK && editOnClick)
        LBOX_CurStartEdit(list);
    RES_DefNfy(list, code);
}

std::vector<int32_t> Codes()
{
    std::vector<int32_t> codes;
    for (const Heard& h : heard)
        codes.push_back(h.code);
    return codes;
}

class ListBoxTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        Load(kModule);
        window = Open("Lists", "wList");
        list = RES_FindChild(window, "Cells*ListBox");
        heard.clear();
        stored.clear();
        editOnClick = false;
    }
    // Three columns by five rows; each cell's word is its cell value.
    void Fill()
    {
        // Setting a client word is enough to put a cell in use, so this loop alone brings the list
        // to five used rows and three used columns. Because each word is the cell's first address,
        // it later tells where a moved cell came from.
        for (int32_t row = 1; row <= 5; ++row)
            for (int32_t col = 1; col <= 3; ++col) {
                LBOX_GoColRow(list, col, row);
                LBOX_CurSetClientData(list, LBOX_Cell(col, row));
            }
        LBOX_GoColRow(list, 1, 1);
        // Record is installed after the filling, and the log is cleared once pending work has run,
        // so a test's log starts with its own actions.
        RES_SetNfyProcDS(list, Record, 0);
        driver->RunUntilIdle();
        heard.clear();
    }

    RES_Obj window = nullptr;
    RES_Obj list = nullptr;
};

TEST_F(ListBoxTest, CellsAreAddressedColumnLowRowHighFromOne)
{
    // The row goes in the upper 16 bits and the column in the lower: 3 * 0x10000 + 2 = 0x00030002.
    EXPECT_EQ(LBOX_Cell(2, 3), 0x00030002);
    EXPECT_EQ(LBOX_CellCol(0x00030002), 2);
    EXPECT_EQ(LBOX_CellRow(0x00030002), 3);
    EXPECT_EQ(LBOX_GetUsedRows(list), 0);
    Fill();
    EXPECT_EQ(LBOX_GetUsedRows(list), 5);
    EXPECT_EQ(LBOX_GetUsedCols(list), 3);
    ASSERT_TRUE(LBOX_GoCell(list, LBOX_Cell(2, 3)));
    EXPECT_EQ(LBOX_CurGetCol(list), 2);
    EXPECT_EQ(LBOX_CurGetRow(list), 3);
    EXPECT_EQ(LBOX_CurGetClientData(list), LBOX_Cell(2, 3));
    RES_Box cell, inside;
    // Rectangles count from the list's own corner: x = (2 - 1) * 40 = 40 and y = (3 - 1) * 16 =
    // 32. The inner one is a pixel smaller on each side, so it starts at 41 and is 40 - 2 = 38
    // wide.
    LBOX_CurQueryRects(list, &cell, &inside);
    EXPECT_EQ(cell.x, 40);
    EXPECT_EQ(cell.y, 32);
    EXPECT_EQ(cell.w, 40);
    EXPECT_EQ(cell.h, 16);
    EXPECT_EQ(inside.x, 41);
    EXPECT_EQ(inside.w, 38);
    int32_t found = 0;
    // x = 85 is past two columns of 40, so column 3; y = 17 is past one row of 16, so row 2. In
    // the next lookup x = 121 is beyond the list's width of 120.
    ASSERT_TRUE(LBOX_FindCell(list, 85, 17, &found));
    EXPECT_EQ(found, LBOX_Cell(3, 2));
    EXPECT_FALSE(LBOX_FindCell(list, 121, 5, &found));
    EXPECT_FALSE(LBOX_GoColRow(list, 0, 2));
    EXPECT_EQ(LBOX_CurQueryCell(list), LBOX_Cell(2, 3)) << "a refused move leaves the cursor";

    // Up and down keep to rows 1 to the used rows.
    LBOX_GoColRow(list, 1, 1);
    EXPECT_FALSE(LBOX_GoUp(list));
    LBOX_GoColRow(list, 1, 5);
    EXPECT_FALSE(LBOX_GoDown(list));
    EXPECT_TRUE(LBOX_GoUp(list));
    EXPECT_EQ(LBOX_CurGetRow(list), 4);

    // Deleting a row moves the rows below it up, with their words.
    LBOX_DeleteRow(list, 2);
    EXPECT_EQ(LBOX_GetUsedRows(list), 4);
    LBOX_GoColRow(list, 3, 2);
    EXPECT_EQ(LBOX_CurGetClientData(list), LBOX_Cell(3, 3));

    // Showing a row below the four shown scrolls by one row (215).
    LBOX_GoColRow(list, 1, 4);
    LBOX_CurShow(list);
    EXPECT_TRUE(heard.empty());
    LBOX_CurSetClientData(list, 99); // row 5 in use again
    LBOX_GoColRow(list, 1, 5);
    LBOX_CurShow(list);
    ASSERT_EQ(Codes(), std::vector<int32_t>{NFY_LBOX_SCROLLED});
    // With one row scrolled off the top, row 5 stands fourth: (5 - 1 - 1) * 16 = 48.
    LBOX_CurQueryRects(list, &cell, nullptr);
    EXPECT_EQ(cell.y, 48);

    LBOX_Reset(list);
    EXPECT_EQ(LBOX_GetUsedRows(list), 0);
    EXPECT_EQ(LBOX_CurQueryCell(list), LBOX_Cell(1, 1));
}

TEST_F(ListBoxTest, ACellContextSetsTheLayoutAndHoldsTheFont)
{
    RES_Obj font = RES_Use(RES_LoadInit("Lists", "Small"));
    // The two numbers are the row height and the column width, as the rectangle below confirms.
    // Row 2 starts at 32 because row 1 has become 32 high as well.
    LBOX_CellCx context{font, 32, 68};
    LBOX_SetCellRangeCx(list, LBOX_Cell(1, 1), LBOX_Cell(1, 3), &context);
    EXPECT_EQ(LBOX_GetUsedRows(list), 3) << "the range is in use";
    EXPECT_EQ(LBOX_GetUsedCols(list), 1);
    // The third share is the test's own, taken with RES_Use above.
    EXPECT_EQ(RES_GetShareCount(font), 3) << "the list's and its drawing context's";
    LBOX_GoColRow(list, 1, 2);
    RES_Box cell;
    LBOX_CurQueryRects(list, &cell, nullptr);
    EXPECT_EQ(cell.y, 32);
    EXPECT_EQ(cell.w, 68);
    EXPECT_EQ(cell.h, 32);
    RES_Release(font);
}

TEST_F(ListBoxTest, SelectionIsPerCellAndARowSelectsItsUsedCells)
{
    Fill();
    EXPECT_FALSE(LBOX_GoSelFirst(list));
    LBOX_GoColRow(list, 1, 4);
    // The cursor stands in column 1, yet the whole of row 4 is selected; the check of column 2
    // further down relies on that.
    LBOX_CurSelectRow(list);
    LBOX_GoColRow(list, 3, 2);
    LBOX_CurSelect(list);
    LBOX_GoColRow(list, 1, 1);
    // The search goes by position and not by the order of selecting: row 2 was selected after row
    // 4 but is found first.
    ASSERT_TRUE(LBOX_GoSelFirst(list));
    EXPECT_EQ(LBOX_CurQueryCell(list), LBOX_Cell(3, 2));
    LBOX_GoColRow(list, 2, 4);
    EXPECT_TRUE(LBOX_IsCurSelected(list));
    LBOX_AllUnselect(list);
    EXPECT_FALSE(LBOX_IsCurSelected(list));
    EXPECT_FALSE(LBOX_GoSelFirst(list));
}

TEST_F(ListBoxTest, APressNotifiesInOrderWithTheCursorOnTheCell)
{
    Fill();
    driver->SelectCell("Cells*ListBox", 2, 3);
    driver->RunUntilIdle();
    const int32_t c23 = LBOX_Cell(2, 3);
    // Focus offer, the focus taken, the press, the new selection, the click.
    std::vector<int32_t> first = {NFY_CLOSE_QUERY, NFY_LBOX_FOCUS, NFY_PRESS, NFY_LBOX_SELECTED, NFY_LBOX_CLICK};
    ASSERT_EQ(Codes(), first);
    // Entries 3 and 4 are the selection and the click. The cursor is already on the pressed cell
    // when they are sent, so a handler can ask the list which cell is meant.
    EXPECT_EQ(heard[3].cell, c23);
    EXPECT_EQ(heard[4].cell, c23);
    EXPECT_TRUE(LBOX_IsCurSelected(list));
    EXPECT_EQ(driver->State("Cells*ListBox"), c23);

    // The cases run in order and build on each other. The first needs cell 2, 3 still selected
    // from above, and the double click needs 1, 1 selected by the case before it, which is why it
    // brings no NFY_LBOX_SELECTED. The list has the focus by now, so NFY_LBOX_FOCUS is absent too.
    struct Case {
        const char* what;
        int32_t col, row;
        bool twice;
        std::vector<int32_t> codes;
    } cases[] = {
        {"the same cell again: no new selection", 2, 3, false, {NFY_CLOSE_QUERY, NFY_PRESS, NFY_LBOX_CLICK}},
        {"another cell", 1, 1, false, {NFY_CLOSE_QUERY, NFY_PRESS, NFY_LBOX_SELECTED, NFY_LBOX_CLICK}},
        {"a double click",
         1,
         1,
         true,
         {NFY_CLOSE_QUERY, NFY_PRESS, NFY_LBOX_CLICK, NFY_CLOSE_QUERY, NFY_PRESS, NFY_LBOX_CLICK, NFY_LBOX_DOUBLE}},
    };
    for (const Case& c : cases) {
        // Moving the clock on keeps a press from pairing with the previous case's click on the
        // same cell as a double click.
        driver->AdvanceClock(1000);
        heard.clear();
        driver->SelectCell("Cells*ListBox", c.col, c.row);
        if (c.twice)
            driver->SelectCell("Cells*ListBox", c.col, c.row);
        driver->RunUntilIdle();
        ASSERT_EQ(Codes(), c.codes) << c.what;
        EXPECT_EQ(heard.back().cell, LBOX_Cell(c.col, c.row)) << c.what;
    }

    // Below the used rows: the cursor goes there, nothing is selected.
    LBOX_DeleteRow(list, 5);
    LBOX_DeleteRow(list, 4);
    driver->AdvanceClock(1000);
    heard.clear();
    // y is the list's top at 10, three rows of 16 and half a row: 66, the middle of row 4. x = 30
    // is 20 pixels into the list, in column 1.
    driver->MouseDown(30, 10 + 3 * 16 + 8);
    driver->MouseUp(30, 10 + 3 * 16 + 8);
    driver->RunUntilIdle();
    ASSERT_EQ(Codes(), (std::vector<int32_t>{NFY_CLOSE_QUERY, NFY_PRESS, NFY_LBOX_CLICK}));
    EXPECT_EQ(heard.back().cell, LBOX_Cell(1, 4));
}

TEST_F(ListBoxTest, ArrowKeysMoveTheCursorAndSelectionWithinTheUsedRows)
{
    Fill();
    driver->SelectCell("Cells*ListBox", 1, 4);
    driver->RunUntilIdle();
    heard.clear();
    // Each key is reported with NFY_KEY_SPECIAL, but the second one adds no scrolling or selection
    // because the cursor cannot go below row 5.
    driver->Key(EVENT_KEY_DOWN, 0);
    driver->Key(EVENT_KEY_DOWN, 0); // already on the last row
    driver->RunUntilIdle();
    // Row 5 lies below the four rows shown: the list scrolls to it first.
    EXPECT_EQ(Codes(), (std::vector<int32_t>{NFY_KEY_SPECIAL, NFY_LBOX_SCROLLED, NFY_LBOX_SELECTED, NFY_KEY_SPECIAL}));
    EXPECT_EQ(LBOX_CurGetRow(list), 5);
    EXPECT_TRUE(LBOX_IsCurSelected(list));
    LBOX_GoColRow(list, 3, 5);
    EXPECT_TRUE(LBOX_IsCurSelected(list)) << "the whole row";
    LBOX_GoColRow(list, 1, 4);
    EXPECT_FALSE(LBOX_IsCurSelected(list));
}

TEST_F(ListBoxTest, AnUpdateDrawsEachShownUsedCellWithTheCursorOnIt)
{
    Fill();
    LBOX_GoColRow(list, 2, 2);
    LBOX_CurSelect(list);
    std::vector<int32_t> drawn, lit;
    // A lambda without captures converts to a plain function pointer but cannot reach local
    // variables. The static pointers give it a way to this run's vectors and are set anew each
    // time.
    static std::vector<int32_t>* drawnCells;
    static std::vector<int32_t>* litCells;
    drawnCells = &drawn;
    litCells = &lit;
    RES_SetNfyProcDS(
        list,
        [](RES_Obj l, int32_t code) {
            if (code == NFY_LBOX_DRAW_CELL)
                drawnCells->push_back(LBOX_CurQueryCell(l));
            if (code == NFY_LBOX_HILITE)
                litCells->push_back(LBOX_CurQueryCell(l));
            RES_DefNfy(l, code);
        },
        0);
    // This only marks the list for redrawing; the drawing notifications come while the driver runs
    // until idle.
    WGT_Inval(list, 1);
    driver->RunUntilIdle();
    // Four rows of 16 pixels show in the 64-pixel list: 12 cells.
    ASSERT_EQ(drawn.size(), 12u);
    EXPECT_EQ(drawn.front(), LBOX_Cell(1, 1));
    EXPECT_EQ(drawn.back(), LBOX_Cell(3, 4));
    EXPECT_EQ(lit, std::vector<int32_t>{LBOX_Cell(2, 2)});
    EXPECT_EQ(LBOX_CurQueryCell(list), LBOX_Cell(2, 2)) << "the cursor is put back";
}

TEST_F(ListBoxTest, EditingStartsThrough211AndEndsThrough212WithTheFieldsText)
{
    Fill();
    // Record hands this text to the edit field when NFY_LBOX_START_EDIT arrives, so the field
    // opens with "old".
    stored[LBOX_Cell(1, 2)] = "old";
    LBOX_GoColRow(list, 1, 2);
    ASSERT_TRUE(LBOX_CurStartEdit(list));
    ASSERT_EQ(Codes(), (std::vector<int32_t>{NFY_LBOX_START_EDIT, NFY_LBOX_FOCUS}));
    EXPECT_EQ(heard[0].cell, LBOX_Cell(1, 2));
    EXPECT_EQ(LBOX_GetEditStr(list), "old");
    int32_t edited = 0;
    ASSERT_TRUE(LBOX_QueryEditedCell(list, &edited));
    EXPECT_EQ(edited, LBOX_Cell(1, 2));
    // Editing belongs to the cell and not to the cursor: the cursor may leave while the field
    // stays open, and a second edit is still refused.
    LBOX_GoColRow(list, 2, 2);
    EXPECT_FALSE(LBOX_IsCurEdited(list)) << "only the edited cell is";
    EXPECT_FALSE(LBOX_StartEdit(list)) << "one cell in editing at a time";
    // Record stores a text only if the cursor's cell is the edited one, so the cursor goes back
    // before the edit ends.
    LBOX_GoColRow(list, 1, 2);

    heard.clear();
    // Typing continues after the existing text: "old", then a, b, b removed, c, which gives
    // "oldac".
    driver->Type("ab\bc\n"); // Backspace takes the b back; Return asks to end
    driver->RunUntilIdle();
    EXPECT_EQ(stored[LBOX_Cell(1, 2)], "oldac");
    EXPECT_FALSE(LBOX_QueryEditedCell(list, nullptr));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(Codes().back(), NFY_LBOX_END_EDIT);

    // Escape ends editing without asking: nothing is stored.
    ASSERT_TRUE(LBOX_CurStartEdit(list));
    // Record writes to stored only on NFY_LBOX_END_EDIT, so the unchanged text shows that Escape
    // did not send it.
    driver->Type("zz\x1b");
    driver->RunUntilIdle();
    EXPECT_FALSE(LBOX_QueryEditedCell(list, nullptr));
    EXPECT_EQ(stored[LBOX_Cell(1, 2)], "oldac");

    // Cells outside the used ones and empty lists never edit.
    LBOX_GoColRow(list, 4, 1);
    EXPECT_FALSE(LBOX_CurStartEdit(list));
    LBOX_Reset(list);
    EXPECT_FALSE(LBOX_CurStartEdit(list));
}

TEST_F(ListBoxTest, TheDriverEditsACellAsAUserWould)
{
    Fill();
    // With this flag Record starts editing on NFY_LBOX_CLICK, as a program that edits on a click
    // would. The typed text then reaches stored through the same two edit notifications as before.
    editOnClick = true;
    driver->EditCell("Cells*ListBox", 3, 2, "new");
    driver->RunUntilIdle();
    EXPECT_EQ(stored[LBOX_Cell(3, 2)], "new");
    EXPECT_FALSE(LBOX_QueryEditedCell(list, nullptr));
    // Typing goes to the list only while it has the focus.
    driver->TypeInto("Name*TField", "x");
    driver->RunUntilIdle();
    EXPECT_EQ(driver->FieldText("Name*TField"), "x");
}

} // namespace
