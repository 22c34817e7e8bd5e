// The layer's drawing primitives on its port, the root's drawing-complete mark, the
// press that goes to a click or a drag tool, the cursor while a tracker runs, and
// the colour parameter menu.
#include "ALayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ADocument.h"
#include "AExpression.h"
#include "AFontHandle.h"
#include "AIconHandle.h"
#include "ALayerDocument.h"
#include "ALayerManager.h"
#include "ARealType.h"
#include "ASOverView.h"
#include "AScaleManager.h"
#include "AScroller.h"
#include "ATool.h"
#include "ATracker.h"
#include "AWindow.h"
#include "DRAW.h"
#include "Driver.h"
#include "EVENT.h"
#include "ICON.h"
#include "IMAGE.h"
#include "LayerKinds.h"
#include "LayerTestSupport.h"
#include "RLIB.h"
#include "ResourceText.h"

namespace {

// The scroller's box starts at 10 10, and At subtracts exactly that, so the two have to change
// together. The 8 by 8 icons and the 7 point font are the measures that the icon and text tests
// count on.
const char* kDrawingResources = R"(
module DrawingMod
  icon iFirst 8 8
  icon iSecond 8 8
  font fSmall "Sans" 7
  window wDrawing
    box 0 0 400 300
    label "Drawing"
    object SArea A*Scroller
      box 10 10 300 200
    end
    object SOver A*SOver
      box 320 10 60 40
    end
  end
end
)";

// Records what a tool is asked.
class RecordingTool : public ATool {
public:
    // The log is held by reference, so several tools can write to one list and a test sees the
    // order of their calls. The name tells them apart.
    explicit RecordingTool(std::vector<std::string>& log, const char* name)
        : ATool(nullptr, nullptr), log_(log), name_(name)
    {}
    int32_t Click(const AScreenPoint& p) override { return Log("click", p); }
    int32_t Drag(const AScreenPoint& p) override { return Log("drag", p); }
    int32_t DoubleClick(const AScreenPoint& p) override { return Log("double", p); }
    void AdjustCursor(const AScreenPoint& p) override { Log("cursor", p); }
    int32_t IsReady() override { return ready; }
    // The answer of IsReady. The cursor test sets it to 0 to see the tool left alone.
    int32_t ready = 1;

private:
    // An entry reads like "c click 40,50": the tool's name, the call and the point in the layer's
    // logical pixels. Tests compare whole entries, so a change of this format breaks them.
    int32_t Log(const char* what, const AScreenPoint& p)
    {
        log_.push_back(name_ + " " + what + " " + std::to_string(p.x) + "," + std::to_string(p.y));
        return 7;
    }
    std::vector<std::string>& log_;
    std::string name_;
};

// A document that counts the drawing-complete marks and its change announcements.
class DrawingDocument : public ADocument, public ALayerDocument {
public:
    bool AreColorsShown() override { return colorsShown; }
    void SetDrawingComplete(int32_t complete) override { marks.push_back(complete); }
    bool IsEmpty() override { return true; }
    AFile* NewFile(int16_t) override { return nullptr; }
    void ColorsPanel() override {}
    String GetCopyPasteDelimiter() override { return String("^t"); }
    String GetExportDelimiter() override { return String("^t"); }
    // Counts only announcements with aspect 0, but passes each one on, so the base class still
    // does its part.
    void Changed(int32_t aspect, intptr_t value) override
    {
        changes += aspect == 0 ? 1 : 0;
        ADocument::Changed(aspect, value);
    }
    std::vector<int32_t> marks;
    int changes = 0;
    bool colorsShown = false;
};

// A layer whose tools are the test's, by event kind.
class ToolLayer : public ALayer {
public:
    ToolLayer(ACommandHandler* owner, AInterfaceObject* parent)
        : ALayer(owner, parent, AScreenPoint{}, String("Maps"), nullptr)
    {}
    // The first entry that matches wins. Kind 255 asks for a tool of any kind and skips null
    // entries, while an exact kind returns its entry even if that is null.
    ATool* GetHandler(int32_t kind) override
    {
        for (auto& [k, tool] : tools)
            if (k == kind || (kind == 255 && tool != nullptr))
                return tool;
        return nullptr;
    }
    // Borrowed pointers: the fixture deletes its tools itself, so a test may replace this list
    // freely without leaking one.
    std::vector<std::pair<int32_t, ATool*>> tools;
};

// A tracker that says whether the cursor may follow it.
class HoldingTracker : public ATracker {
public:
    explicit HoldingTracker(int32_t allows) : allows_(allows) {}
    int32_t AllowsCursorUpdate() override { return allows_; }

private:
    int32_t allows_;
};

// Builds a window with a scroller, its overview and one active layer, whose four tools all write
// to the same log. Tests either draw on the layer and read the recorded calls, or send pointer
// events and read the log.
class ALayerDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RLIB_LoadLibFile("Tessorand", "Tessornd.dat"), 1) << RLIB_GetLastError();
        ASSERT_EQ(LoadResourceText("DrawingTest", kDrawingResources), 1) << RLIB_GetLastError();
        window = A_NEW AWindow(nullptr, nullptr, 0, "DrawingMod", "wDrawing");
        auto* overview = dynamic_cast<ASOverView*>(window->FindWidget("A*SOver"));
        ASSERT_NE(overview, nullptr);
        // Feedback points drawn on the layer reach the overview by way of its scroller, so the
        // test of them depends on this link.
        overview->LinkScroller(dynamic_cast<AScroller*>(window->FindWidget("A*Scroller")));
        window->Open();
        window->Show();
        scroller = dynamic_cast<AScroller*>(window->FindWidget("A*Scroller"));
        ASSERT_NE(scroller, nullptr);
        layer = A_NEW ToolLayer(&document, scroller);
        layer->SetScaleManager(&scale);
        layer->SetActive(1);
        click = A_NEW RecordingTool(log, "c");
        drag = A_NEW RecordingTool(log, "d");
        twice = A_NEW RecordingTool(log, "2");
        cursor = A_NEW RecordingTool(log, "8");
        // Kind 1 is the click, 2 the drag, 4 the double click and 8 the cursor.
        layer->tools = {{1, click}, {2, drag}, {4, twice}, {8, cursor}};
        scroller->FitScrollArea(nullptr);
        driver.RunUntilIdle();
        // Opening and showing the window may already have drawn something. Clearing the record
        // after the events have run lets tests count their own calls from 0.
        driver.ClearDrawing(window->GetToolkitWindow());
    }
    // The window closes first, because the layer in it still points to the tools. The resources go
    // last, after the window built from them.
    void TearDown() override
    {
        window->Close(false);
        for (ATool* tool : {click, drag, twice, cursor})
            delete tool;
        RLIB_UnloadAll();
    }
    // Covers the whole window, the overview included, so a test that cares where a call went has
    // to check its widget name.
    const std::vector<DrawCall>& Calls() { return driver.Drawing(window->GetToolkitWindow()); }
    // The layer's port point of a window point: the scroller's area starts at (10, 10).
    AScreenPoint At(int16_t x, int16_t y)
    {
        AScreenPoint point;
        layer->ToolkitToLogical(AScreenPoint16{int16_t(x - 10), int16_t(y - 10)}, &point);
        return point;
    }
    std::string Point(const AScreenPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

    // Declared first, so it is constructed before the document and the scale manager and destroyed
    // after them.
    Driver driver;
    DrawingDocument document;
    AScaleManager scale;
    AWindow* window = nullptr;
    AScroller* scroller = nullptr;
    ToolLayer* layer = nullptr;
    RecordingTool* click = nullptr;
    RecordingTool* drag = nullptr;
    RecordingTool* twice = nullptr;
    RecordingTool* cursor = nullptr;
    std::vector<std::string> log;
};

TEST_F(ALayerDrawingTest, RectanglesCountBothEndPixelsWhicheverCornerTheyStartFrom)
{
    layer->DrawRect(AScreenRect{20, 30, 10, 5});
    // The same rectangle from its opposite corner: 30 - 10 = 20 and 35 - 5 = 30 are the start of
    // the first one.
    layer->DrawRect(AScreenRect{30, 35, -10, -5});
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].shape, DRAW_SHAPE_RECT);
    // From 20 to 30 there are 11 pixels, and from 30 to 35 there are 6.
    EXPECT_EQ(Calls()[0].box.w, 11);
    EXPECT_EQ(Calls()[0].box.h, 6);
    EXPECT_EQ(Calls()[0].box.x, Calls()[1].box.x);
    EXPECT_EQ(Calls()[0].box.y, Calls()[1].box.y);
    EXPECT_EQ(Calls()[0].box.w, Calls()[1].box.w);
    EXPECT_EQ(Calls()[0].box.h, Calls()[1].box.h);
}

TEST_F(ALayerDrawingTest, PolygonsTrianglesSegmentsAndLines)
{
    YBlock<AScreenPoint> one;
    one.InsertAt(AScreenPoint{1, 1}, -1);
    layer->DrawPolygon(one);
    EXPECT_TRUE(Calls().empty()) << "fewer than two points draw nothing";
    // Works on a copy, so that the single point in one can start the shorter list further down.
    YBlock<AScreenPoint> three = one;
    three.InsertAt(AScreenPoint{40, 1}, -1);
    three.InsertAt(AScreenPoint{40, 30}, -1);
    layer->DrawPolygon(three);
    layer->DrawTriangle(three.At(0), three.At(1), three.At(2));
    YBlock<AScreenPoint> two = one;
    two.InsertAt(AScreenPoint{9, 9}, -1);
    layer->DrawSegments(three, two); // the shorter second list ends them
    // One polygon, one triangle and two segments. The third point of the longer list has no
    // partner and draws nothing.
    ASSERT_EQ(Calls().size(), 4u);
    EXPECT_EQ(Calls()[0].shape, DRAW_SHAPE_POLYGON);
    EXPECT_EQ(Calls()[0].mode, DRAW_POLY_FRAME);
    EXPECT_EQ(Calls()[0].points.size(), 3u);
    // A triangle is filled and framed, whereas the polygon above gets a frame only.
    EXPECT_EQ(Calls()[1].mode, DRAW_POLY_FILL_FRAME);
    EXPECT_EQ(Calls()[2].shape, DRAW_SHAPE_LINE);
    // Segment 1 ends at (1, 1) and segment 2 at (9, 9). Comparing the two ends gives 9 - 1 = 8 and
    // leaves out the offset of the port.
    EXPECT_EQ(Calls()[3].points[1].x - Calls()[2].points[1].x, 8) << "segment 2 ends at the second list's point 2";
}

TEST_F(ALayerDrawingTest, FeedbackPointsGoToTheScrollersOverview)
{
    YBlock<AScreenPoint> points;
    points.InsertAt(AScreenPoint{100, 100}, -1);
    layer->DrawFeedbackPoints(points);
    // The first point stays in the list, so the second call passes three points in all.
    points.InsertAt(AScreenPoint{300, 100}, -1);
    points.InsertAt(AScreenPoint{300, 300}, -1);
    layer->DrawFeedbackPoints(points);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].widgetName, "A*SOver");
    EXPECT_EQ(Calls()[0].shape, DRAW_SHAPE_RECT);
    // A single point cannot make a polygon and shows as a small rectangle, 2 wide.
    EXPECT_EQ(Calls()[0].box.w, 2);
    EXPECT_EQ(Calls()[1].shape, DRAW_SHAPE_POLYGON);
    EXPECT_EQ(Calls()[1].points.size(), 3u);
}

TEST_F(ALayerDrawingTest, IconsAreFramedOnRequestAndAPairShowsItsSecondIconOnceTheFirstHasAnImage)
{
    AIconHandle first(String("DrawingMod"), String("iFirst"));
    AIconHandle second(String("DrawingMod"), String("iSecond"));
    layer->DrawIcon(first, AScreenPoint{20, 20}, 1 | 16, 1);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].call, "DRAW_Rect");
    // The frame leaves 2 pixels on each side of the 8 wide icon, so it starts 2 to the left of it.
    // It is drawn before the icon.
    EXPECT_EQ(Calls()[0].box.w, 8 + 4);
    EXPECT_EQ(Calls()[0].box.x + 2, Calls()[1].box.x);
    EXPECT_EQ(Calls()[1].call, "DRAW_Icon");

    driver.ClearDrawing(window->GetToolkitWindow());
    // The same pair is drawn twice. The first icon has no image yet in the first call and is given
    // one in between, so only that can change which icon appears.
    layer->DrawIconPair(first, second, AScreenRect{5, 5, 8, 8}, 0);
    ICON_SetImage(first.GetIcon(), IMAGE_New());
    layer->DrawIconPair(first, second, AScreenRect{5, 5, 8, 8}, 0);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].text, "iFirst");
    EXPECT_EQ(Calls()[1].text, "iSecond");
}

TEST_F(ALayerDrawingTest, TextIsMeasuredInTheGivenFontAndThePortKeepsItsOwn)
{
    AFontHandle small(String("DrawingMod"), String("fSmall"));
    RES_Obj port = layer->GetToolkitWidget();
    // Measuring in another font must not leave that font set on the port, or later text would be
    // drawn in it.
    RES_Obj before = DRAW_GetFont(port);
    // Without a font the text is measured in the port's own, which gives the size to compare with.
    const AScreenPoint plain = layer->GetTextExtent(String("Wells"), nullptr);
    const AScreenPoint measured = layer->GetTextExtent(String("Wells"), &small);
    EXPECT_EQ(DRAW_GetFont(port), before);
    EXPECT_GT(plain.x, 0);
    EXPECT_LT(measured.y, plain.y) << "7 points are lower than the default";
    layer->DrawText(String("a\nb"), AScreenRect{0, 0, 100, 40}, 1 | 16);
    // The two lines of the text are drawn by separate calls. Only text shapes are counted, so
    // other drawing does not disturb the number.
    int texts = 0;
    for (const DrawCall& call : Calls())
        texts += call.shape == DRAW_SHAPE_TEXT ? 1 : 0;
    EXPECT_EQ(texts, 2);
}

TEST_F(ALayerDrawingTest, APressGoesToTheClickToolUnlessThePointerMovesFivePixels)
{
    // The limit holds for each axis alone and in both directions: (4, 4) is about 5.7 pixels away
    // and still a click, while (0, -5) is a drag.
    struct Case {
        int16_t moveX;
        int16_t moveY;
        const char* tool;
    } cases[] = {{4, 4, "c click"}, {5, 0, "d drag"}, {0, -5, "d drag"}, {-4, 0, "c click"}};
    int16_t x = 50;
    for (const Case& c : cases) {
        log.clear();
        // Time passes and the press point moves 20 pixels between rounds, so that a press is not
        // taken for the second half of a double click.
        driver.AdvanceClock(1000);
        driver.MouseDown(x, 60);
        driver.MouseMove(int16_t(x + c.moveX), int16_t(60 + c.moveY), EVENT_BUTTON1);
        driver.MouseUp(int16_t(x + c.moveX), int16_t(60 + c.moveY));
        driver.RunUntilIdle();
        ASSERT_EQ(log.size(), 1u) << c.tool;
        // A drag too is given the point of the press, not the point at which it was recognised as
        // a drag.
        EXPECT_EQ(log[0], std::string(c.tool) + " " + Point(At(x, 60))) << "the press point, in logical pixels";
        x = int16_t(x + 20);
    }
}

TEST_F(ALayerDrawingTest, WithoutToolOrWhileInactiveAPressDoesNothing)
{
    // Asking for kind 255 still finds this tool, so the layer does not look empty of tools. Only
    // the lookup of kind 1 comes back null.
    layer->tools = {{4, twice}};
    driver.MouseDown(50, 60);
    driver.MouseUp(50, 60);
    driver.RunUntilIdle();
    EXPECT_TRUE(log.empty()) << "a tool of some kind, but no click tool";
    // The click tool is back, so the silence that follows can come only from the layer being
    // inactive.
    layer->tools = {{1, click}, {2, drag}, {4, twice}};
    layer->SetActive(0);
    // Keeps the second press from pairing with the first as a double click, which would test
    // another path.
    driver.AdvanceClock(1000);
    driver.MouseDown(50, 60);
    driver.MouseUp(50, 60);
    driver.RunUntilIdle();
    EXPECT_TRUE(log.empty());
}

TEST_F(ALayerDrawingTest, ADoubleClickGoesToTheDoubleClickTool)
{
    driver.MouseDown(50, 60);
    driver.MouseUp(50, 60);
    // Same point and no clock advance, so this press completes a double click.
    driver.MouseDown(50, 60);
    driver.MouseUp(50, 60);
    driver.RunUntilIdle();
    // The first press is reported as a click as well, but the second goes to the double click tool
    // alone.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "c click " + Point(At(50, 60)));
    EXPECT_EQ(log[1], "2 double " + Point(At(50, 60)));
}

TEST_F(ALayerDrawingTest, ATrackersPointLetsAReadyCursorToolAdjustWhenTheTrackerAllowsIt)
{
    // Both conditions are needed: the tool must be ready, and a running tracker must allow the
    // update. Without a tracker readiness alone decides.
    struct Case {
        int32_t ready;
        int32_t tracker; // -1 none, else whether it allows the update
        bool adjusted;
    } cases[] = {{1, -1, true}, {0, -1, false}, {1, 1, true}, {1, 0, false}};
    for (const Case& c : cases) {
        log.clear();
        cursor->ready = c.ready;
        // Exists in each round but becomes the lock only if the row asks for a tracker.
        HoldingTracker tracker(c.tracker);
        layer->SetLock(c.tracker < 0 ? nullptr : &tracker);
        AScreenPoint current{12, 34};
        layer->TrackPointMoved(1, AScreenPoint{}, AScreenPoint{}, &current, 1);
        EXPECT_EQ(log.size(), c.adjusted ? 1u : 0u) << c.ready << " " << c.tracker;
        EXPECT_EQ(current, (AScreenPoint{12, 34})) << "the point is not changed";
        // The tracker lives on the stack and dies at the end of the round, so the layer must let
        // go of it here.
        layer->SetLock(nullptr);
    }
}

TEST_F(ALayerDrawingTest, TheRootMarksTheDrawingCompleteAroundItsDrawing)
{
    ALayer* root = A_NEW ALayer(&document, scroller, AScreenPoint{}, String("Root"), nullptr);
    // This call is all that sets the two layers apart in the matter of marks: both share the
    // document and the class.
    root->MakeRoot();
    root->SetScaleManager(&scale);
    ALayer* child = A_NEW ALayer(&document, root, AScreenPoint{}, String("Maps"), nullptr);
    root->Draw();
    // A single Draw of the root yields two marks.
    EXPECT_EQ(document.marks, (std::vector<int32_t>{1, 1}));
    document.marks.clear();
    child->Draw();
    EXPECT_TRUE(document.marks.empty()) << "only the root marks it";
}

// Names count from P1, so the digits of a name are also its place in the list. The colour
// parameter test relies on that to pick a row.
void AddParameters(ALayer* layer, int32_t count)
{
    for (int32_t i = 1; i <= count; ++i) {
        auto* expression = A_NEW AExpression(layer);
        layer->AddParameter(16, String("P") + IntToString(i), String("m"), ARealType::Instance(), expression);
    }
}

// Walks the menu's own current item from first to last, so that position is changed afterwards. A
// separator is listed as "-", which makes it count as an item.
std::vector<std::string> Labels(MENU_Obj menu)
{
    std::vector<std::string> labels;
    for (MENU_GoFirst(menu); MENU_IsOk(menu); MENU_GoNext(menu))
        labels.push_back(MENU_CurIsSeparator(menu) ? "-" : MENU_CurGetLabel(menu));
    return labels;
}

TEST_F(ALayerDrawingTest, TheParameterMenuShowsTwentyParametersThenMoreParameters)
{
    // The rows sit on both sides of the limit: 20 parameters fit as they are, while 21 give 20
    // names, a separator and the last entry, 22 items in all.
    struct Case {
        int32_t count;
        size_t items;
        bool more;
    } cases[] = {{1, 1, false}, {20, 20, false}, {21, 22, true}};
    for (const Case& c : cases) {
        ALayer* plain = A_NEW ALayer(&document, scroller, AScreenPoint{}, String("Maps"), nullptr);
        AddParameters(plain, c.count);
        MENU_Obj menu = MENU_Create();
        plain->FillParameterMenu(menu);
        std::vector<std::string> labels = Labels(menu);
        ASSERT_EQ(labels.size(), c.more ? 22u : size_t(c.count)) << c.count;
        EXPECT_EQ(labels[0], "P1");
        EXPECT_EQ(labels.back() == "More parameters...", c.more) << c.count;
        if (c.more) {
            EXPECT_EQ(labels[19], "P20");
            EXPECT_EQ(labels[20], "-");
        }
        MENU_Terminate(menu);
        // The scroller has to forget the layer before the layer is deleted, or it would keep a
        // dangling child.
        scroller->RemoveChild(plain);
        delete plain;
    }
}

TEST_F(ALayerDrawingTest, AChoiceOfTheParameterMenuSetsTheColourParameterAndMarksTheDocument)
{
    AddParameters(layer, 21);
    // Rows build on one another, because the layer keeps its state. "None" turns colouring by
    // parameter off but keeps the name P3, and a cancelled list leaves P21 in force yet still
    // announces one change.
    struct Case {
        const char* item;   // null: dismissed
        const char* listed; // the list window's pick, "" cancelled
        int32_t byParameter;
        const char* name;
        int changes;
    } cases[] = {
        {nullptr, "", 0, "", 0},
        {"P3", "", 1, "P3", 1},
        {"None", "", 0, "P3", 1},
        {"More parameters...", "P21", 1, "P21", 1},
        {"More parameters...", "", 1, "P21", 1}, // cancelled: kept
    };
    for (const Case& c : cases) {
        document.changes = 0;
        // The answer is prepared before the menu opens, so that it is there once the menu waits
        // for a choice.
        if (c.item == nullptr) {
            driver.DismissPopup();
        } else {
            driver.ChoosePopupItem(c.item);
            if (std::string(c.item) == "More parameters...") {
                std::string listed = c.listed;
                // Captured by value: the string's block has ended by the time the menu opens and
                // this runs. For "P21" the text after the letter gives row 21.
                driver.WhenWaiting([this, listed] {
                    if (listed.empty())
                        driver.PressButton("Cancel*TButton");
                    else
                        driver.SelectRow("List*ListBox", std::stoi(listed.substr(1)));
                });
            }
        }
        layer->PopUpParameterMenu(AScreenPoint{30, 40});
        driver.RunUntilIdle();
        EXPECT_EQ(layer->IsColorByParameter(), c.byParameter) << (c.item ? c.item : "dismissed");
        EXPECT_EQ(Std(layer->GetColorParameterName()), c.name) << (c.item ? c.item : "dismissed");
        EXPECT_EQ(document.changes, c.changes) << (c.item ? c.item : "dismissed");
        driver.AdvanceClock(1000);
    }
}

} // namespace
