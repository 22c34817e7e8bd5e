// Combo-box views: elements, the remembered choice of sub-classes 0 to 2
// through the pop-up, dismissal, the toolkit's choice for the others, and
// the plain-label combo box.
#include "ACBoxView.h"

#include "ASimpleCBoxView.h"
#include "AWindow.h"
#include "CBOX.h"
#include "MENU.h"

#include "ViewFixture.h"
#include "WidgetRecorder.h"

namespace {

// The window is opened after the base fixture is set up and closed before the base is torn down.
// The view pointers come from that window and are not deleted here.
class CBoxViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        window = new AWindow(nullptr, nullptr, 0, "ViewMod", "wCombo");
        window->Open();
        window->Show();
        pick = dynamic_cast<ACBoxView*>(window->FindWidget("Pick*CBox"));
        kept = dynamic_cast<ACBoxView*>(window->FindWidget("Kept*CBox"));
        simple = dynamic_cast<ASimpleCBoxView*>(window->FindWidget("Simple*SimpleCBox"));
        ASSERT_NE(pick, nullptr);
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(simple, nullptr);
        // Only the Pick box is watched, so the recorder's call count says nothing about the other
        // two boxes.
        recorder.Watch(window, "Pick*CBox");
        driver.RunUntilIdle();
    }
    void TearDown() override
    {
        window->Close(false);
        ViewTest::TearDown();
    }
    // Elements A, B, A (the labels repeat) with client words 1, 2, 3.
    void FillPick()
    {
        pick->AddElement("A", 1, -1);
        pick->AddElement("A", 3, 1);
        // Inserting at an index pushes later elements down: client words 1, then 1 3, then 1 2 3
        // once B goes in at index 1.
        pick->AddElement("B", 2, 1);
        ASSERT_EQ(pick->GetCount(), 3);
        ASSERT_EQ(pick->GetClientDataAt(0), 1);
        ASSERT_EQ(pick->GetClientDataAt(1), 2);
        ASSERT_EQ(pick->GetClientDataAt(2), 3);
    }

    AWindow* window = nullptr;
    ACBoxView* pick = nullptr;
    ACBoxView* kept = nullptr;
    ASimpleCBoxView* simple = nullptr;
    WidgetRecorder recorder;
};

// A box without a choice answers an empty label, word 0 and index -1. Since 0 is also the answer
// for an index with no element, a caller should test the index to learn whether something is
// chosen.
TEST_F(CBoxViewTest, ANewBoxHasNoChoiceAndAnElementAddedAtMinusOneToAnEmptyBoxIsTheFirst)
{
    EXPECT_EQ(pick->GetChosenLabel(), "");
    EXPECT_EQ(pick->GetChosenClientData(), 0);
    EXPECT_EQ(pick->GetChosenIndex(), -1);
    pick->AddElement("only", 7, -1);
    EXPECT_EQ(pick->GetCount(), 1);
    EXPECT_EQ(pick->GetClientDataAt(0), 7);
    EXPECT_EQ(pick->GetClientDataAt(1), 0) << "no element there";
    // The box's menu carries the element's client word.
    RES_Obj menu = pick->GetMenu();
    // Going to the label makes that item the menu's current one, which is the item the next call
    // reads.
    ASSERT_TRUE(MENU_GoLabel(menu, "only"));
    EXPECT_EQ(MENU_CurGetClientData(menu), 7);
}

TEST_F(CBoxViewTest, AChoiceFromThePopupIsRememberedAndTheWindowIsTold)
{
    FillPick();
    driver.ChooseComboElement("Pick*CBox", "B");
    driver.RunUntilIdle();
    EXPECT_EQ(pick->GetChosenLabel(), "B");
    EXPECT_EQ(pick->GetChosenClientData(), 2);
    EXPECT_EQ(pick->GetChosenIndex(), 1);
    // The view remembers its choice apart from the toolkit, so both are asked and must agree.
    EXPECT_EQ(CBOX_ChosenGetIndex(pick->GetToolkitCBox()), 1) << "the element is selected in the box";
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], (std::pair<AOIWidget*, intptr_t>{pick, 104}));

    // With two elements of the label, the first menu item's index counts.
    driver.AdvanceClock(1000); // not a double click
    driver.ChooseComboElement("Pick*CBox", "A");
    driver.RunUntilIdle();
    EXPECT_EQ(pick->GetChosenIndex(), 0);
    EXPECT_EQ(recorder.calls.size(), 2u);

    // Unselecting removes the toolkit's choice and the menu's check mark.
    RES_Obj menu = pick->GetMenu();
    MENU_GoIndex(menu, 0);
    // The mark has to be there before Unselect, or its absence afterwards would prove nothing.
    ASSERT_TRUE(MENU_CurIsChecked(menu));
    pick->Unselect();
    EXPECT_EQ(CBOX_ChosenGetIndex(pick->GetToolkitCBox()), -1);
    // The item is made current again so that the result does not depend on where Unselect left the
    // menu.
    MENU_GoIndex(menu, 0);
    EXPECT_FALSE(MENU_CurIsChecked(menu));
}

TEST_F(CBoxViewTest, DismissingThePopupKeepsTheChoiceAndTellsNobody)
{
    FillPick();
    driver.ChooseComboElement("Pick*CBox", "B");
    driver.RunUntilIdle();
    ASSERT_EQ(recorder.calls.size(), 1u);
    // Dismissal is arranged before the click, because the pop-up opens and ends while the driver
    // runs the events.
    driver.DismissPopup();
    driver.AdvanceClock(1000);
    RES_Box box;
    RES_QueryBox(pick->GetToolkitCBox(), &box);
    driver.MouseDown(box.x + 5, box.y + 5);
    driver.MouseUp(box.x + 5, box.y + 5);
    driver.RunUntilIdle();
    // One pop-up came from choosing B and the other from this click, so the box did open and the
    // unchanged choice is not due to a missed press.
    EXPECT_EQ(driver.PopupCount(), 2);
    EXPECT_EQ(pick->GetChosenLabel(), "B");
    EXPECT_EQ(pick->GetChosenIndex(), 1);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(CBoxViewTest, RemovingAndSelectingByClientWordActOnTheFirstMatchOnly)
{
    pick->AddElement("x", 5, -1);
    pick->AddElement("y", 5, 0);
    pick->AddElement("z", 9, 0); // z, y, x
    // Word 5 belongs to y at index 1 and x at index 2; the search runs from the front and stops at
    // y. The result is 1 for a match and 0 for none.
    EXPECT_EQ(pick->SelectByClientData(5), 1);
    EXPECT_EQ(pick->GetChosenLabel(), "y");
    EXPECT_EQ(pick->SelectByClientData(42), 0);
    EXPECT_EQ(pick->GetChosenLabel(), "y") << "nothing matched: the choice stays";
    EXPECT_EQ(pick->RemoveByClientData(5), 1);
    EXPECT_EQ(pick->GetCount(), 2);
    // Taking y out of z, y, x leaves z, x, so x has moved up to index 1.
    EXPECT_EQ(pick->GetClientDataAt(1), 5) << "x, the second with 5, is still there";
    EXPECT_EQ(pick->RemoveByClientData(42), 0);
    EXPECT_TRUE(pick->GoLabel("x"));
    EXPECT_FALSE(pick->GoLabel("y"));
    pick->RemoveAll();
    EXPECT_EQ(pick->GetCount(), 0);
}

TEST_F(CBoxViewTest, OtherSubClassesAnswerTheToolkitsChoice)
{
    kept->AddElement("first", 11, -1);
    kept->AddElement("second", 22, 1);
    driver.ChooseComboElement("Kept*CBox", "second");
    driver.RunUntilIdle();
    EXPECT_EQ(kept->GetChosenLabel(), "second");
    EXPECT_EQ(kept->GetChosenClientData(), 22);
    EXPECT_EQ(kept->GetChosenIndex(), 1);
    // Here the index must come back as -1 as well, although the choice is the toolkit's and not
    // one remembered from the pop-up.
    kept->Unselect();
    EXPECT_EQ(kept->GetChosenIndex(), -1);
}

TEST_F(CBoxViewTest, APlainLabelBoxAddsItsLabelsInOrderAndAnswersThemByIndex)
{
    YBlock<String> labels;
    labels.InsertAt("one", -1).InsertAt("two", -1).InsertAt("three", -1);
    simple->AddLabels(labels);
    ASSERT_EQ(simple->GetCount(), 3);
    // The labels are compared with the block that was handed over, so the box has to keep the
    // block's order. Index 3, one past the end, gives an empty string instead of failing.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(simple->GetLabelFor(0, i), labels.At(i));
    EXPECT_EQ(simple->GetLabelFor(0, 3), "");
}

} // namespace
