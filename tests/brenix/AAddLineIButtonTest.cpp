// The add-line tool's palette button: its widget kind and the pen its press
// shows for the button's value.
#include <gtest/gtest.h>

#include "AAddLineIButton.h"
#include "AApplication.h"
#include "AWindow.h"
#include "DRAW.h"
#include "Driver.h"
#include "PEN.h"
#include "RLIB.h"
#include "ResourceText.h"

namespace {

// The fixture loads this one-window resource and opens the window from it; the test then finds the
// button by name, sets a value, presses it and compares the toolkit object's pen with one loaded
// by number. The application must be current and the resource loaded before the window is made.
const char* kResources = R"(
module AddLineTestMod
  window wPalette
    box 0 0 200 100
    label "Palette"
    object IButton Line*AddLineIButton
      box 4 4 24 24
    end
  end
end
)";

class AAddLineIButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AApplication::SetCurrent(&application);
        ASSERT_EQ(LoadResourceText("AddLineTest", kResources), 1) << RLIB_GetLastError();
        window = A_NEW AWindow(nullptr, nullptr, 0, "AddLineTestMod", "wPalette");
        window->Open();
        window->Show();
        driver.RunUntilIdle();
    }
    // Undoes SetUp in reverse, closing the window while its application and resources are still
    // there.
    void TearDown() override
    {
        window->Close(false);
        AApplication::SetCurrent(nullptr);
        RLIB_UnloadAll();
    }

    // Declared first, so it is constructed before the application and destroyed after it.
    Driver driver;
    AApplication application;
    AWindow* window = nullptr;
};

TEST_F(AAddLineIButtonTest, APressShowsTheValueInThePen)
{
    auto* button = dynamic_cast<AAddLineIButton*>(window->FindWidget("Line*AddLineIButton"));
    ASSERT_NE(button, nullptr) << "the resource's kind makes the add-line button";
    // Zero comes last, so its press has to change the pen from 15.
    const struct {
        int32_t value, pen;
    } cases[] = {{2, 15}, {1, 15}, {0, 14}};
    for (const auto& c : cases) {
        button->SetValue(c.value);
        button->Press(0);
        EXPECT_EQ(DRAW_GetPen(button->GetToolkitObject()), PEN_LoadById(c.pen)) << c.value;
    }
}

} // namespace
