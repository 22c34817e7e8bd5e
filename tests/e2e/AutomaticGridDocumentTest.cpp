// The sample document of an L-shaped domain outline through the real
// application: the magic wand on the grid layer generates the grid, then the
// line tools add and delete a line, each undone, and the creation tool makes
// a grid again after Clear, all by mouse input in the view.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "AContourLayer.h"
#include "AExpression.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AGridResources.h"
#include "CURS.h"
#include "ALayerManager.h"
#include "AScaleManager.h"
#include "AStartupRegistrar.h"
#include "ATool.h"
#include "AToolManager.h"
#include "ApplicationFixture.h"
#include "CommandNumbers.h"
#include "EVENT.h"
#include "FitDocumentView.h"
#include "WGT.h"

namespace {

const std::string kSample = std::string(TESSORAND_EXAMPLES) + "/autogrid.tsb";

class AutomaticGridDocument : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        RunStartupFunctions();
    }
    ALayer* LayerNamed(const char* name) { return Front()->GetLayerManager()->GetLayerByName(String(name)); }
    AGridLayer* Layer() { return dynamic_cast<AGridLayer*>(LayerNamed("Grid")); }
    AGraphicGrid* Grid() { return Layer()->GetGrid(); }
    void Use(const char* tool)
    {
        Front()->GetLayerManager()->SetCurrentLayer(Layer());
        Front()->GetToolManager()->SelectTool(String(tool));
    }
    // Where the driver presses for a world point: a press reaches the layer in
    // coordinates inside its scroll area, which the layer converts as its own.
    AScreenPoint16 Toolkit(double x, double y)
    {
        const AScreenPoint p = Layer()->WorldToScreen(APoint(x, y));
        AScreenPoint zero;
        Layer()->ToolkitToLogical(AScreenPoint16{0, 0}, &zero);
        RES_Box area{};
        WGT_GetBox(Layer()->GetToolkitWidget(), &area);
        return AScreenPoint16{int16_t(p.x - zero.x + area.x), int16_t(p.y - zero.y + area.y)};
    }
    void Click(double x, double y)
    {
        const AScreenPoint16 p = Toolkit(x, y);
        driver.MouseDown(p.x, p.y);
        driver.MouseUp(p.x, p.y);
        driver.MouseMove(p.x, p.y);
    }
    // The press and a first move; the tracker the press posts sees the rest
    // when it waits for input.
    void BeginDrag(APoint from, APoint to)
    {
        const AScreenPoint16 a = Toolkit(from.x, from.y), b = Toolkit(to.x, to.y);
        driver.MouseDown(a.x, a.y);
        driver.MouseMove(int16_t((a.x + b.x) / 2), int16_t((a.y + b.y) / 2));
    }
    void EndDrag(APoint to)
    {
        const AScreenPoint16 b = Toolkit(to.x, to.y);
        driver.MouseMove(b.x, b.y);
        driver.MouseUp(b.x, b.y);
        driver.MouseMove(b.x, b.y);
    }
    // The grid as "columns | rows | inactive blocks (row,column)", in world coordinates.
    std::string Shape()
    {
        AGraphicGrid* grid = Grid();
        if (!grid)
            return "none";
        std::string out;
        auto number = [](double v) {
            char text[32];
            std::snprintf(text, sizeof text, "%g ", v);
            return std::string(text);
        };
        for (int32_t i = 0; i < grid->GetColumnLineCount(); ++i)
            out += number(grid->GetRect().GetX() + grid->GetColumnLinePos(i));
        out += "| ";
        for (int32_t i = 0; i < grid->GetRowLineCount(); ++i)
            out += number(grid->GetRect().GetY() + grid->GetRowLinePos(i));
        out += "|";
        for (int32_t r = 1; r <= grid->GetRowCount(); ++r)
            for (int32_t c = 1; c <= grid->GetColumnCount(); ++c)
                if (!grid->IsBlockActive(ABlockId(r, c)))
                    out += " " + std::to_string(r) + "," + std::to_string(c);
        return out;
    }
};

// Writes the sample: TESSORAND_WRITE_SAMPLES=1 test_e2e --gtest_filter=AutomaticGridDocument.WriteSample
TEST_F(AutomaticGridDocument, WriteSample)
{
    if (std::getenv("TESSORAND_WRITE_SAMPLES") == nullptr) {
        GTEST_SKIP() << "writes examples/autogrid.tsb when asked";
    }
    Then([&] {
        // A drawing of 50 by 40 meters at 1 cm to 2 meters, so that a block of 10 is 140 pixels.
        AScaleManager* scale = Front()->GetScaleManager();
        ASSERT_EQ(scale->SetScaleAndUnits(scale->GetXOrientation(), scale->GetYOrientation(), 0, 1, 1, 2), 1);
        ASSERT_EQ(scale->SetDrawingRect(ARect(0, 0, 50, 40)), 1);
        FitDocumentView(*Front());
        auto* domain = dynamic_cast<AContourLayer*>(LayerNamed("Domain Outline"));
        auto* density = dynamic_cast<AContourLayer*>(LayerNamed("Density"));
        ASSERT_NE(domain, nullptr);
        ASSERT_NE(density, nullptr);
        domain->GetParameterExpression(AGraphicContourFamily::kContourParameter, 0)->SetText(String("10"));
        density->GetParameterExpression(AGraphicContourFamily::kContourParameter, 0)->SetText(String("5"));
        auto contour = [](AContourLayer* layer, std::initializer_list<APoint> corners) {
            APointList points;
            for (const APoint& p : corners)
                points.Append(p);
            points.Append(*corners.begin());
            layer->AddContour(layer->CreateContour(points));
        };
        contour(domain, {{10, 10}, {40, 10}, {40, 20}, {20, 20}, {20, 30}, {10, 30}});
        // A fine density contour beyond the outline's box adds no lines to its grid.
        contour(density, {{45, 35}, {48, 35}, {48, 38}, {45, 38}});
        driver.AnswerFileChooser(kSample);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run();
}

TEST_F(AutomaticGridDocument, TheWandGridsTheOutlineAndTheLineToolsEditIt)
{
    std::vector<std::string> seen;
    std::string undoLabel;
    double added = 0;
    struct {
        int32_t columns = 0, rows = 0;
    } created;
    Then([&] {
        ASSERT_NE(Layer(), nullptr);
        seen.push_back(Shape());
        Use("MagicWandTool");
        Click(15, 15);
    });
    Then([&] {
        seen.push_back(Shape());
        Use("AddLineTool");
        // The line lands on the pixel's world position.
        added = Layer()->ScreenToWorld(Layer()->WorldToScreen(APoint(25, 15))).x;
        Click(25, 15);
    });
    Then([&] {
        seen.push_back(Shape());
        undoLabel = driver.MenuItem(kCmdUndo).label;
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        seen.push_back(Shape());
        Use("DeleteLineTool");
        Click(30, 15);
    });
    Then([&] {
        seen.push_back(Shape());
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        seen.push_back(Shape());
        // The generated grid is selected and unlocked: Clear takes it.
        driver.ChooseMenuItem(kCmdClear);
    });
    Then([&] {
        seen.push_back(Shape());
        Use("GridCreateTool");
        BeginDrag(APoint(10, 10), APoint(40, 30));
    });
    Then([&] { EndDrag(APoint(40, 30)); });
    Then([&] {
        seen.push_back(Shape());
        if (Grid()) {
            created.columns = Grid()->GetColumnCount();
            created.rows = Grid()->GetRowCount();
        }
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run({kSample});
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[0], "none");
    const std::string generated = "10 20 30 40 | 10 20 30 | 2,2 2,3";
    EXPECT_EQ(seen[1], generated);
    // The new column line splits the inactive block's column: both halves keep its values.
    char line[32];
    std::snprintf(line, sizeof line, "%g", added);
    EXPECT_NEAR(added, 25, 0.1);
    EXPECT_EQ(seen[2], "10 20 " + std::string(line) + " 30 40 | 10 20 30 | 2,2 2,3 2,4");
    EXPECT_EQ(undoLabel, "Undo Add Grid Line");
    EXPECT_EQ(seen[3], generated);
    // The merged block takes the values of the later one.
    EXPECT_EQ(seen[4], "10 20 40 | 10 20 30 | 2,2");
    EXPECT_EQ(seen[5], generated);
    EXPECT_EQ(seen[6], "none");
    // Cells of 10 over the dragged 30 by 20, all active.
    EXPECT_EQ(created.columns, 4) << seen[7];
    EXPECT_EQ(created.rows, 3) << seen[7];
    EXPECT_EQ(seen[7].back(), '|') << "no inactive block";
}

// Over a selected, unlocked grid the delete-line tool shows the active cursor on a line, the
// inactive one inside a block and the dimmed one off the grid.
TEST_F(AutomaticGridDocument, TheDeleteLineCursorFollowsThePointer)
{
    struct Seen {
        int32_t onLine = -1, inBlock = -1, outside = -1;
    } seen;
    int32_t active = 0, inactive = 0, dimmed = 0;
    auto at = [&](double x, double y) {
        // The pointer moves are let through once time has passed.
        driver.AdvanceClock(1000);
        const AScreenPoint16 p = Toolkit(x, y);
        driver.MouseMove(p.x, p.y);
    };
    Then([&] {
        active = CURS_GetId(AGridResources::GetCursor(AGridResources::kDeleteActive));
        inactive = CURS_GetId(AGridResources::GetCursor(AGridResources::kDeleteInactive));
        dimmed = CURS_GetId(AGridResources::GetCursor(AGridResources::kDeleteDimmed));
        Use("MagicWandTool");
        Click(15, 15);
    });
    Then([&] {
        ASSERT_NE(Grid(), nullptr);
        Use("DeleteLineTool");
        at(20, 15);
    });
    Then([&] {
        seen.onLine = driver.Cursor();
        at(25, 15);
    });
    Then([&] {
        seen.inBlock = driver.Cursor();
        at(5, 15);
    });
    Then([&] {
        seen.outside = driver.Cursor();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run({kSample});
    EXPECT_NE(active, inactive);
    EXPECT_NE(active, dimmed);
    EXPECT_EQ(seen.onLine, active);
    EXPECT_EQ(seen.inBlock, inactive);
    EXPECT_EQ(seen.outside, dimmed);
}

// A drag of the add-line tool over lines asks for the new lines; a negative distance gives
// none, so the range's lines are removed and nothing is put in their place.
TEST_F(AutomaticGridDocument, ANegativeDistanceInTheNumberOfLinesDialogAddsNoLines)
{
    std::string generated, replaced, title;
    Then([&] {
        Use("MagicWandTool");
        Click(15, 15);
    });
    Then([&] {
        generated = Shape();
        Use("AddLineTool");
        // Inside the middle column: the span runs from the line at 20 to the one at 30.
        BeginDrag(APoint(22, 12), APoint(28, 18));
    });
    Then([&] { EndDrag(APoint(28, 18)); });
    Then([&] {
        title = driver.Label("HorizTitle*TArea");
        const std::string clear(30, '\b');
        driver.TypeInto("Horizontal*TField", clear + "-7");
        driver.TypeInto("Vertical*TField", clear + "-7");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        replaced = Shape();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run({kSample});
    EXPECT_EQ(generated, "10 20 30 40 | 10 20 30 | 2,2 2,3");
    EXPECT_EQ(title, "Horizontal Distance:");
    // The span's lines go and none come back, not even left of the span where steps of -7 lead.
    EXPECT_EQ(replaced, "10 40 | 10 30 |");
}

// The wand on a gridded outline asks whether to keep the grid; kept, with a Ctrl-C typed as the
// question closes, the run stops: the grid keeps all blocks active and is not selected again.
TEST_F(AutomaticGridDocument, ACtrlCWhileKeepingTheGridLeavesItActiveAndUnselected)
{
    struct State {
        std::string shape;
        bool selected = true;
    } generated, stopped;
    RES_Obj documentWindow = nullptr;
    auto take = [&](State* state) {
        state->shape = Shape();
        state->selected = Grid() != nullptr && Grid()->IsSelected();
    };
    Then([&] {
        Use("MagicWandTool");
        Click(15, 15);
    });
    Then([&] {
        take(&generated);
        // A grid as a document holds it unselected (a click beside a grid keeps its selection).
        Grid()->ClearFlags(AGraphicItem::kSelected);
        documentWindow = Front()->WindowAt(0)->GetToolkitWindow();
        Use("MagicWandTool");
        driver.AdvanceClock(1000);
        Click(15, 15);
    });
    Then([&] {
        // Every reading of the clock a second on: the progress dialog takes input at its first step.
        driver.SetClockStep(1000);
        driver.PressButton("Yes*TButton");
        // Typed into the document window, which passes it on as the break while the progress is up.
        driver.Key(EVENT_KEY_CHAR, 'c', EVENT_MOD_CTRL, documentWindow);
    });
    Then([&] {
        take(&stopped);
        driver.SetClockStep(0);
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run({kSample});
    EXPECT_EQ(generated.shape, "10 20 30 40 | 10 20 30 | 2,2 2,3");
    EXPECT_TRUE(generated.selected);
    EXPECT_EQ(stopped.shape, "10 20 30 40 | 10 20 30 |") << "all blocks active";
    EXPECT_FALSE(stopped.selected);
}

TEST_F(AutomaticGridDocument, AWindowClosedWhileADragWaitsForItsReleaseEndsTheRunCleanly)
{
    // The close comes while the tracker waits for its release, then nothing more: the
    // tracker goes with the document, before the document's layers do.
    Then([&] {
        ASSERT_NE(Layer(), nullptr);
        Use("GridCreateTool");
        BeginDrag(APoint(10, 10), APoint(40, 30));
    });
    Then([&] {
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run({kSample});
    EXPECT_EQ(application->GetActiveWindow(), nullptr) << "the document closed";
}

} // namespace
