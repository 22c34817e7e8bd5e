// The automatic grid of a domain outline: its lines from the densities of the
// domain and density layers, the questions it asks, keeping a grid, and the
// blocks it deactivates, checked against the family's own point search.
#include "ToolWorld.h"

#include <cmath>
#include <random>

#include "AAGGCommand.h"
#include "ADomainRowLocator.h"
#include "AExpression.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ALayerInfo.h"
#include "AMessagePool.h"
#include "ARealType.h"
#include "AScaleManager.h"
#include "BreakState.h"
#include "ERR.h"

namespace {

// Draws contours with a density on a domain and a density layer, both linked to one grid layer,
// runs the grid command on an outline and reads the resulting grid back. SetUp makes the two
// density parameters first, because Polygon and Box write each contour's density through the keys
// it stores. A test queues its dialog and alert answers, calls Run, then compares the outcome
// text, the line positions in world coordinates and the set of inactive blocks. The last test
// leaves the command out and compares the row locator with the family's own search, point by
// point.
class AutomaticGrid : public ToolWorld {
protected:
    void SetUp() override
    {
        ToolWorld::SetUp();
        domainKey = AddDensityParameter(Domain(), "Density");
        densityKey = AddDensityParameter(DensityLayer(), "Value");
        GridLayer()->GetLayerInfo()->SetDomainLink(Domain());
        GridLayer()->GetLayerInfo()->SetContourLink(DensityLayer());
    }
    FamilyLayer* DensityLayer() { return dynamic_cast<FamilyLayer*>(Layer("Density")); }
    AGridLayer* GridLayer() { return dynamic_cast<AGridLayer*>(Layer("Grid")); }
    AGraphicGrid* Grid() { return GridLayer()->GetGrid(); }
    // Gives the parameter the expression "1" and returns the layer's expression at index 0, so it
    // has to be the first contour parameter of the layer. That expression is the key under which a
    // contour's own density is set.
    static AExpression* AddDensityParameter(FamilyLayer* layer, const char* name)
    {
        auto* expression = A_NEW AExpression(layer);
        expression->SetText(String("1"));
        layer->AddParameter(AGraphicContourFamily::kContourParameter, String(name), String(""), ARealType::Instance(),
                            expression);
        return layer->GetParameterExpression(AGraphicContourFamily::kContourParameter, 0);
    }
    AGraphicContour* Polygon(FamilyLayer* layer, std::initializer_list<APoint> corners, double density)
    {
        APointList points;
        for (const APoint& p : corners)
            points.Append(p);
        // The first corner is repeated to close the ring, so a box is stored as five points.
        points.Append(*corners.begin());
        auto* contour = A_NEW AGraphicContour(points);
        layer->family.AddContour(contour);
        // The key depends on the layer: the domain layer takes domainKey, any other layer takes
        // densityKey.
        layer->family.SetOverrideValue(layer == Domain() ? domainKey : densityKey, contour, GeneralValue(density));
        return contour;
    }
    AGraphicContour* Box(FamilyLayer* layer, double x0, double y0, double x1, double y1, double density)
    {
        return Polygon(layer, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, density);
    }
    // Runs the command; the error it raised as "kind error message", or "ok".
    std::string Run(AGraphicContour* outline)
    {
        AAGGCommand command(0, GridLayer(), outline);
        std::string outcome = "ok";
        ERR_FRAME(frame, "AutomaticGridTest") {
            ERR_SetReportSilent(&frame);
            command.Do();
        }
        ERR_ON_FAILURE(frame) {
            // The three numbers are read before Clear() drops the pending error. A declined
            // question comes out as "0 -998 0".
            outcome = std::to_string(APendingError::Kind()) + " " + std::to_string(APendingError::ErrorNumber()) + " " +
                      std::to_string(APendingError::MessageNumber());
            APendingError::Clear();
            ERR_Recover(&frame);
        }
        return outcome;
    }
    // Presses the button of the message dialog the command opens.
    void Choose(const char* button)
    {
        // Call this before Run: the press happens only once the command is waiting in its dialog,
        // and by then Run has not returned yet.
        driver.WhenWaiting([this, button] { driver.PressButton(button); });
    }
    // World positions of the lines.
    std::vector<double> Columns()
    {
        std::vector<double> v;
        // Line positions are relative to the grid's rectangle, so its origin is added to get world
        // values.
        for (int32_t i = 0; i < Grid()->GetColumnLineCount(); ++i)
            v.push_back(Grid()->GetRect().GetX() + Grid()->GetColumnLinePos(i));
        return v;
    }
    std::vector<double> Rows()
    {
        std::vector<double> v;
        for (int32_t i = 0; i < Grid()->GetRowLineCount(); ++i)
            v.push_back(Grid()->GetRect().GetY() + Grid()->GetRowLinePos(i));
        return v;
    }
    static void ExpectNear(const std::vector<double>& got, const std::vector<double>& want)
    {
        // A size mismatch leaves this helper before the loop can index past the shorter list; the
        // calling test still goes on.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-9) << i;
    }
    // The inactive blocks as "row,column".
    std::set<std::string> Inactive()
    {
        std::set<std::string> out;
        // Rows and columns count from 1, and a block id takes the row first.
        for (int32_t c = 1; c <= Grid()->GetColumnCount(); ++c)
            for (int32_t r = 1; r <= Grid()->GetRowCount(); ++r)
                if (!Grid()->IsBlockActive(ABlockId(r, c)))
                    out.insert(std::to_string(r) + "," + std::to_string(c));
        return out;
    }
    static std::vector<double> Steps(double from, double to, double step)
    {
        std::vector<double> v;
        // The small slack keeps the end line when repeated adding overshoots slightly. Steps(0,
        // 100, 10) gives 11 values.
        for (double p = from; p <= to + 1e-9; p += step)
            v.push_back(p);
        return v;
    }

    AExpression* domainKey = nullptr;
    AExpression* densityKey = nullptr;
};

TEST_F(AutomaticGrid, LinesFollowTheOutlineDensityAxisByAxis)
{
    struct Case {
        double density;
        std::vector<double> columns, rows;
    };
    // At density 30 the width gives 100 / 30 = 3.33, so three steps of 33.3, and the height 50 /
    // 30 = 1.67, so two steps of 25. Each axis adjusts its step to end exactly on the outline.
    const Case cases[] = {
        {10, Steps(0, 100, 10), Steps(0, 50, 10)},
        {30, {0, 100.0 / 3, 200.0 / 3, 100}, {0, 25, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.density);
        AGraphicContour* outline = Box(Domain(), 0, 0, 100, 50, c.density);
        ASSERT_EQ(Run(outline), "ok");
        ASSERT_NE(Grid(), nullptr);
        ExpectNear(Columns(), c.columns);
        ExpectNear(Rows(), c.rows);
        EXPECT_TRUE(Inactive().empty());
        EXPECT_TRUE(Grid()->IsSelected());
        EXPECT_EQ(Grid()->GetNodeCentred(), GridLayer()->GetNewGridOption() == 0 ? 1 : 0);
        // The outline leaves the family before it is deleted, and the grid is dropped as well: an
        // outline left behind would count in the next case, and a grid left behind would bring up
        // the question about keeping it.
        Domain()->family.RemoveContour(outline);
        A_DELETE(outline);
        GridLayer()->SetGrid(nullptr);
    }
}

TEST_F(AutomaticGrid, ADensityContourAddsItsEdgesAndFinerStepsAndAZeroOneIsAskedAbout)
{
    AGraphicContour* outline = Box(Domain(), 0, 0, 100, 50, 10);
    Box(DensityLayer(), 20, 10, 40, 30, 5);
    ASSERT_EQ(Run(outline), "ok");
    // The contour's edges at 20 and 40 split the width into three stretches: 20 / 10 = 2 steps, 20
    // / 5 = 4 steps and 60 / 10 = 6 steps.
    ExpectNear(Columns(), {0, 10, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100});
    // A stretch of one density to under two gets two steps.
    ExpectNear(Rows(), {0, 5, 10, 15, 20, 25, 30, 40, 50});

    // A density of 0 is asked about; declined, nothing is built and the grid stays gone.
    Box(DensityLayer(), 60, 10, 70, 20, 0);
    const size_t alerts = driver.Alerts().size();
    // The first run left a grid, so the question about keeping it comes before the density alert.
    // "No" asks for a new grid, and the old one is already gone when the alert is cancelled, so
    // the confirmed run below needs no such answer.
    Choose("No*TButton");
    driver.AnswerAlert("Cancel");
    EXPECT_EQ(Run(outline), "0 -998 0");
    ASSERT_EQ(driver.Alerts().size(), alerts + 1);
    EXPECT_EQ(
        driver.Alerts().back().text,
        "A density of the domain or density layer is not greater than 0. Generate the grid without that density?");
    EXPECT_EQ(Grid(), nullptr);
    // Confirmed, the zero density adds nothing.
    driver.AnswerAlert("OK");
    EXPECT_EQ(Run(outline), "ok");
    ExpectNear(Columns(), {0, 10, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100});
}

TEST_F(AutomaticGrid, WithoutADensityLayerOnlyTheDomainLayerCounts)
{
    GridLayer()->GetLayerInfo()->SetContourLink(nullptr);
    AGraphicContour* outline = Box(Domain(), 0, 0, 100, 50, 10);
    Box(Domain(), 20, 10, 40, 30, 5);
    ASSERT_EQ(Run(outline), "ok");
    ExpectNear(Columns(), {0, 10, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100});
    // The island spans 20 to 40 by 10 to 30 with steps of 5, which makes 4 columns and 4 rows of
    // blocks outside the domain.
    EXPECT_EQ(Inactive().size(), 4u * 4u) << "the island's blocks";
}

TEST_F(AutomaticGrid, AZeroOutlineDensityFailsAndBuildsNothing)
{
    AGraphicContour* outline = Box(Domain(), 0, 0, 100, 50, 0);
    // This is a real error of kind 3 with message 4001, unlike the quiet "0 -998 0" of a declined
    // question.
    EXPECT_EQ(Run(outline), "3 0 4001");
    EXPECT_EQ(Grid(), nullptr);
    String text;
    ASSERT_TRUE(AMessagePool::Lookup(AAGGCommand::kZeroOutlineDensityMessage, &text));
    EXPECT_EQ(text, "The grid cannot be generated: the outline's density is not greater than 0.");
    EXPECT_TRUE(driver.OpenWindows().size() <= 1u) << "the progress dialog is closed";
}

TEST_F(AutomaticGrid, TheSizeQuestionRoundsToThousandsAndADeclineBuildsNothing)
{
    struct Case {
        double width, height; // density 1
        const char* asked;
    };
    // 41 x 61 = 2501, 3499 x 1, 70 x 50 = 3500, 50 x 50 = 2500.
    const Case cases[] = {{41, 61, "3000"}, {3499, 0.5, "3000"}, {70, 50, "4000"}, {50, 50, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        AGraphicContour* outline = Box(Domain(), 0, 0, c.width, c.height, 1);
        const size_t alerts = driver.Alerts().size();
        driver.AnswerAlert("Cancel");
        const std::string outcome = Run(outline);
        if (c.asked) {
            EXPECT_EQ(outcome, "0 -998 0");
            ASSERT_EQ(driver.Alerts().size(), alerts + 1);
            EXPECT_EQ(driver.Alerts().back().text, std::string("Auto Grid Generator is about to create a grid with "
                                                               "approxematly ") +
                                                       c.asked + " blocks.\nAre you sure you want to continue?");
            EXPECT_EQ(Grid(), nullptr);
        } else {
            EXPECT_EQ(outcome, "ok");
            EXPECT_EQ(driver.Alerts().size(), alerts);
            EXPECT_EQ(Grid()->GetColumnCount() * Grid()->GetRowCount(), 2500);
            driver.AnswerAlert("OK");
            GridLayer()->SetGrid(nullptr);
        }
        Domain()->family.RemoveContour(outline);
        A_DELETE(outline);
    }
}

TEST_F(AutomaticGrid, AFineDensityOverAWideBoxIsRefusedBeforeAnyLineIsMade)
{
    // 10 km at 0.01 would be 10^6 lines a direction.
    AGraphicContour* outline = Box(Domain(), 0, 0, 10000, 10000, 0.01);
    const size_t alerts = driver.Alerts().size();
    // OK does not let the command go on: the alert only informs, and the run ends like a declined
    // one.
    driver.AnswerAlert("OK");
    EXPECT_EQ(Run(outline), "0 -998 0");
    ASSERT_EQ(driver.Alerts().size(), alerts + 1);
    EXPECT_EQ(driver.Alerts().back().text, "The grid would need more than 32767 lines in one direction.");
    EXPECT_EQ(Grid(), nullptr);
}

TEST_F(AutomaticGrid, DensityContoursBeyondTheOutlineAddNoLinesOutsideIt)
{
    AGraphicContour* outline = Box(Domain(), 0, 0, 100, 50, 10);
    // Far away and fine: counted over the whole reach it would be refused.
    Box(DensityLayer(), 1e6, 1e6, 2e6, 2e6, 0.001);
    // Only the part inside the outline counts: 90 to 100 and 40 to 50 are each split in two at
    // density 5, which adds 95 and 45.
    Box(DensityLayer(), 90, 40, 150, 80, 5);
    ASSERT_EQ(Run(outline), "ok");
    ExpectNear(Columns(), {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 100});
    ExpectNear(Rows(), {0, 10, 20, 30, 40, 45, 50});
}

TEST_F(AutomaticGrid, TheGridDoesNotDependOnTheZoom)
{
    // Neither the corners nor the density are round numbers, so positions that passed through
    // screen coordinates would shift with the zoom.
    AGraphicContour* outline = Box(Domain(), 10.3, 10.7, 93.1, 41.9, 7);
    std::vector<std::vector<double>> seen;
    for (double zoom : {1.0, 0.037}) {
        scale.SetZoom(zoom, nullptr, nullptr);
        ASSERT_EQ(Run(outline), "ok");
        EXPECT_EQ(Grid()->GetRect(), outline->BoundingRect());
        std::vector<double> lines = Columns();
        const std::vector<double> rows = Rows();
        lines.insert(lines.end(), rows.begin(), rows.end());
        seen.push_back(lines);
        GridLayer()->SetGrid(nullptr);
    }
    // Compared without a tolerance: both zooms must give the very same doubles.
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(AutomaticGrid, KeepingTheGridRecomputesOnlyWhichBlocksAreActive)
{
    // An L of three blocks of 10 inside a grid of 4 x 3 blocks, with a second outline over
    // block (1, 4) and an island over block (1, 1).
    AGraphicContour* outline = Polygon(Domain(), {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 20}, {0, 20}}, 10);
    Box(Domain(), 31, 1, 39, 9, 10);
    Box(Domain(), 1, 1, 9, 9, 10);
    auto* grid = A_NEW AGraphicGrid(GridLayer(), GridLayer()->WorldRectToScreen(ARect(0, 0, 40, 30)), 0, 10, 10);
    GridLayer()->SetGrid(grid);
    // The lines are set unevenly, with columns 10, 10, 5 and 15 wide, so a grid rebuilt from the
    // density could not pass for the kept one.
    grid->RestoreShape(
        GridLayer(), ARect(0, 0, 40, 30),
        [] {
            YBlock<double> v;
            for (double p : {0.0, 10.0, 20.0, 25.0, 40.0})
                v.InsertAt(p, -1);
            return v;
        }(),
        [] {
            YBlock<double> v;
            for (double p : {0.0, 10.0, 20.0, 30.0})
                v.InsertAt(p, -1);
            return v;
        }());
    // One block inside the L and one outside it are switched off by hand, to show whether a
    // recompute overrides them.
    grid->DeactivateBlock(ABlockId(1, 2));
    grid->DeactivateBlock(ABlockId(3, 3));

    Choose("Cancel*TButton");
    // Cancelling this dialog ends as "ok", not with the cancel error that a declined alert raises.
    EXPECT_EQ(Run(outline), "ok");
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Inactive(), (std::set<std::string>{"1,2", "3,3"})) << "nothing changes";

    Choose("Yes*TButton");
    EXPECT_EQ(Run(outline), "ok");
    ASSERT_EQ(Grid(), grid);
    ExpectNear(Columns(), {0, 10, 20, 25, 40});
    // Block (1, 4) lies in the second outline, (1, 1) in the island; (2, 1) is the L's upper arm.
    EXPECT_EQ(Inactive(), (std::set<std::string>{"1,1", "2,2", "2,3", "2,4", "3,1", "3,2", "3,3", "3,4"}));

    // A new grid over the L's box: the boxes of the other contours are bounds too.
    Choose("No*TButton");
    EXPECT_EQ(Run(outline), "ok");
    ASSERT_NE(Grid(), nullptr);
    // The stretches 0 to 1 and 1 to 9 are shorter than the density and stay whole. 9 to 30 is 21 /
    // 10 = 2.1, so two steps of 10.5, and in the rows 9 to 20 gives two steps of 5.5.
    ExpectNear(Columns(), {0, 1, 9, 19.5, 30});
    ExpectNear(Rows(), {0, 1, 9, 14.5, 20});
}

TEST_F(AutomaticGrid, ABreakOrADeclineLeavesNoGridBehind)
{
    AGraphicContour* outline = Box(Domain(), 0, 0, 1000, 1000, 10);
    // 100 x 100 = 10000 blocks bring up the size question, which has to be confirmed before the
    // break can matter.
    driver.AnswerAlert("OK");
    // A break requested while the lines are made: the grid is not handed over.
    const bool was = SetBreakEnabled(true);
    PostBreakRequest();
    // A break also ends as "ok", so only the absent grid tells it from a finished run.
    EXPECT_EQ(Run(outline), "ok");
    SetBreakEnabled(was);
    EXPECT_EQ(Grid(), nullptr);
    driver.AnswerAlert("Cancel");
    EXPECT_EQ(Run(outline), "0 -998 0");
    EXPECT_EQ(Grid(), nullptr);
}

TEST_F(AutomaticGrid, TheRowLocatorAnswersAsTheFamilyAtEveryPoint)
{
    // Outlines with islands, a one-point contour, an open line, and points on edges,
    // vertices and a hair beside them.
    AGraphicContour* outline = Polygon(Domain(), {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 20}, {0, 20}}, 1);
    Polygon(Domain(), {{2, 2}, {8, 3}, {5, 8}}, 1);
    Box(Domain(), 20, 2, 28, 8, 1);
    Box(Domain(), 22, 4, 26, 6, 1);
    Box(Domain(), 40, 0, 50, 20, 1);
    auto* well = A_NEW AGraphicContour(APoint(15, 5));
    Domain()->family.AddContour(well);
    AddContour({{35, 0}, {35, 20}});
    (void)outline;
    AContourFamily& family = Domain()->family;
    std::vector<double> ys, xs;
    for (double v = -1; v <= 51; v += 0.5)
        for (double d : {0.0, 1e-7, -1e-7, 2e-6})
            (ys.size() < 500 ? ys : xs).push_back(v + d);
    // The fixed seed repeats the same points in each run, so a difference can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> any(-1, 51);
    for (int i = 0; i < 200; ++i)
        ys.push_back(any(random));
    // Ascending order lets the loop below move the locator forward from row to row; going back is
    // tried separately at the end.
    std::sort(ys.begin(), ys.end());
    xs = ys;
    ADomainRowLocator locator(family);
    int64_t differ = 0, enclosed = 0;
    std::vector<AContour*> along;
    for (double y : ys) {
        // The row has to be set before either query, as both answer for the current row.
        locator.SetRow(y);
        locator.ContoursAlong(xs, along);
        for (size_t i = 0; i < xs.size(); ++i) {
            AContour* want = family.FindContourNear(APoint(xs[i], y), 0);
            // Differences are counted, not expected one by one, so a broken locator gives one
            // failure instead of thousands.
            differ += locator.ContourAt(xs[i]) != want;
            differ += along[i] != want;
            enclosed += want != nullptr;
        }
    }
    EXPECT_EQ(differ, 0);
    // Guards against an empty success in which both searches find nothing anywhere.
    EXPECT_GT(enclosed, 10000);
    // Rows asked out of order start again.
    locator.SetRow(5);
    EXPECT_EQ(locator.ContourAt(15), well);
    locator.SetRow(1);
    EXPECT_EQ(locator.ContourAt(15), outline);
}

} // namespace
