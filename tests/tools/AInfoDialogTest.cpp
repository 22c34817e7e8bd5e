// The object information dialog through the override table's EditItemValues:
// rows and frames, typing overrides, emptying restores the computed value, leaving
// a cell untyped changes nothing, Cancel stores nothing and OK stores or removes
// each row's override.
#include "AInfoDialog.h"

#include <tuple>

#include "ABooleanType.h"
#include "AExpression.h"
#include "AIntegerType.h"
#include "AOverrideValues.h"
#include "AParamDataList.h"
#include "ARealType.h"
#include "LBOX.h"
#include "ResourceText.h"

#include "ToolsFixture.h"

namespace {

// The tests reach the list and buttons by these object names and Edit opens the window by its
// module and window names, so a name changed here must change in the driver calls too.
const char* kInfoResources = R"(
module ToolsInfoMod
  window dInfo
    box 0 0 400 300
    label "Node"
    modal
    object ListBox LayersData*LayersDataList
      box 10 10 380 200
    end
    object TButton Ok*TButton
      box 220 260 80 24
      label "OK"
    end
    object TButton Cancel*TButton
      box 310 260 80 24
      label "Cancel"
    end
  end
end
)";

// The overrides stored in SetUp, the dialog in Edit and the checks on the table must all use this
// same item, otherwise a check would look at another item's values.
constexpr intptr_t kItem = 7;

class AInfoDialogTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // When this fails, SetUp returns with layer and table still null. The test body is then
        // skipped but TearDown still runs, where deleting the null table does nothing.
        ASSERT_EQ(LoadResourceText("ToolsInfo", kInfoResources), 1) << RLIB_GetLastError();
        // Rows L21 = 0, B = 2.5 and C = 7; B holds 9 for the item.
        layer = fixture.Layer(kL21);
        // The order of this loop fixes the row numbers: L21 is parameter 0, B becomes 1 and C
        // becomes 2, shown as rows 1, 2 and 3.
        for (auto [name, text] : {std::pair{"B", "2.5"}, std::pair{"C", "7"}}) {
            auto* expression = A_NEW AExpression(layer);
            expression->SetText(String(text));
            layer->AddParameter(16, String(name), String("m"), ARealType::Instance(), expression);
        }
        table = A_NEW AOverrideValues(layer);
        // Key(2) looks up B's expression in the layer, so this has to come after the loop that
        // adds B.
        table->SetValue(Key(2), kItem, GeneralValue(9.0));
    }
    void TearDown() override
    {
        // The table goes while the layer it was built on still exists, since the fixture member is
        // destroyed only after TearDown.
        delete table;
        ToolsTest::TearDown();
    }
    // Rows count from 1 and parameters from 0, so Key(2) takes the expression at index 1, which is
    // B's. The kind 16 has to match the one given to AddParameter.
    AOverrideValues::Key Key(int32_t row) { return AOverrideValues::KeyOf(layer->GetParameterExpression(16, row - 1)); }
    // Runs the dialog with the steps queued before.
    int32_t Edit()
    {
        // Stored in the member because the queued steps capture this, not the dialog: they are
        // queued while the pointer is still null and read it once the dialog runs. It is null
        // again when Edit returns, so Cell and Type work only inside those steps.
        dialog = A_NEW AInfoDialog(nullptr, 0, String("ToolsInfoMod"), String("dInfo"), APoint(1, 2), kItem);
        dialog->Open();
        const int32_t result = table->EditItemValues(*dialog, kItem, APoint(1, 2));
        dialog->Close(false);
        dialog = nullptr;
        return result;
    }
    std::string Cell(int32_t column, int32_t row)
    {
        return Std(dialog->GetList()->GetCellText(LBOX_Cell(column, row)));
    }
    void Click(int32_t row)
    {
        driver.SelectCell("LayersData*LayersDataList", AParamDataList::kValue, row);
        driver.RunUntilIdle();
        // Moves the driver's clock on, so that the two clicks Type may send to the same cell are
        // apart in time.
        driver.AdvanceClock(1000);
    }
    // Edits the value cell: a first click selects another row, the next one edits;
    // Tab ends the edit (Return would also confirm the dialog).
    void Type(int32_t row, const std::string& keys)
    {
        if (dialog->GetList()->GetSelectedRow() != row)
            Click(row);
        Click(row);
        // The Tab is sent even for empty keys, so Type(3, "") opens the cell and leaves it without
        // typing.
        driver.Type(keys + "\t");
        driver.RunUntilIdle();
        // Proves that the Tab ended only the cell edit. A failure returns from Type alone; the
        // calling step goes on with its next line.
        ASSERT_TRUE(WIN_IsInModalProcess(dialog->GetToolkitWindow()));
    }
    // The frames drawn around value cells, by row.
    std::vector<int32_t> FramedRows()
    {
        // Drops what was drawn earlier and forces a fresh paint. Without this, the frame of a row
        // that has since lost its override would still be found.
        driver.ClearDrawing(dialog->GetToolkitWindow());
        driver.Expose(dialog->GetToolkitWindow());
        driver.RunUntilIdle();
        RES_Obj list = dialog->GetList()->GetToolkitList();
        std::vector<int32_t> rows;
        for (int32_t row = 1; row <= 3; ++row) {
            // Makes the value cell the list's current one, which the next query measures. Its
            // rectangle is relative to the list, hence the list's own origin is added in the
            // comparison below.
            LBOX_GoColRow(list, AParamDataList::kValue, row);
            RES_Box inside{};
            LBOX_CurQueryRects(list, nullptr, &inside);
            RES_Box listBox{};
            RES_QueryBox(list, &listBox);
            // A frame is recognised by its left edge, top and width; the height is not compared. A
            // row is added once per matching rectangle, so a frame drawn twice would list its row
            // twice.
            for (const DrawCall& call : driver.Drawing(dialog->GetToolkitWindow()))
                if (call.shape == DRAW_SHAPE_RECT && call.box.y == listBox.y + inside.y &&
                    call.box.x == listBox.x + inside.x && call.box.w == inside.w)
                    rows.push_back(row);
        }
        return rows;
    }

    LayersFixture fixture;
    ALayer* layer = nullptr;
    AOverrideValues* table = nullptr;
    AInfoDialog* dialog = nullptr;
};

TEST_F(AInfoDialogTest, TheRowsShowEachParameterAndFrameTheOverriddenValues)
{
    // The steps are queued before Edit starts the dialog, and the button press at their end is
    // what lets Edit return.
    driver.WhenWaiting([this] {
        EXPECT_EQ(dialog->CountRows(), 3);
        EXPECT_EQ(Cell(1, 1), "L21");
        EXPECT_EQ(Cell(2, 1), "0");
        EXPECT_EQ(Cell(3, 1), "kg/m3");
        EXPECT_EQ(Cell(1, 2), "B");
        EXPECT_EQ(Cell(2, 2), "9") << "the item's own value";
        EXPECT_EQ(Cell(2, 3), "7");
        EXPECT_EQ(Cell(4, 3), "???");
        EXPECT_EQ(FramedRows(), std::vector<int32_t>{2});
        driver.PressButton("Cancel*TButton");
    });
    EXPECT_EQ(Edit(), 0);
}

TEST_F(AInfoDialogTest, TypingOverridesEmptyingRestoresAndLeavingUntypedChangesNothing)
{
    driver.WhenWaiting([this] {
        Type(1, "\b42"); // "0" becomes "42"
        EXPECT_EQ(Cell(2, 1), "42");
        Type(2, "\b"); // "9" emptied: computed again
        EXPECT_EQ(Cell(2, 2), "2.5");
        EXPECT_FALSE(dialog->IsRowOverridden(2));
        Type(3, ""); // into the cell and out without typing
        EXPECT_FALSE(dialog->IsRowOverridden(3));
        // The frames follow the edits before OK is pressed: row 1 has gained one and row 2 has
        // lost the one it started with.
        EXPECT_EQ(FramedRows(), std::vector<int32_t>{1});
        driver.AdvanceClock(1000);
        driver.PressButton("Ok*TButton");
    });
    EXPECT_EQ(Edit(), 1);
    EXPECT_FALSE(table->IsNotOverridden(Key(1), kItem));
    EXPECT_EQ(table->GetValue(Key(1), kItem, nullptr).GetReal(), 42.0);
    EXPECT_TRUE(table->IsNotOverridden(Key(2), kItem)) << "the emptied row's override is removed";
    EXPECT_TRUE(table->IsNotOverridden(Key(3), kItem));
}

TEST_F(AInfoDialogTest, ATypedTextThatDoesNotParseOverridesWithTheComputedValue)
{
    driver.WhenWaiting([this] {
        // The x joins the 7 already in the cell, so the text is no longer a number. The cell shows
        // 7 again afterwards, as an untouched row would, and only IsRowOverridden tells the two
        // apart.
        Type(3, "x");
        EXPECT_TRUE(dialog->IsRowOverridden(3));
        EXPECT_EQ(Cell(2, 3), "7");
        driver.AdvanceClock(1000);
        driver.PressButton("Ok*TButton");
    });
    EXPECT_EQ(Edit(), 1);
    EXPECT_FALSE(table->IsNotOverridden(Key(3), kItem));
    EXPECT_EQ(table->GetValue(Key(3), kItem, nullptr).GetReal(), 7.0);
    EXPECT_EQ(table->GetValue(Key(2), kItem, nullptr).GetReal(), 9.0) << "untouched rows keep their override";
}

TEST_F(AInfoDialogTest, CancelStoresNothing)
{
    driver.WhenWaiting([this] {
        // Leaves both sorts of change pending: a new override of 5 for row 1 and the removal of
        // B's 9. Cancel has to drop both.
        Type(1, "\b5");
        Type(2, "\b");
        EXPECT_EQ(Cell(2, 1), "5");
        EXPECT_EQ(Cell(2, 2), "2.5");
        driver.AdvanceClock(1000);
        driver.PressButton("Cancel*TButton");
    });
    EXPECT_EQ(Edit(), 0);
    EXPECT_TRUE(table->IsNotOverridden(Key(1), kItem));
    EXPECT_EQ(table->GetValue(Key(2), kItem, nullptr).GetReal(), 9.0);
}

// Computed values of Integer and Boolean rows show as their types write them,
// when a row is emptied and when a text that does not parse keeps the computed
// value as the override.
TEST_F(AInfoDialogTest, ComputedIntegerAndBooleanRowsShowAndStoreTheirOwnValues)
{
    // The casts give both tuples the same type, which the braced list needs. The rows follow L21,
    // B and C as 4 and 5, with computed values 2 * 3.5 = 7 and 2 > 1, which is 1.
    for (auto [name, text, type] : {std::tuple{"Layers", "2 * 3.5", static_cast<AValueType*>(AIntegerType::Instance())},
                                    std::tuple{"Wet", "2 > 1", static_cast<AValueType*>(ABooleanType::Instance())}}) {
        auto* expression = A_NEW AExpression(layer);
        expression->SetText(String(text));
        layer->AddParameter(16, String(name), String(""), type, expression);
    }
    // The overrides 3 and 0 differ from the computed 7 and 1, so the checks can tell which of the
    // two a cell shows.
    table->SetValue(Key(4), kItem, GeneralValue(int32_t(3)));
    table->SetValue(Key(5), kItem, GeneralValue(int32_t(0)));
    const std::string seven = Std(AIntegerType::Instance()->FormatValue(GeneralValue(int32_t(7)), nullptr));
    const std::string yes = Std(ABooleanType::Instance()->FormatValue(GeneralValue(int32_t(1)), nullptr));
    // Capturing by reference is enough because the steps run inside Edit, while seven and yes
    // still exist.
    driver.WhenWaiting([&] {
        EXPECT_EQ(Cell(2, 4), Std(AIntegerType::Instance()->FormatValue(GeneralValue(int32_t(3)), nullptr)));
        // More backspaces than the formatted number has characters, so the cell is empty whatever
        // its width and only the x is left.
        Type(4, std::string(24, '\b') + "x"); // does not parse: the computed value is the override
        EXPECT_TRUE(dialog->IsRowOverridden(4));
        EXPECT_EQ(Cell(2, 4), seven);
        EXPECT_EQ(Cell(2, 5), "False");
        Type(5, std::string(8, '\b')); // emptied: computed again
        EXPECT_FALSE(dialog->IsRowOverridden(5));
        EXPECT_EQ(Cell(2, 5), yes);
        driver.AdvanceClock(1000);
        driver.PressButton("Ok*TButton");
    });
    EXPECT_EQ(Edit(), 1);
    EXPECT_FALSE(table->IsNotOverridden(Key(4), kItem));
    EXPECT_EQ(table->GetValue(Key(4), kItem, nullptr).GetLong(), 7);
    EXPECT_TRUE(table->IsNotOverridden(Key(5), kItem));
}

} // namespace
