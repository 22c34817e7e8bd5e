// The document's Zoom In, Zoom Out and Zoom 1, its zoom buttons and its zoom
// field, through the real application: each posts an undoable zoom about
// the centre of the view.
#include "ApplicationFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "ALayer.h"
#include "ALayerManager.h"
#include "AScaleManager.h"
#include "AScroller.h"
#include "AToolManager.h"
#include "CommandNumbers.h"

namespace {

using DocumentZoom = ApplicationFixture;

struct Seen {
    double zoom = 0;
    APoint centre;
    std::string field;
};

Seen Look(AMeshDocument* document, Driver& driver)
{
    ALayerManager* layers = document->GetLayerManager();
    AScroller* view = layers->GetView();
    return {document->GetScaleManager()->GetZoom(), layers->GetRootLayer()->ScreenToWorld(view->GetViewCentre()),
            driver.FieldText("Zoom*ZoomField")};
}

TEST_F(DocumentZoom, ZoomCommandsAndButtonsZoomAboutTheViewCentreAndUndo)
{
    std::vector<Seen> seen;
    std::string currentTool;
    Then([&] {
        seen.push_back(Look(Front(), driver));
        currentTool = Front()->GetToolManager()->GetCurrentTool().CStr();
        driver.ChooseMenuItem(kCmdZoomIn);
    });
    Then([&] {
        seen.push_back(Look(Front(), driver));
        driver.ChooseMenuItem(kCmdZoomIn);
    });
    Then([&] {
        seen.push_back(Look(Front(), driver));
        driver.ChooseMenuItem(kCmdZoomOut);
    });
    Then([&] {
        seen.push_back(Look(Front(), driver));
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        seen.push_back(Look(Front(), driver));
        driver.PressButton("ZoomOut*IButton");
    });
    Then([&] {
        seen.push_back(Look(Front(), driver));
        driver.ChooseMenuItem(kCmdZoomToOne);
    });
    Then([&] {
        seen.push_back(Look(Front(), driver));
        // A zoom changes the document: closing it asks, not saved.
        driver.AnswerAlertWith(1);
        driver.Close();
    });
    Run();

    EXPECT_EQ(currentTool, "ArrowTool");
    ASSERT_EQ(seen.size(), 7u);
    const double zooms[] = {1.0, 2.0, 4.0, 2.0, 4.0, 2.0, 1.0};
    const char* fields[] = {"100", "200", "400", "200", "400", "200", "100"};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].zoom, zooms[i]);
        EXPECT_EQ(seen[i].field, fields[i]);
    }
    // Zoomed in about the centre: the world point there stays within a pixel.
    const double pixel = 1.0 / 28.346456692913385;
    EXPECT_NEAR(seen[1].centre.x, seen[0].centre.x, pixel);
    EXPECT_NEAR(seen[1].centre.y, seen[0].centre.y, pixel);
    EXPECT_NEAR(seen[2].centre.x, seen[0].centre.x, pixel);
    EXPECT_NEAR(seen[2].centre.y, seen[0].centre.y, pixel);
}

} // namespace
