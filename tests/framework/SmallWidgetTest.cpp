// Small widget wrappers: icon buttons' looks and events, radio grouping on
// a palette, showing through a parent of the same name, sliders and the
// icon list loaded from its module by name pattern.
#include <vector>

#include "AIButton.h"
#include "AIconsListBox.h"
#include "APalette.h"
#include "ARadioIButton.h"
#include "ASlider.h"
#include "AWindow.h"
#include "DRAW.h"
#include "IBUT.h"
#include "PEN.h"
#include "WGT.h"

#include "ViewFixture.h"
#include "WidgetRecorder.h"

namespace {

// Records the aspects a palette announces and the values that came with them.
class ChangeProbe : public AObject {
public:
    void Update(int32_t aspect, AObject*, intptr_t value) override { changes.emplace_back(aspect, value); }
    std::vector<std::pair<int32_t, intptr_t>> changes;
};

class SmallWidgetTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // Loaded before the window is created, so the resources the buttons share are there when
        // the buttons are.
        AIButton::LoadSharedResources();
        window = new AWindow(nullptr, nullptr, 0, "ViewMod", "wButtons");
        window->Open();
        window->Show();
        palette = dynamic_cast<APalette*>(window->FindWidget("Tools*Palette"));
        pen = dynamic_cast<AIButton*>(window->FindWidget("Pen*IButton"));
        flat = dynamic_cast<AIButton*>(window->FindWidget("Flat*IPlainButton"));
        left = dynamic_cast<ARadioIButton*>(window->FindWidget("Left*RadioIButton"));
        right = dynamic_cast<ARadioIButton*>(window->FindWidget("Right*RadioIButton"));
        hint = dynamic_cast<AIButton*>(window->FindWidget("Tools*IButton"));
        // A null here means either that the name was not found or that the widget is of another
        // class.
        ASSERT_TRUE(palette && pen && flat && left && right && hint);
        driver.RunUntilIdle();
    }
    void TearDown() override
    {
        if (window)
            window->Close(false);
        ViewTest::TearDown();
    }
    // A button's box is relative to the palette, so the palette's origin is added to get window
    // coordinates; 5 more pixels each way lead inside the button. The clock moves on a second
    // first, which keeps clicks well apart.
    void Click(AIButton* button)
    {
        RES_Box box, panel;
        RES_QueryBox(button->GetToolkitObject(), &box);
        RES_QueryBox(palette->GetToolkitObject(), &panel);
        driver.AdvanceClock(1000);
        driver.MouseDown(panel.x + box.x + 5, panel.y + box.y + 5);
        driver.MouseUp(panel.x + box.x + 5, panel.y + box.y + 5);
        driver.RunUntilIdle();
    }

    AWindow* window = nullptr;
    APalette* palette = nullptr;
    AIButton* pen = nullptr;
    AIButton* flat = nullptr;
    ARadioIButton* left = nullptr;
    ARadioIButton* right = nullptr;
    AIButton* hint = nullptr;
};

TEST_F(SmallWidgetTest, SelectionAndValueShowInThePenUnlessTheButtonIsPlain)
{
    // Pens are compared by handle, so the test relies on loading an id giving the same handle that
    // the button draws with.
    RES_Obj selectedPen = PEN_LoadById(13);
    RES_Obj unselectedPen = PEN_LoadById(12);
    pen->SetSelected(1);
    EXPECT_TRUE(IBUT_IsSelected(pen->GetToolkitObject()));
    EXPECT_EQ(DRAW_GetPen(pen->GetToolkitObject()), selectedPen);
    pen->SetValue(0x10000); // state bits 0: not selected
    EXPECT_EQ(DRAW_GetPen(pen->GetToolkitObject()), unselectedPen);
    pen->SetValue(0x10001);
    EXPECT_EQ(DRAW_GetPen(pen->GetToolkitObject()), selectedPen);
    // The whole value comes back, including 0x10000, which had no part in choosing the pen.
    EXPECT_EQ(pen->GetValue(), 0x10001);

    // The button's own pen is the reference, so the test need not know which one it is. Ending on
    // SetSelected(0) covers the change back as well.
    RES_Obj before = DRAW_GetPen(flat->GetToolkitObject());
    flat->SetSelected(1);
    flat->SetValue(1);
    flat->SetSelected(0);
    EXPECT_EQ(DRAW_GetPen(flat->GetToolkitObject()), before) << "a plain button never changes its pen";
    EXPECT_TRUE(flat->IsPlain());
}

TEST_F(SmallWidgetTest, DisablingUnselectsAndDims)
{
    // Selected first, as otherwise the unselected state after disabling would prove nothing.
    pen->SetSelected(1);
    pen->SetEnabled(0);
    EXPECT_FALSE(WGT_IsEnabled(pen->GetToolkitObject()));
    EXPECT_FALSE(IBUT_IsSelected(pen->GetToolkitObject()));
    pen->SetEnabled(1);
    EXPECT_TRUE(WGT_IsEnabled(pen->GetToolkitObject()));
}

TEST_F(SmallWidgetTest, APressTellsTheWindowAndTheRadioButtonsOfThePaletteUnselectTheOthers)
{
    ChangeProbe probe;
    palette->AddDependent(&probe);
    // All three start selected, so each expectation below shows whether that button reacted to the
    // announcement.
    left->SetSelected(1);
    right->SetSelected(1);
    pen->SetSelected(1);
    // The palette announces each button action with the event as the aspect.
    palette->Changed(150, reinterpret_cast<intptr_t>(static_cast<AOIWidget*>(right)));
    EXPECT_FALSE(IBUT_IsSelected(left->GetToolkitObject())) << "another widget as the value";
    EXPECT_TRUE(IBUT_IsSelected(right->GetToolkitObject())) << "itself as the value";
    EXPECT_TRUE(IBUT_IsSelected(pen->GetToolkitObject())) << "not a radio button";

    left->SetSelected(1);
    // Drops what the direct call and the setup announced, so that only the click can supply the
    // entry looked for.
    probe.changes.clear();
    Click(right);
    EXPECT_FALSE(IBUT_IsSelected(left->GetToolkitObject()));
    bool announced = false;
    // Other announcements may come with the click, so one match is enough. The value is the
    // address of the AOIWidget part, which can differ from that of the whole button, hence the
    // cast before the comparison.
    for (const auto& change : probe.changes)
        if (change.first == 150 && change.second == reinterpret_cast<intptr_t>(static_cast<AOIWidget*>(right)))
            announced = true;
    EXPECT_TRUE(announced);
    // The probe is a local while the palette lives on until TearDown, so it has to be detached
    // here.
    palette->RemoveDependent(&probe);
}

TEST_F(SmallWidgetTest, AButtonNamedLikeItsParentShowsAndHidesTheParent)
{
    // "Tools*IButton" shares the part before the star with "Tools*Palette", so Hide acts on the
    // palette and the button's own visible state stays set. The pen has no such parent and hides
    // only itself.
    hint->Hide();
    EXPECT_FALSE(WGT_IsVisible(palette->GetToolkitObject()));
    EXPECT_TRUE(WGT_IsVisible(hint->GetToolkitObject()));
    hint->Show();
    EXPECT_TRUE(WGT_IsVisible(palette->GetToolkitObject()));
    pen->Hide();
    EXPECT_FALSE(WGT_IsVisible(pen->GetToolkitObject()));
    EXPECT_TRUE(WGT_IsVisible(palette->GetToolkitObject()));
}

TEST_F(SmallWidgetTest, ASliderPassesItsThumbPosition)
{
    auto* slider = dynamic_cast<ASlider*>(window->FindWidget("Level*Slider"));
    ASSERT_NE(slider, nullptr);
    slider->SetValue(40);
    EXPECT_EQ(slider->GetValue(), 40);
    // The driver moves the thumb in the toolkit without SetValue, so 70 shows that GetValue reads
    // the real position and not the last value set.
    driver.SetSlider("Level*Slider", 70);
    driver.RunUntilIdle();
    EXPECT_EQ(slider->GetValue(), 70);
}

TEST_F(SmallWidgetTest, AnIconListHoldsTheModulesIconsNamedWithItsBase)
{
    // The palette and button pointers from SetUp belong to the window closed here and must not be
    // used below. The new window takes its place in the member, so TearDown closes that one.
    window->Close(false);
    window = new AWindow(nullptr, nullptr, 0, "ViewMod", "wIcons");
    window->Open();
    driver.RunUntilIdle();
    auto* icons = dynamic_cast<AIconsListBox*>(window->FindWidget("Shapes*IconsList"));
    ASSERT_NE(icons, nullptr);
    // "Circle*ShapesIcon" and "Square*ShapesIcon"; not the string of that
    // pattern, the icon of another base or the icon without the pattern.
    ASSERT_EQ(icons->GetItemCount(), 2);
    // The name is the part of the resource name before the star. Index 2 is one past the last item
    // and gives an empty name.
    EXPECT_EQ(icons->GetItemName(0), "Circle");
    EXPECT_EQ(icons->GetItemName(1), "Square");
    EXPECT_EQ(icons->GetItemName(2), "");
    EXPECT_EQ(icons->GetSelectedRow(), 1);
    EXPECT_FALSE(icons->HasCellText(icons->GetCurrentCell()));
}

} // namespace
