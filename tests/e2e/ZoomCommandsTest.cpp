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
#include "EVENT.h"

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

namespace {

// The zoom field edits as a text field does: each case clicks into it (showing
// "100"), presses the keys, types the text and Return.
TEST_F(DocumentZoom, TheZoomFieldTakesTheEditingKeysAndTypingReplacesTheSelection)
{
    struct Key {
        int32_t code;
        char ascii;
        int32_t mods;
    };
    const Key selectAll{EVENT_KEY_CHAR, 'a', EVENT_MOD_CTRL}, home{EVENT_KEY_HOME, 0, 0}, end{EVENT_KEY_END, 0, 0},
        shiftEnd{EVENT_KEY_END, 0, EVENT_MOD_SHIFT}, shiftLeft{EVENT_KEY_LEFT, 0, EVENT_MOD_SHIFT},
        shiftHome{EVENT_KEY_HOME, 0, EVENT_MOD_SHIFT}, del{EVENT_KEY_DELETE, 0, 0};
    struct Case {
        std::vector<Key> keys;
        const char* typed;
        double zoom;
    } cases[] = {
        {{selectAll}, "200", 2.0},           // over the whole text, not after it
        {{home, shiftEnd}, "50", 0.5},       // Shift+End from Home
        {{end, shiftLeft, shiftLeft}, "50", 1.5}, // "1" and "50"
        {{end, shiftHome, del}, "300", 3.0}, // Delete on the selection
        {{home, del}, "4", 4.0},             // Delete at Home leaves "00", "4" goes before it
    };
    std::vector<double> zooms;
    std::vector<std::string> fields;
    auto look = [&] {
        Seen seen = Look(Front(), driver);
        zooms.push_back(seen.zoom);
        fields.push_back(seen.field);
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Then([&, i] {
            if (i > 0)
                look();
            // Each case starts from 100 %.
            driver.ChooseMenuItem(kCmdZoomToOne);
        });
        Then([&, i] {
            driver.TypeInto("Zoom*ZoomField", "");
            for (const Key& k : cases[i].keys)
                driver.Key(k.code, k.ascii, k.mods);
            driver.Type(std::string(cases[i].typed) + "\n");
        });
    }
    Then([&] {
        look();
        driver.AnswerAlertWith(1);
        driver.Close();
    });
    Run();

    ASSERT_EQ(zooms.size(), std::size(cases));
    for (size_t i = 0; i < zooms.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(zooms[i], cases[i].zoom);
        EXPECT_EQ(fields[i], std::to_string(int(cases[i].zoom * 100 + 0.5)));
    }
}

} // namespace
