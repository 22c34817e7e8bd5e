// Rulers: the choice of the division for a scale, the ticks and labels they
// draw, and an end to the drawing for scales that allow no division.
#include "ARuler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ARulerScale.h"
#include "AScroller.h"
#include "AStartupRegistrar.h"
#include "AWindow.h"
#include "DrawCall.h"
#include "ICON.h"

#include "ViewFixture.h"

namespace {

// World = offset + screen / pixels per unit on both axes.
class FakeScale : public ARulerScale {
public:
    explicit FakeScale(double pixels, double offset = 0) : pixels(pixels), offset(offset) {}
    double GetPixelsPerUnit() override { return pixels; }
    void ScreenRectToWorld(const AScreenRect& s, ARect* world) override
    {
        *world = ARect(APoint(offset + s.x / pixels, offset + s.y / pixels),
                       APoint(offset + (s.x + s.width) / pixels, offset + (s.y + s.height) / pixels));
    }
    void WorldToScreen(const APoint& w, AScreenPoint* s) override
    {
        auto screen = [&](double v) {
            double p = std::round((v - offset) * pixels);
            return static_cast<int32_t>(std::clamp(p, -1e9, 1e9));
        };
        *s = AScreenPoint{screen(w.x), screen(w.y)};
    }

    double pixels;
    double offset;
};

TEST(RulerDivision, IsOneTwoOrFiveTimesAPowerOfTenNearAHundredPixels)
{
    const struct {
        double pixels;
        double units;
        int32_t subdivisions;
    } cases[] = {
        {28.35, 5, 5},              // 283.5 pixels per ten units; half of it is nearest
        {10, 10, 5},                // exactly 100 pixels
        {1, 100, 5},    {3, 50, 5}, // 150 pixels for 50 units beats 60 for 20
        {0.5, 200, 2},              // 500 pixels per thousand; a fifth is 100
        {42, 2, 2},                 // 84 pixels for 2 units
        {1e6, 1e-4, 5},
    };
    for (const auto& c : cases) {
        int32_t subdivisions = 0;
        double units = ARuler::ChooseUnitsPerDivision(70, c.pixels, &subdivisions);
        EXPECT_NEAR(units, c.units, c.units * 1e-6) << c.pixels;
        EXPECT_EQ(subdivisions, c.subdivisions) << c.pixels;
    }
    for (double bad : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        int32_t subdivisions = 7;
        EXPECT_EQ(ARuler::ChooseUnitsPerDivision(70, bad, &subdivisions), -1) << bad;
    }
}

class RulerTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ARuler::LoadGlyphs();
        window = new AWindow(nullptr, nullptr, 0, "ViewMod", "wScroll");
        window->Open();
        window->Show();
        scroller = dynamic_cast<AScroller*>(window->FindWidget("A*Scroller"));
        ASSERT_NE(scroller, nullptr);
        driver.RunUntilIdle();
    }
    void TearDown() override
    {
        window->Close(false);
        ViewTest::TearDown();
    }
    struct Tick {
        int32_t x1, y1, x2, y2;
    };
    // The lines and glyphs drawn by one call of the ruler, in the scroll
    // area's coordinates.
    void DrawRuler(ARuler* ruler, AScreenRect16 part, AScreenPoint origin)
    {
        driver.ClearDrawing(window->GetToolkitWindow());
        ruler->Draw(part, origin);
        RES_Box box;
        RES_QueryBox(scroller->GetScrollArea(), &box);
        lines.clear();
        glyphs.clear();
        for (const DrawCall& call : driver.Drawing(window->GetToolkitWindow())) {
            if (call.call == "DRAW_Line" && call.points.size() == 2)
                lines.push_back(Tick{call.points[0].x - box.x, call.points[0].y - box.y, call.points[1].x - box.x,
                                     call.points[1].y - box.y});
            else if (call.call == "DRAW_Icon")
                glyphs.push_back(RES_Box{static_cast<int16_t>(call.box.x - box.x),
                                         static_cast<int16_t>(call.box.y - box.y), call.box.w, call.box.h});
        }
    }

    AWindow* window = nullptr;
    AScroller* scroller = nullptr;
    std::vector<Tick> lines;
    std::vector<RES_Box> glyphs;
};

TEST_F(RulerTest, AHorizontalRulerMarksEveryDivisionWithALabelAndItsSubdivisions)
{
    FakeScale scale(10);
    ARuler* ruler = scroller->GetRuler1();
    ruler->SetScaleManager(&scale);
    // The strip above the contents: 265 pixels, 26.5 units from 0.
    DrawRuler(ruler, AScreenRect16{20, 0, 265, 20}, AScreenPoint{0, 0});
    std::vector<int32_t> majors, minors;
    for (const Tick& t : lines) {
        EXPECT_EQ(t.x1, t.x2);
        EXPECT_EQ(t.y1, 20) << "from the strip's bottom edge";
        (t.y1 - t.y2 == 6 ? majors : minors).push_back(t.x1);
    }
    // Majors every 10 units (100 pixels) from one division before the start
    // to the first at or beyond the end; what lies outside the strip is cut.
    std::vector<int32_t> visibleMajors;
    for (int32_t x : majors)
        if (x >= 20 && x < 285)
            visibleMajors.push_back(x);
    EXPECT_EQ(visibleMajors, (std::vector<int32_t>{20, 120, 220}));
    int32_t visibleMinors =
        static_cast<int32_t>(std::count_if(minors.begin(), minors.end(), [](int32_t x) { return x >= 20 && x < 285; }));
    EXPECT_EQ(visibleMinors, 11) << "a minor tick every 2 units";
    // "10.00" is five glyphs of 8 x 8, 6 apart, from 2 pixels right of the tick at x = 120,
    // so that the tick runs through none of them.
    std::vector<int32_t> at120;
    for (const RES_Box& g : glyphs)
        if (g.x >= 120 - 15 && g.x < 120 + 32 && g.y == 20 - 11)
            at120.push_back(g.x);
    EXPECT_EQ(at120, (std::vector<int32_t>{122, 128, 134, 140, 146}));
    // Every label lies whole inside the strip: the one of 0 at its left edge shows, none
    // is cut at the right edge.
    for (const RES_Box& g : glyphs) {
        EXPECT_GE(g.x, 20);
        EXPECT_LE(g.x + 6, 285);
    }
    EXPECT_EQ(std::count_if(glyphs.begin(), glyphs.end(), [](const RES_Box& g) { return g.x == 22; }), 1)
        << "the label of 0";
}

TEST_F(RulerTest, LabelsCarryTwoDecimalsAndTheSignAndAVerticalRulerDrawsThemUpwards)
{
    FakeScale scale(1);
    ARuler* ruler = scroller->GetRuler2();
    ruler->SetScaleManager(&scale);
    // Origin -150: the visible world starts at -150; the division is 100.
    DrawRuler(ruler, AScreenRect16{0, 20, 20, 165}, AScreenPoint{0, -150});
    bool sawMajor = false;
    for (const Tick& t : lines) {
        EXPECT_EQ(t.y1, t.y2);
        EXPECT_EQ(t.x1, 20);
        if (t.x1 - t.x2 == 6 && t.y1 == 20 + (-100) + 150) {
            sawMajor = true;
        }
    }
    EXPECT_TRUE(sawMajor) << "a major tick at -100";
    // "-100.00": seven glyphs, the first (the minus) lowest, just above the tick, moving up by 6.
    const int32_t y = 20 - 100 + 150;
    std::vector<int32_t> tops;
    for (const RES_Box& g : glyphs)
        if (g.x == 20 - 11 && g.y <= y - 8 && g.y >= y - 8 - 6 * 6)
            tops.push_back(g.y);
    EXPECT_EQ(tops, (std::vector<int32_t>{y - 8, y - 14, y - 20, y - 26, y - 32, y - 38, y - 44}));
    for (const RES_Box& g : glyphs)
        EXPECT_GE(g.y + 2, 20) << "no label is cut at the strip's top";
    // The glyphs are pictures of their characters, 8 by 8.
    for (const char* name : {"Number7", "RotNumberMinus", "NumberDot"}) {
        RES_Obj glyph = RES_LoadInit("Zoom", name);
        EXPECT_NE(ICON_GetImage(glyph), nullptr) << name;
        int16_t w = 0, h = 0;
        ICON_QuerySize(glyph, &w, &h);
        EXPECT_EQ(w, 8);
        EXPECT_EQ(h, 8);
    }
}

TEST_F(RulerTest, AScaleWithoutADivisionOrAStepThatDoesNotMoveEndsTheDrawing)
{
    ARuler* ruler = scroller->GetRuler1();
    for (double bad : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
        FakeScale scale(bad);
        ruler->SetScaleManager(&scale);
        testing::internal::CaptureStdout();
        DrawRuler(ruler, AScreenRect16{20, 0, 265, 20}, AScreenPoint{0, 0});
        EXPECT_EQ(testing::internal::GetCapturedStdout(), " Unable to set u_per_d! Aborting!\n");
        EXPECT_TRUE(lines.empty());
    }
    // Far from the origin a division of 10 no longer moves the position.
    FakeScale far(10, 1e18);
    ruler->SetScaleManager(&far);
    DrawRuler(ruler, AScreenRect16{20, 0, 265, 20}, AScreenPoint{0, 0});
    EXPECT_LT(lines.size(), 20u);
    // Without a scale manager nothing is drawn.
    ruler->SetScaleManager(nullptr);
    DrawRuler(ruler, AScreenRect16{20, 0, 265, 20}, AScreenPoint{0, 0});
    EXPECT_TRUE(lines.empty());
}

TEST_F(RulerTest, TheScrollersUpdateDrawsBothRulersInTheirStripsAndTheChildInTheContents)
{
    FakeScale scale(10);
    scroller->GetRuler1()->SetScaleManager(&scale);
    scroller->GetRuler2()->SetScaleManager(&scale);
    auto* drawing = new DrawingNode(AScreenPoint{500, 500});
    drawing->Attach(nullptr, scroller, AScreenPoint{});
    scroller->FitScrollArea(nullptr);
    driver.ClearDrawing(window->GetToolkitWindow());
    scroller->InvalidateAll();
    driver.RunUntilIdle();
    RES_Box area;
    RES_QueryBox(scroller->GetScrollArea(), &area);
    int32_t horizontal = 0, vertical = 0;
    for (const DrawCall& call : driver.Drawing(window->GetToolkitWindow())) {
        if (call.call != "DRAW_Line" || call.points.size() != 2)
            continue;
        if (call.points[0].y == area.y + 20 && call.points[0].x == call.points[1].x)
            ++horizontal;
        if (call.points[0].x == area.x + 20 && call.points[0].y == call.points[1].y)
            ++vertical;
    }
    EXPECT_GT(horizontal, 0);
    EXPECT_GT(vertical, 0);
    EXPECT_GT(drawing->draws, 0);
}

} // namespace
