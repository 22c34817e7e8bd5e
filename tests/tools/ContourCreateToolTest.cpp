// The contour creation tool's factory as the editing tools install it (a
// creation tracker for contour layers only, which keeps its contour when the
// program has no values dialog), and the goto and icon commands a contour
// layer posts.
#include "ToolWorld.h"

#include "AContourLayer.h"
#include "ACreateContour.h"
#include "AGotoContourCommand.h"

namespace {

// Takes the contour factory that the editing tools install, calls it for a mesh layer and a
// contour layer, and dispatches the tracker it returns until the contour is in the family. A
// second fixture sends command numbers to a contour layer and inspects the command each one posts.
class ContourCreateTool : public ToolWorld {};

TEST_F(ContourCreateTool, TheInstalledFactoryDrawsOnContourLayersOnly)
{
    // Has to come before Installed() is read, since it puts the factory there.
    RegisterEditingTools();
    auto factory = AToolCommandFactories::Installed().createContour;
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory(Mesh(), AScreenPoint{10, 10}, false, false), nullptr);

    auto* layer = A_NEW AContourLayer(&document, scroller, AScreenPoint{}, String("Information"), nullptr);
    layer->SetScaleManager(&scale);
    driver.MouseDown(100, 100, 1);
    driver.MouseUp(100, 100, 1);
    driver.RunUntilIdle();
    // A precondition: the contour count below relies on no values dialog stepping in.
    ASSERT_FALSE(AGraphicContourFamily::HasValuesDialog());
    ACommand* command = factory(layer, AScreenPoint{60, 60}, false, true);
    auto* tracker = dynamic_cast<ACreateContour*>(command);
    ASSERT_NE(tracker, nullptr);
    EXPECT_FALSE(tracker->IsClosing());
    tracker->Dispatch();
    driver.RunUntilIdle();
    ASSERT_EQ(layer->GetFamily()->ContourCount(), 1);
    // The mouse was released before the tracker started, so the contour has a single point.
    EXPECT_TRUE(tracker->GetContour()->IsOnePoint());
    EXPECT_TRUE(tracker->GetContour()->IsSelected());
    EXPECT_EQ(document.GetLastCommand(), tracker);
}

} // namespace

namespace {

class ContourLayerDispatch : public ToolWorld {};

TEST_F(ContourLayerDispatch, GotoAndIconCommandsArePosted)
{
    auto* layer = A_NEW AContourLayer(&document, scroller, AScreenPoint{}, String("Information"), nullptr);
    layer->SetScaleManager(&scale);
    struct Case {
        int16_t number;
        const char* name;
    };
    // 7201, 7210 and 7299 sample one range of icon numbers that share a name; 701 stands apart.
    for (Case c : {Case{701, "Selection"}, Case{7201, "Contour Icon Change"}, Case{7210, "Contour Icon Change"},
                   Case{7299, "Contour Icon Change"}}) {
        layer->DoCommand(c.number);
        // Taken in each pass, so a count of one belongs to this number alone.
        auto posted = TakePosted();
        ASSERT_EQ(posted.size(), 1u) << c.number;
        auto* command = dynamic_cast<ACommand*>(posted[0]);
        ASSERT_NE(command, nullptr) << c.number;
        EXPECT_EQ(command->GetName(), String(c.name)) << c.number;
        const bool isGoto = dynamic_cast<AGotoContourCommand*>(command) != nullptr;
        EXPECT_EQ(isGoto, c.number == 701);
        // Going to a contour cannot be undone, while an icon change can.
        EXPECT_EQ(command->CanUndo(), c.number != 701) << c.number;
    }
}

} // namespace
