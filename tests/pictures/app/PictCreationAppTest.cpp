// "Place Image" given to the picture layer's dispatch, and the creation
// tools of the "Maps" palette driven by the mouse, with their undo.
#include <cmath>

#include "../ImageBytes.h"
#include "ACreateArc.h"
#include "ACreateCircle.h"
#include "CommandNumbers.h"
#include "AScroller.h"
#include "ATool.h"
#include "AToolManager.h"
#include "RES.h"
#include "PictureApp.h"
#include "WGT.h"

namespace {

// The layer's objects and its selected ones as text at one moment. Text still serves after undo,
// redo and deletion have taken the objects themselves away.
struct Seen {
    std::vector<std::string> objects, selected;
};

class PictCreation : public PictureApp {
public:
    Seen Look(APictLayer* layer) { return Seen{Objects(layer), Objects(layer, true)}; }
    // A polygon at (10, 10), selected.
    APictObject* Selected(APictLayer* layer)
    {
        auto* kept = A_NEW APictPolygon(Points({APoint(10, 10)}));
        layer->AddPicture(kept);
        kept->Select(layer);
        return kept;
    }
};

// How Look shows the polygon from Selected: the kind letter, an empty name before the colon, then
// its one point. A layer back in its starting state has this as its sole object and sole
// selection.
const std::string kKept = "P : 10 10";

TEST_F(PictCreation, PlaceImagePinsThePictureAroundTheViewCentre)
{
    WriteFile("map.png", std::string(kSmallPng.begin(), kSmallPng.end()));
    WriteFile("broken.png", "not an image");
    APictLayer* maps = nullptr;
    Seen cancelled, broken, placed, undone, redone;
    AScreenRect placedOnScreen;
    AScreenPoint centre;
    int16_t xCode = 0, yCode = 0;
    std::string undoLabel, prompt;
    size_t alertsBefore = 0;
    Then([&] {
        maps = Maps();
        Selected(maps);
        // The reply to a file chooser or an alert is set before the command that asks for it, here
        // and in the steps below.
        driver.CancelFileChooser();
        maps->DoCommand(APictLayer::kPlaceImage);
    });
    Then([&] {
        cancelled = Look(maps);
        alertsBefore = driver.Alerts().size();
        driver.AnswerFileChooser(Path("broken.png"));
        driver.AnswerAlert("OK");
        maps->DoCommand(APictLayer::kPlaceImage);
    });
    Then([&] {
        broken = Look(maps);
        driver.AnswerFileChooser(Path("map.png"));
        maps->DoCommand(APictLayer::kPlaceImage);
    });
    Then([&] {
        placed = Look(maps);
        undoLabel = driver.MenuItem(kCmdUndo).label;
        auto* image = dynamic_cast<APictImage*>(maps->GetContainer()->GetChild(1));
        ASSERT_NE(image, nullptr);
        // Read while the image is on the layer, since the undo at the end of this step takes it
        // off.
        xCode = image->GetXCode();
        yCode = image->GetYCode();
        image->GetHitBounds(maps, &placedOnScreen);
        centre = dynamic_cast<AScroller*>(maps->GetScroller(0))->GetViewCentre();
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        undone = Look(maps);
        // After an undo the same menu item redoes, so this second choice brings back the image and
        // its selection.
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        redone = Look(maps);
        Quit();
    });
    Run();
    ASSERT_GE(driver.FileChoosers().size(), 3u);
    EXPECT_EQ(driver.FileChoosers()[0].prompt, "Choose an imag to place:");
    EXPECT_EQ(cancelled.objects, std::vector<std::string>{kKept});
    EXPECT_EQ(cancelled.selected, std::vector<std::string>{kKept});
    EXPECT_EQ(broken.objects, std::vector<std::string>{kKept}) << "a file that does not decode places nothing";
    EXPECT_EQ(broken.selected, std::vector<std::string>{kKept});
    ASSERT_GT(driver.Alerts().size(), alertsBefore);
    EXPECT_EQ(driver.Alerts()[alertsBefore].text,
              "The file \"" + Path("broken.png") + "\" holds no PNG, JPEG or BMP image that can be read.");
    ASSERT_EQ(placed.objects.size(), 2u);
    EXPECT_EQ(placed.selected, std::vector<std::string>{placed.objects[1]}) << "the image alone";
    EXPECT_EQ(undoLabel, "Undo Place Image");
    EXPECT_EQ(xCode, 2);
    EXPECT_EQ(yCode, 1) << "the y axis of the view points up";
    // One image pixel per screen pixel around the centre (the screen rectangle holds both edges).
    EXPECT_EQ(placedOnScreen.width, 5);
    EXPECT_EQ(placedOnScreen.height, 3);
    // Five by three with both edges counted spans 4 by 2 pixels; half of that, 2 and 1, is the
    // distance from the view centre to the left and top edges.
    EXPECT_EQ(placedOnScreen.x, centre.x - 2);
    EXPECT_EQ(placedOnScreen.y, centre.y - 1);
    EXPECT_EQ(undone.objects, std::vector<std::string>{kKept});
    EXPECT_EQ(undone.selected, std::vector<std::string>{kKept}) << "the earlier selection";
    EXPECT_EQ(redone.objects, placed.objects);
    EXPECT_EQ(redone.selected, placed.selected);
}

// A window point of the canvas.
constexpr int16_t kX = 200, kY = 200;

// One use of a tool: the offset from the press at (kX, kY) to the release, where 0, 0 is a click.
// The letter in made is compared with the first character of the new object's description.
struct DragCase {
    const char* tool;
    int16_t dx, dy;
    const char* made; // the kind of the object made, or empty
};

class PictTools : public PictCreation {
protected:
    // The layer's point under a window point of the scroller's canvas.
    AScreenPoint At(APictLayer* layer, int16_t x, int16_t y)
    {
        RES_Box box;
        RES_QueryBox(layer->GetToolkitWidget(), &box);
        AScreenPoint point;
        layer->ToolkitToLogical(AScreenPoint16{int16_t(x - box.x), int16_t(y - box.y)}, &point);
        return point;
    }
    // Through the window, in two steps: the tool chosen by its button and the press, with
    // the release for a click or a first move for a drag; then, while the layer's tracker
    // waits with the button held, the rest of the drag. The layer hands the press to the
    // tool as a click or a drag; a tool that was used gives way to the arrow, one that
    // was not stays.
    void Use(const char* name, int16_t dx, int16_t dy, APictLayer** layer, std::function<void()> more = nullptr)
    {
        // The arguments are captured by value because Use returns before its steps run. The name
        // and layer are still pointers, so the text and the caller's variable must live until Run
        // has finished.
        Then([this, name, dx, dy, layer] {
            *layer = Maps();
            ATool* tool = Front()->GetToolManager()->FindTool(String(name));
            ASSERT_NE(tool, nullptr) << name;
            ASSERT_EQ(tool->GetLayer(), *layer);
            driver.PressButton(ButtonOf(name));
            driver.MouseDown(kX, kY);
            // For a drag of 40, -30 the first move goes to (220, 185) and the next step ends at
            // (240, 170). Halves are cut towards zero, so a dy of 3 first moves by 1.
            if (dx == 0 && dy == 0)
                driver.MouseUp(kX, kY);
            else
                driver.MouseMove(int16_t(kX + dx / 2), int16_t(kY + dy / 2));
        });
        Then([this, name, dx, dy, more] {
            const String current = Front()->GetToolManager()->GetCurrentTool();
            EXPECT_TRUE(current == name || current == "ArrowTool") << current.CStr();
            usedAnswers.push_back(current == "ArrowTool" ? 1 : 0);
            if (dx != 0 || dy != 0) {
                driver.MouseMove(int16_t(kX + dx), int16_t(kY + dy));
                driver.MouseUp(int16_t(kX + dx), int16_t(kY + dy));
            }
            driver.MouseMove(int16_t(kX + dx), int16_t(kY + dy));
            if (more)
                more();
        });
    }
    // "CreatePLineTool" is chosen by "CreatePictLine*ToolButton".
    static std::string ButtonOf(const std::string& tool)
    {
        // Cutting 7 characters in front and 4 behind turns "CreatePPolyTool" into "Poly" and so
        // into "CreatePictPoly*ToolButton". The name must have both parts, as they are cut by
        // length without a comparison.
        const std::string prefix = "CreateP", suffix = "Tool";
        return "CreatePict" + tool.substr(prefix.size(), tool.size() - prefix.size() - suffix.size()) + "*ToolButton";
    }

    // One entry for each Use, in the order the steps ran: 1 when the arrow had replaced the tool,
    // 0 when the tool was still current.
    std::vector<int32_t> usedAnswers;
};

// Each case records three looks: seen[3 * i] after the tool, the next after undo and the third
// after redo. Cases that make nothing record three as well, which keeps the indices regular.
TEST_F(PictTools, TheToolsMakeTheirShapesFromDragsAndNotFromClicks)
{
    // A drag of 100 by 3 is enough for a line but makes no rectangle, circle or arc, though it
    // does use the tool. A click with these four tools makes nothing and leaves the tool current.
    const DragCase cases[] = {
        {"CreatePLineTool", 100, 3, "P"},    {"CreatePRectTool", 100, 3, ""},  {"CreatePCircleTool", 100, 3, ""},
        {"CreatePArcTool", 100, 3, ""},      {"CreatePLineTool", 0, 0, ""},    {"CreatePRectTool", 0, 0, ""},
        {"CreatePCircleTool", 0, 0, ""},     {"CreatePArcTool", 0, 0, ""},     {"CreatePRectTool", 40, 30, "P"},
        {"CreatePCircleTool", 40, -30, "C"}, {"CreatePArcTool", 40, -30, "A"},
    };
    APictLayer* maps = nullptr;
    std::vector<Seen> seen;
    std::vector<std::string> labels;
    APoint lineStart, expectedStart;
    Then([&] {
        maps = Maps();
        Selected(maps);
    });
    // The steps run after this loop has ended. They can still use c, since it refers to an element
    // of cases, which lives until the test returns.
    for (const DragCase& c : cases) {
        Use(c.tool, c.dx, c.dy, &maps);
        Then([&] {
            seen.push_back(Look(maps));
            labels.push_back(driver.MenuItem(kCmdUndo).label);
            // True for the first case alone, the line, as each case adds three looks. The point is
            // read before the undo below takes the line away.
            if (seen.size() == 1) {
                auto* line = dynamic_cast<APictPolygon*>(maps->GetContainer()->GetChild(1));
                ASSERT_NE(line, nullptr);
                lineStart = line->GetPoints().GetPoint(0);
                expectedStart = maps->ScreenToWorld(At(maps, kX, kY));
            }
            if (c.made[0])
                driver.ChooseMenuItem(kCmdUndo);
            else
                driver.MouseMove(kX, kY);
        });
        Then([&] {
            seen.push_back(Look(maps));
            if (c.made[0])
                driver.ChooseMenuItem(kCmdUndo);
            else
                driver.MouseMove(kX, kY);
        });
        Then([&] {
            seen.push_back(Look(maps));
            AMenuBarManager::MarkMenusDirty();
            // Committed, so that the next shape's command replaces this one.
            Front()->CommitLastCommand();
            // Takes off what redo put back, so that the next case starts with the kept polygon
            // alone. Index 1 is looked up afresh on each pass, and the removed object is deleted
            // here.
            while (maps->GetContainer()->GetChildCount() > 1) {
                APictObject* made = maps->GetContainer()->GetChild(1);
                maps->RemovePicture(made);
                delete made;
            }
            // Making a shape left that shape as the sole selection, while the next case expects
            // the kept polygon to be selected.
            maps->GetContainer()->GetChild(0)->Select(maps);
            driver.MouseMove(kX, kY);
        });
    }
    std::string toolBeforeTextButton = "?", textButtonTool = "?";
    bool textButtonUsable = true;
    Then([&] {
        toolBeforeTextButton = Front()->GetToolManager()->GetCurrentTool().CStr();
        RES_Obj button = driver.Widget("CreatePictText*ToolButton");
        textButtonUsable = WGT_IsVisible(button) && WGT_IsEnabled(button);
        driver.PressButton("CreatePictText*ToolButton");
        driver.MouseMove(kX, kY);
    });
    Then([&] {
        textButtonTool = Front()->GetToolManager()->GetCurrentTool().CStr();
        Quit();
    });
    Run();
    // Eleven cases with three looks each make 33. This is asserted first because the loop below
    // indexes seen without a check of its own.
    ASSERT_EQ(seen.size(), 3 * std::size(cases));
    EXPECT_EQ(lineStart.x, expectedStart.x) << "the press point starts the line";
    EXPECT_EQ(lineStart.y, expectedStart.y);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const DragCase& c = cases[i];
        SCOPED_TRACE(std::string(c.tool) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
        EXPECT_EQ(usedAnswers[i], c.dx == 0 && c.dy == 0 ? 0 : 1);
        const Seen& made = seen[3 * i];
        if (!c.made[0]) {
            EXPECT_EQ(made.objects, std::vector<std::string>{kKept});
            EXPECT_EQ(made.selected, std::vector<std::string>{kKept});
            continue;
        }
        ASSERT_EQ(made.objects.size(), 2u);
        EXPECT_EQ(made.objects[1].substr(0, 1), c.made);
        EXPECT_EQ(made.selected, std::vector<std::string>{made.objects[1]}) << "the new shape alone";
        EXPECT_EQ(seen[3 * i + 1].objects, std::vector<std::string>{kKept}) << "undone";
        EXPECT_EQ(seen[3 * i + 1].selected, std::vector<std::string>{kKept});
        EXPECT_EQ(seen[3 * i + 2].objects, made.objects) << "redone";
        EXPECT_EQ(seen[3 * i + 2].selected, made.selected);
    }
    EXPECT_EQ(labels[0], "Undo Create Line");
    // The last shape made gave way to the default tool; no tool serves the text button.
    EXPECT_EQ(toolBeforeTextButton, "ArrowTool");
    EXPECT_FALSE(textButtonUsable);
    EXPECT_EQ(textButtonTool, toolBeforeTextButton) << "the text button selects no tool";
    EXPECT_EQ(labels[8], "Undo Create Rectangle");
    EXPECT_EQ(labels[9], "Undo Create Circle");
    EXPECT_EQ(labels[10], "Undo Create Arc");
}

// Unlike the four tools above, this one takes a click as its start: the press at (200, 200) gives
// the first vertex, and the arrow is already current before the remaining clicks are sent.
TEST_F(PictTools, AClickWithThePolygonToolStartsAPolygon)
{
    APictLayer* maps = nullptr;
    Seen made;
    std::string label;
    Use("CreatePPolyTool", 0, 0, &maps, [&] {
        // The last click repeats the vertex before it, which ends the polygon.
        for (AScreenPoint p :
             {AScreenPoint{kX + 50, kY}, AScreenPoint{kX + 50, kY + 40}, AScreenPoint{kX + 50, kY + 40}}) {
            driver.MouseDown(int16_t(p.x), int16_t(p.y));
            driver.MouseUp(int16_t(p.x), int16_t(p.y));
        }
        driver.MouseMove(kX, kY);
    });
    Then([&] {
        made = Look(maps);
        label = driver.MenuItem(kCmdUndo).label;
        Quit();
    });
    Run();
    ASSERT_EQ(usedAnswers, std::vector<int32_t>{1});
    // Nothing was placed beforehand, so the polygon is the sole object. The press, two further
    // vertices and the repeated first point make four points with three separators.
    ASSERT_EQ(made.objects.size(), 1u);
    // Closed: the first vertex once more at the end.
    EXPECT_EQ(std::count(made.objects[0].begin(), made.objects[0].end(), ';'), 3) << made.objects[0];
    EXPECT_EQ(made.objects[0].substr(4, 7), made.objects[0].substr(made.objects[0].size() - 7));
    EXPECT_EQ(made.selected, made.objects);
    EXPECT_EQ(label, "Undo Create Polygon");
}

TEST_F(PictCreation, CirclesAndQuarterArcsFromTheTwoCorners)
{
    std::string circle;
    Then([&] {
        auto* tracker = A_NEW ACreateCircle(Maps(), AScreenPoint{});
        APictObject* made = tracker->MakeObject(APoint(0, 0), APoint(10, -4));
        circle = Describe(made);
        delete made;
        A_DELETE(tracker);
        Quit();
    });
    Run();
    // The shorter side sets the circle: of 10 by 4 it takes 4 as the diameter, so the radius is 2
    // and the centre lies 2 from (0, 0) along each axis, towards the second corner.
    EXPECT_EQ(circle, "C : 2 -2 2");
    // Here the longer side counts: 3 by 1 gives radius 3. Read counter-clockwise from the x axis
    // with y up, each arc has one end at (0, 0). For q = (3, 1) with centre (3, 0) it runs from
    // (3, 3) at 90 to (0, 0) at 180.
    const struct {
        APoint q;
        double cx, cy, start, end;
    } cases[] = {
        {APoint(-3, -1), -3, 0, 270, 360},
        {APoint(-3, 1), 0, 3, 180, 270},
        {APoint(3, -1), 0, -3, 0, 90},
        {APoint(3, 1), 3, 0, 90, 180},
    };
    for (const auto& c : cases) {
        const ACreateArc::QuarterArc arc = ACreateArc::ComputeQuarterArc(APoint(0, 0), c.q);
        EXPECT_EQ(arc.radius, 3);
        EXPECT_EQ(arc.centre.x, c.cx);
        EXPECT_EQ(arc.centre.y, c.cy);
        EXPECT_EQ(arc.start, c.start);
        EXPECT_EQ(arc.end, c.end);
    }
}

} // namespace
