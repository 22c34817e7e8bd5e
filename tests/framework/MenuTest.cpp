// Menus: truncation, the usable items, popup and context menus, the list window.
#include "AContextMenu.h"
#include "AFontHandle.h"
#include "AListBox.h"
#include "AListWindowDialog.h"
#include "AToolkitMenu.h"
#include "EVENT.h"
#include "MenuFunctions.h"

#include "FrameworkFixture.h"

#include <string>
#include <vector>

namespace {

using MenuTest = FrameworkTest;

// Builds a menu labelled "item 0", "item 1" and so on. The caller has to end it with
// MENU_Terminate.
MENU_Obj MenuOf(int32_t items)
{
    MENU_Obj menu = MENU_Create();
    for (int32_t i = 0; i < items; ++i) {
        // Past the last item, so that the new one is appended.
        MENU_GoLast(menu);
        MENU_GoNext(menu);
        MENU_AddItem(menu, "item " + std::to_string(i));
    }
    return menu;
}

// Lists the labels in menu order, with "-" standing for a separator, so that two states of a menu
// can be compared as a whole.
std::vector<std::string> Labels(MENU_Obj menu)
{
    std::vector<std::string> labels;
    AToolkitMenu items(menu);
    // The label is copied into the vector within the same statement, while any temporary String
    // behind CStr() still exists.
    for (items.GoFirst(); items.IsOk(); items.GoNext())
        labels.push_back(items.CurIsSeparator() ? "-" : items.CurGetLabel().CStr());
    return labels;
}

TEST_F(MenuTest, TruncateMenuCutsAMenuOfMoreThanTwentyItems)
{
    // 20 is the largest count left alone. The result is then -1 and the menu keeps its items, and
    // the same holds for an empty menu.
    for (int32_t count : {0, 20}) {
        MENU_Obj menu = MenuOf(count);
        std::vector<std::string> before = Labels(menu);
        EXPECT_EQ(TruncateMenu(menu, "More..."), -1);
        EXPECT_EQ(Labels(menu), before);
        MENU_Terminate(menu);
    }
    // 21 is the smallest count that is cut. 20 items stay, and the separator and the new item make
    // 22, one more than the menu had before.
    for (int32_t count : {21, 40}) {
        MENU_Obj menu = MenuOf(count);
        EXPECT_EQ(TruncateMenu(menu, "More..."), 20);
        std::vector<std::string> labels = Labels(menu);
        ASSERT_EQ(labels.size(), 22u);
        EXPECT_EQ(labels[0], "item 0");
        EXPECT_EQ(labels[19], "item 19");
        EXPECT_EQ(labels[20], "-");
        EXPECT_EQ(labels[21], "More...");
        MENU_Terminate(menu);
    }
}

TEST_F(MenuTest, TheAddedItemOfATruncatedMenuGetsTheLastKeptItemsFont)
{
    AFontHandle font("DialogMod", "DBoxTextFont");
    // The handle itself holds a share, so the tests below compare with this count and not with
    // zero.
    int32_t shares = RES_GetShareCount(font.GetFont());
    MENU_Obj menu = MenuOf(25);
    // The 20th item, the last one kept, has the font; the 21st (cut) has none.
    MENU_GoIndex(menu, 19);
    MENU_CurSetFont(menu, font.GetFont());
    EXPECT_EQ(TruncateMenu(menu, "More..."), 20);
    MENU_GoLast(menu);
    EXPECT_EQ(MENU_CurGetLabel(menu), "More...");
    EXPECT_EQ(MENU_CurGetFont(menu), font.GetFont());
    MENU_GoIndex(menu, 20);
    EXPECT_TRUE(MENU_CurIsSeparator(menu));
    // The two added shares belong to the last kept item and to "More..."; ending the menu gives
    // both back.
    EXPECT_EQ(RES_GetShareCount(font.GetFont()), shares + 2);
    MENU_Terminate(menu);
    EXPECT_EQ(RES_GetShareCount(font.GetFont()), shares);

    // Without a font on the last kept item the new one has the default font.
    menu = MenuOf(21);
    // Index 20 is the 21st item, which is cut. Its font must not pass to the new item, and its
    // share must be gone afterwards.
    MENU_GoIndex(menu, 20);
    MENU_CurSetFont(menu, font.GetFont());
    EXPECT_EQ(TruncateMenu(menu, "More..."), 20);
    MENU_GoLast(menu);
    EXPECT_EQ(MENU_CurGetFont(menu), nullptr);
    EXPECT_EQ(RES_GetShareCount(font.GetFont()), shares);
    MENU_Terminate(menu);
}

TEST_F(MenuTest, APopupMenuItemKeepsItsFontAfterTheHandleIsGone)
{
    APopupMenu menu(nullptr, 0);
    menu.AddItem();
    menu.SetCurrentItemLabel("None");
    RES_Obj font = nullptr;
    {
        // The inner scope ends the handle's life before the item is looked at again.
        AFontHandle handle("DialogMod", "DBoxTextFont");
        font = handle.GetFont();
        menu.SetCurrentItemFont(handle);
        EXPECT_EQ(RES_GetShareCount(font), 2) << "the item's share and the caller's";
    }
    // The share count is read only if the font is still alive, hence the assertion that stops the
    // test first.
    ASSERT_TRUE(RES_IsLive(font));
    EXPECT_EQ(RES_GetShareCount(font), 1);
    menu.GoLabel("None");
    EXPECT_EQ(MENU_CurGetFont(menu.GetHandle()), font);
}

TEST_F(MenuTest, TheUsableItemsComeInMenuOrderWithSubItemsInPlaceOfTheirItem)
{
    APopupMenu popup(nullptr, 0, "FwMod", "pChoices");
    MENU_Obj menu = popup.GetHandle();
    struct Case {
        int32_t n;
        intptr_t data;
    };
    // A (no data), B1 31, B3 33, C 6; B2 is disabled.
    for (const Case& c : {Case{0, 0}, Case{1, 31}, Case{2, 33}, Case{3, 6}, Case{4, 6}, Case{99, 6}})
        EXPECT_EQ(GetNthActiveMenuItemData(menu, c.n), c.data) << c.n;

    MENU_Obj empty = MENU_Create();
    EXPECT_EQ(GetNthActiveMenuItemData(empty, 0), 0);
    MENU_Terminate(empty);

    // The list offers the same usable items as the numbering above: B2 is missing, and sub items
    // carry a leading blank.
    AListWindowDialog* list = new AListWindowDialog(menu, "Pick", "Choose a value:");
    std::vector<std::string> items;
    for (int32_t i = 0; i < list->GetItems().Count(); ++i)
        items.push_back(list->GetItems().At(i).CStr());
    EXPECT_EQ(items, (std::vector<std::string>{"A", " B1", " B3", "C"}));
    String label;
    // Starts at a value that is not a valid answer here, so that the -1 after Escape is seen to be
    // written.
    int32_t index = 7;
    // The action has to be registered before Run, because Run returns only after the dialog has
    // been answered.
    driver.WhenWaiting([this] { driver.Key(EVENT_KEY_ESCAPE, '\x1b'); });
    EXPECT_EQ(list->Run(&label, &index), 0);
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(label.IsEmpty());
}

TEST_F(MenuTest, AClickOnARowOfTheListWindowChoosesItAndOkTakesTheCurrentRow)
{
    APopupMenu popup(nullptr, 0, "FwMod", "pChoices");
    AListWindowDialog* list = new AListWindowDialog(popup.GetHandle(), "Pick", "Choose a value:");
    String label;
    int32_t index = -1;
    driver.WhenWaiting([this] {
        EXPECT_EQ(driver.Title(), "Pick");
        EXPECT_EQ(driver.Label("Prompt*TArea"), "Choose a value:");
        EXPECT_EQ(driver.Text("List*ListBox"), "");
        // Selecting the row is enough to end Run with 1; no button is pressed.
        driver.SelectRow("List*ListBox", 2);
    });
    EXPECT_EQ(list->Run(&label, &index), 1);
    // The row shows " B1", and the label comes back without the blank. The index counts from 0, so
    // row 2 gives 1.
    EXPECT_EQ(label, "B1");
    EXPECT_EQ(index, 1);

    YBlock<String> texts;
    // Position -1 appends, which keeps the texts in the order written.
    for (const char* text : {"one", " two", "three"})
        texts.InsertAt(text, -1);
    list = new AListWindowDialog(texts);
    driver.WhenWaiting([this, &list] {
        auto* box = dynamic_cast<AListBox*>(list->FindWidget("List*ListBox"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetUsedRows(), 3);
        // GoRow makes row 2 current without choosing it, so it takes the Ok button to end the
        // dialog.
        box->GoRow(2);
        driver.PressButton("Ok*TButton");
    });
    EXPECT_EQ(list->Run(&label, &index), 1);
    EXPECT_EQ(label, "two");
    EXPECT_EQ(index, 1);
}

TEST_F(MenuTest, OkTakesTheCurrentRowWithoutItsLeadingBlanksAndAnEmptyListChoosesNothing)
{
    YBlock<String> texts;
    texts.InsertAt("A", -1);
    texts.InsertAt("  B1", -1);
    struct Case {
        int32_t items;
        int32_t row;
        const char* label;
        int32_t index;
    };
    // The last case shows an empty list: Return still ends it, with an empty label and index -1.
    for (const Case& c : {Case{2, 2, "B1", 1}, Case{2, 1, "A", 0}, Case{0, 1, "", -1}}) {
        YBlock<String> shown;
        for (int32_t i = 0; i < c.items; ++i)
            shown.InsertAt(texts.At(i), -1);
        AListWindowDialog* list = new AListWindowDialog(shown, "Title", "");
        // The old values prove that label and index are overwritten even when nothing was chosen.
        String label("old");
        int32_t index = 99;
        driver.WhenWaiting([this, &list, c] {
            // Without the box the row is not set, but Return is still sent, so that Run can end.
            if (auto* box = dynamic_cast<AListBox*>(list->FindWidget("List*ListBox")))
                box->GoRow(c.row);
            driver.Key(EVENT_KEY_RETURN, '\r');
        });
        // Return gives 1 for the empty list too, unlike Escape, which gives 0. Index -1 is what
        // tells that no row was taken.
        EXPECT_EQ(list->Run(&label, &index), 1);
        EXPECT_EQ(label, c.label) << c.row;
        EXPECT_EQ(index, c.index) << c.row;
    }
}

TEST_F(MenuTest, AContextMenuOpensAtItsPointAndAnswersTheChoice)
{
    AContextMenu menu(nullptr, 0);
    menu.RemoveAll();
    menu.AddItem();
    menu.SetCurrentItemLabel("None");
    // The new item goes in before the current one, so "Depth" ends up ahead of "None".
    menu.GoFirst();
    menu.AddItem();
    menu.SetCurrentItemLabel("Depth");
    menu.GoLabel("None");
    menu.SetCurrentCheckMode(1);
    menu.SetCurrentChecked(true);
    // The choice is set up before the menu opens, since the chosen label is read right after
    // OpenAt returns.
    driver.ChoosePopupItem("Depth");
    menu.OpenAt(120, 45);
    EXPECT_EQ(menu.GetChosenLabel(), "Depth");
    RES_Obj handle = menu.GetHandle();
    EXPECT_EQ(Labels(handle), (std::vector<std::string>{"Depth", "None"}));
    menu.RemoveAll();
    EXPECT_TRUE(Labels(handle).empty());
}

} // namespace
