// List outlines: rows indented by level, the list's selection following the
// outline's navigation, and insertion and subtree removal keeping rows and
// items together.
#include "AListOutline.h"

#include "AOIPanel.h"
#include "AOutline.h"
#include "AOutlineItem.h"
#include "AWidgetKind.h"
#include "AWindow.h"
#include "LBOX.h"

#include "ViewFixture.h"

namespace {

// Makes the list for "Tree*ListOutline"; the unnamed last argument is not used.
AOIWidget* MakeListOutline(ACommandHandler* owner, AOIPanel* parent, RES_Obj object, intptr_t)
{
    return new AListOutline(owner, parent, object);
}
const AWidgetKind listOutlineKind{MakeListOutline, 0};
AWidgetKindRegistrar listOutlineRegistrar("ListOutline", &listOutlineKind);

class ListOutlineTest : public ViewTest {
protected:
    // The window is opened but not shown. The test that selects a row through the driver shows it
    // itself.
    void SetUp() override
    {
        ViewTest::SetUp();
        window = new AWindow(nullptr, nullptr, 0, "ViewMod", "wOutline");
        window->Open();
        driver.RunUntilIdle();
        list = dynamic_cast<AListOutline*>(window->FindWidget("Tree*ListOutline"));
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        window->Close(false);
        ViewTest::TearDown();
    }
    // The new item carries just a name and is not linked to anything yet. Callers hand it straight
    // to an insert call, and nothing here deletes it.
    AOutlineItem* Item(const char* name)
    {
        auto* item = A_NEW AOutlineItem(0);
        item->SetName(name);
        return item;
    }
    // An outline row keeps its indented text in column 1. Rows count from 1 and item indices from
    // 0, so item 3 is shown in row 4.
    String Row(int32_t row) { return list->GetCellText(LBOX_Cell(1, row)); }
    // The rows the list selects.
    int32_t SelectedRow()
    {
        // The search moves the list's current cell and leaves it on the row returned, or on the
        // last used row when none is selected.
        for (int32_t row = 1; row <= list->GetUsedRows(); ++row) {
            list->GoToColRow(1, row);
            if (list->IsCurrentSelected())
                return row;
        }
        return 0;
    }
    // "top" with children "a" (child "a1") and "b", then "next".
    void Build()
    {
        list->Reset();
        list->InsertItem(Item("top"));
        list->InsertChildItem(Item("a"));
        // An inserted item becomes the current one, so "a1" goes below "a" and not below "top".
        list->InsertChildItem(Item("a1"));
        // Index 1 is "a". Inserting after it puts "b" behind the whole subtree of "a", at index 3.
        list->GetOutline()->SetCurrent(1);
        list->InsertItem(Item("b"));
        // Back on "top", so that "next" becomes a top-level item after "b", at index 4.
        list->GetOutline()->SetCurrent(0);
        list->InsertItem(Item("next"));
    }

    AWindow* window = nullptr;
    AListOutline* list = nullptr;
};

TEST_F(ListOutlineTest, RowsShowTwoBlanksPerLevelBeforeTheName)
{
    Build();
    ASSERT_EQ(list->GetItemCount(), 5);
    ASSERT_EQ(list->GetUsedRows(), 5);
    // The indent is twice the level: "a1" is on level 2 and has four blanks.
    const char* rows[] = {"top", "  a", "    a1", "  b", "next"};
    for (int32_t row = 1; row <= 5; ++row)
        EXPECT_EQ(Row(row), rows[row - 1]) << row;
    EXPECT_TRUE(list->HasCellText(LBOX_Cell(1, 1)));
    EXPECT_EQ(list->GetCurrentIndex(), 4);
    EXPECT_EQ(SelectedRow(), 5) << "the inserted item is selected";
}

TEST_F(ListOutlineTest, NavigationMovesTheSelectionWithTheCurrentItem)
{
    Build();
    list->SelectItem(1);
    EXPECT_EQ(list->GetCurrentIndex(), 1);
    EXPECT_EQ(SelectedRow(), 2);
    // The next sibling of "a" is "b", so the step goes from index 1 to index 3 and passes over the
    // child "a1".
    EXPECT_EQ(list->NextSibling(), 1);
    EXPECT_EQ(list->GetCurrentIndex(), 3);
    EXPECT_EQ(SelectedRow(), 4);
    EXPECT_EQ(list->PreviousSibling(), 1);
    EXPECT_EQ(SelectedRow(), 2);
    // Next takes the following item whatever its level, here the child "a1" in row 3.
    list->Next();
    EXPECT_EQ(SelectedRow(), 3);
    // From "a1" on level 2 this climbs to its ancestor on level 0, "top".
    EXPECT_EQ(list->GoToLevel(0), 1);
    EXPECT_EQ(list->GetCurrentIndex(), 0);
    EXPECT_EQ(SelectedRow(), 1);
    // "top" is the first item, so there is nothing to go back to and the selection stays.
    list->Previous();
    EXPECT_EQ(SelectedRow(), 1);
}

TEST_F(ListOutlineTest, ASelectedRowMakesItsItemCurrent)
{
    Build();
    window->Show();
    driver.SelectRow("Tree*ListOutline", 3);
    driver.RunUntilIdle();
    EXPECT_EQ(list->GetSelectedRow(), 3);
    EXPECT_EQ(list->GetCurrentIndex(), 2);
}

TEST_F(ListOutlineTest, DeletingASubtreeRemovesItsRowsAndSelectsTheItemBefore)
{
    Build();
    list->SelectItem(1);
    // Takes "a" and its child "a1", which leaves 5 - 2 = 3 items and as many rows. The item before
    // "a" is "top", so index 0 becomes current.
    list->DeleteCurrentSubtree();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetUsedRows(), 3);
    EXPECT_EQ(Row(1), "top");
    EXPECT_EQ(Row(2), "  b");
    EXPECT_EQ(Row(3), "next");
    EXPECT_EQ(list->GetCurrentIndex(), 0);
    EXPECT_EQ(SelectedRow(), 1);

    // The last top item: the outline alone would end past the end; the list
    // selects the item before it.
    list->SelectItem(2);
    list->DeleteCurrentSubtree();
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetCurrentIndex(), 1);
    EXPECT_EQ(SelectedRow(), 2);

    // "b" is a child of "top" and goes with it, which empties the list.
    list->SelectItem(0);
    list->DeleteCurrentSubtree();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetUsedRows(), 0);
    // An empty list also reports index 0, so the index alone does not tell whether there is an
    // item.
    EXPECT_EQ(list->GetCurrentIndex(), 0);
}

} // namespace
