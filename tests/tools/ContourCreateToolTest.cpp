// The contour creation tool's factory as the editing tools install it: a
// creation tracker for contour layers only, which keeps its contour when the
// program has no values dialog.
#include "ToolWorld.h"

#include "AContourLayer.h"
#include "ACreateContour.h"

namespace {

class ContourCreateTool : public ToolWorld {};

TEST_F(ContourCreateTool, TheInstalledFactoryDrawsOnContourLayersOnly)
{
    RegisterEditingTools();
    auto factory = AToolCommandFactories::Installed().createContour;
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory(Mesh(), AScreenPoint{10, 10}, false, false), nullptr);

    auto* layer = A_NEW AContourLayer(&document, scroller, AScreenPoint{}, String("Information"), nullptr);
    layer->SetScaleManager(&scale);
    driver.MouseDown(100, 100, 1);
    driver.MouseUp(100, 100, 1);
    driver.RunUntilIdle();
    ASSERT_FALSE(AGraphicContourFamily::HasValuesDialog());
    ACommand* command = factory(layer, AScreenPoint{60, 60}, false, true);
    auto* tracker = dynamic_cast<ACreateContour*>(command);
    ASSERT_NE(tracker, nullptr);
    EXPECT_FALSE(tracker->IsClosing());
    tracker->Dispatch();
    driver.RunUntilIdle();
    ASSERT_EQ(layer->GetFamily()->ContourCount(), 1);
    EXPECT_TRUE(tracker->GetContour()->IsOnePoint());
    EXPECT_TRUE(tracker->GetContour()->IsSelected());
    EXPECT_EQ(document.GetLastCommand(), tracker);
}

} // namespace
