// Tool and command buttons: the tool button's look follows its value, and
// presses go to the tool manager instead of the window.
#include "ACommandButton.h"
#include "AToolButton.h"

#include "AColorHandle.h"
#include "AWindow.h"
#include "DRAW.h"
#include "PEN.h"

#include "ViewFixture.h"
#include "WidgetRecorder.h"

namespace {

class ToolButtonTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        AIButton::LoadSharedResources();
        window = new AWindow(nullptr, nullptr, 0, "ViewMod", "wTools");
        window->Open();
        window->Show();
        tool = dynamic_cast<AToolButton*>(window->FindWidget("Pencil*ToolButton"));
        command = dynamic_cast<ACommandButton*>(window->FindWidget("Zoom*CommandButton"));
        ASSERT_NE(tool, nullptr);
        ASSERT_NE(command, nullptr);
        driver.RunUntilIdle();
    }
    void TearDown() override
    {
        window->Close(false);
        ViewTest::TearDown();
    }

    AWindow* window = nullptr;
    AToolButton* tool = nullptr;
    ACommandButton* command = nullptr;
};

TEST_F(ToolButtonTest, AToolButtonShowsSwappedEnabledColoursWhileItsValueIsNonZero)
{
    RES_Obj widget = tool->GetToolkitObject();
    RES_Obj fg = RES_LoadInit("DialogMod", "cEnabledIconFg");
    RES_Obj bg = RES_LoadInit("DialogMod", "cEnabledIconBg");
    tool->SetValue(1);
    EXPECT_EQ(DRAW_GetOnColor(widget), bg);
    EXPECT_EQ(DRAW_GetOffColor(widget), fg);
    EXPECT_EQ(DRAW_GetPen(widget), PEN_LoadById(13));
    tool->SetSelected(0);
    EXPECT_EQ(DRAW_GetOnColor(widget), fg);
    EXPECT_EQ(DRAW_GetOffColor(widget), bg);
    EXPECT_EQ(DRAW_GetPen(widget), PEN_LoadById(12));
    // Disabling dims; enabling again restores the look of the value.
    tool->SetValue(1);
    tool->SetEnabled(0);
    EXPECT_NE(DRAW_GetOnColor(widget), bg);
    tool->SetEnabled(1);
    EXPECT_FALSE(tool->HandlesPressEvent());
    EXPECT_EQ(tool->GetValue() & 0xFFFF, 0) << "disabling unselected it";
    EXPECT_EQ(DRAW_GetOnColor(widget), fg);
}

TEST_F(ToolButtonTest, PressesWithoutAToolManagerTellTheWindowNothing)
{
    WidgetRecorder recorder;
    recorder.Watch(window, "Pencil*ToolButton");
    recorder.Watch(window, "Zoom*CommandButton");
    tool->SetToolName("Pencil");
    command->SetCommandName("ZoomIn");
    EXPECT_EQ(tool->GetToolName(), "Pencil");
    EXPECT_EQ(command->GetCommandName(), "ZoomIn");
    tool->Press(150);
    command->Press(150);
    EXPECT_TRUE(recorder.calls.empty());
}

} // namespace
