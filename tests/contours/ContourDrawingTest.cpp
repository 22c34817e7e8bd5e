// What drawn contours put on the screen: squares, polygons and markers with
// their pens, patterns and colour pairs, labels and icons, and the bounds
// around them.
#include <gtest/gtest.h>

#include "AContourDecorations.h"
#include "APatternHandle.h"
#include "APenHandle.h"
#include "COLOR.h"
#include "ABooleanType.h"
#include "AIntegerType.h"
#include "ALayerInfo.h"
#include "ARealType.h"
#include "ContourViewFixture.h"

namespace {

// Toolkit colours become the plain component form that recorded calls carry, so expected and drawn
// colours compare directly. Transparency is tested first and returns early: such a colour is told
// by its flag, and its components keep their defaults.
DrawColor Resolved(RES_Obj color)
{
    DrawColor resolved;
    if (COLOR_IsTransparent(color)) {
        resolved.transparent = true;
        return resolved;
    }
    COLOR_Rgb rgb;
    COLOR_QueryRgb(color, &rgb);
    resolved.red = rgb.red;
    resolved.green = rgb.green;
    resolved.blue = rgb.blue;
    return resolved;
}

// Picks the calls recorded under one name and keeps their order, so index 0 is the first one
// drawn. The result is a copy and stays usable after the next ClearDrawing.
std::vector<DrawCall> Named(const std::vector<DrawCall>& calls, const char* name)
{
    std::vector<DrawCall> found;
    for (const DrawCall& call : calls)
        if (call.call == name)
            found.push_back(call);
    return found;
}

// Gives each test a layer with label values switched off and the colours the checks compare
// against. Tests that loop over cases call TearDown and SetUp themselves, so both must work
// repeatedly within one test.
class ContourDrawingTest : public ContourViewTest {
protected:
    void SetUp() override
    {
        ContourViewTest::SetUp();
        // No label unless a test asks for one.
        layer->SetViewFlag(AContourLayer::kContourValuesShown, false);
        // The colours are read after the base set-up because the value colour comes from the
        // layer. They are read again on each SetUp, so a case that rebuilds the fixture never
        // compares against colours of the layer before it.
        fore = Resolved(StandardForeColor().GetColor());
        back = Resolved(StandardBackColor().GetColor());
        value = Resolved(layer->valueColor.GetColor());
        transparent = Resolved(COLOR_Transparent());
    }
    // Makes the value colour take the place of the standard foreground: the layer gets an
    // expression to colour by, here the constant 5, and both switches. It needs the layer SetUp
    // has made, so in a loop it must follow SetUp.
    void WithValueColor()
    {
        layer->colorExpression = AddHead("5");
        layer->colorsShown = true;
        layer->withValueColor = true;
    }
    // Draws one contour alone. The record is cleared first, so what comes back holds no calls from
    // setting up or from an earlier drawing, and the counts taken through Named belong to this
    // contour.
    std::vector<DrawCall> DrawnBy(AGraphicContour* contour, bool plain)
    {
        ClearDrawing();
        contour->DrawContour(layer, plain);
        return Drawing();
    }

    DrawColor fore, back, value, transparent;
};

enum Shape { kOnePoint, kOpen, kClosed };
// Each name gives foreground then background: F for fore, B for back, V for value, T for
// transparent. The values index the pairs table in the test below, so both must keep the same
// order; kVT is 5 and finds {value, transparent} there.
enum Pair { kFB, kBF, kVB, kBV, kFV, kVT, kFT };

// One drawing situation and its expected pair. The pair applies to the main shape, which is the
// rectangle of a single point or the polygon of a longer contour; vertex markers have their own
// fixed colours.
struct DrawCase {
    Shape shape;
    bool selected;
    bool plain;
    bool valueColor;
    bool filled;
    Pair colors;
};

} // namespace

TEST_F(ContourDrawingTest, ShapesGetTheirPensPatternsAndColourPairs)
{
    // Selecting a point swaps its two colours, and a plain drawing undoes that swap only when the
    // value colour is on: kBV turns into kVB, while kBF stays kBF. A polygon keeps a transparent
    // background unless it is closed, filled and value coloured at once. Then the value colour
    // moves to the background and the outline returns to fore, which is kFV. The open row with
    // filling on shows that filling does nothing there.
    const DrawCase cases[] = {
        {kOnePoint, false, false, false, false, kFB}, {kOnePoint, true, false, false, false, kBF},
        {kOnePoint, true, true, false, false, kBF},   {kOnePoint, false, false, true, false, kVB},
        {kOnePoint, true, false, true, false, kBV},   {kOnePoint, true, true, true, false, kVB},
        {kOpen, false, false, false, false, kFT},     {kOpen, true, false, true, true, kVT},
        {kClosed, false, false, false, true, kFT},    {kClosed, false, false, true, false, kVT},
        {kClosed, true, true, true, true, kFV},       {kClosed, true, false, false, false, kFT},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape << c.selected << c.plain << c.valueColor << c.filled);
        // gtest has already run SetUp once, so the fixture is taken down before it is built anew.
        // Without this, contours, flags and colour settings of the previous case would leak into
        // the next.
        TearDown();
        SetUp();
        if (c.valueColor)
            WithValueColor();
        layer->SetViewFlag(AContourLayer::kContoursFilled, c.filled);
        const APointList points = c.shape == kOnePoint ? Points({{100, 100}})
                                  : c.shape == kOpen   ? Points({{100, 100}, {150, 100}, {150, 140}})
                                                       : Square(100, 100, 40);
        AGraphicContour* contour = Add(points);
        contour->ChangeFlags(AGraphicItem::kSelected, c.selected);
        const std::vector<DrawCall> calls = DrawnBy(contour, c.plain);
        const DrawColor pairs[][2] = {{fore, back},  {back, fore},         {value, back},      {back, value},
                                      {fore, value}, {value, transparent}, {fore, transparent}};
        const DrawColor* expected = pairs[c.colors];
        const std::vector<DrawCall> rects = Named(calls, "DRAW_Rect");
        if (c.shape == kOnePoint) {
            // A fatal check, because the lines below read element 0. It also shows that a selected
            // point gets no extra marker on top of its own square.
            ASSERT_EQ(rects.size(), 1u);
            const AScreenPoint at = Screen(100, 100);
            // The square is centred on the vertex: 3 pixels before it, the vertex's own pixel and
            // 3 after it make 7.
            EXPECT_EQ(rects[0].box.x, at.x - 3);
            EXPECT_EQ(rects[0].box.y, at.y - 3);
            EXPECT_EQ(rects[0].box.w, 7);
            EXPECT_EQ(rects[0].box.h, 7);
            EXPECT_EQ(rects[0].penWidth, 0);
            EXPECT_TRUE(rects[0].patternEmpty);
            EXPECT_EQ(rects[0].fore, expected[0]);
            EXPECT_EQ(rects[0].back, expected[1]);
            EXPECT_TRUE(Named(calls, "DRAW_Polygon").empty());
            continue;
        }
        const std::vector<DrawCall> polygons = Named(calls, "DRAW_Polygon");
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0].points.size(), size_t(points.Count()));
        // The mode follows the shape alone, not the fill flag. A closed contour that is not filled
        // also uses the filling mode, and its transparent background keeps the inside clear.
        EXPECT_EQ(polygons[0].mode, c.shape == kClosed ? DRAW_POLY_FILL_FRAME : DRAW_POLY_OPEN);
        EXPECT_EQ(polygons[0].penWidth, 1);
        EXPECT_TRUE(polygons[0].patternEmpty);
        EXPECT_EQ(polygons[0].fore, expected[0]);
        EXPECT_EQ(polygons[0].back, expected[1]);
        // Markers on every vertex of a selected contour that is not drawn plain.
        const size_t markers = c.selected && !c.plain ? size_t(points.Count()) : 0;
        // For example, the selected open contour has three vertices and gives three markers, while
        // the closed one selected but drawn plain gives none.
        ASSERT_EQ(rects.size(), markers);
        for (const DrawCall& marker : rects) {
            // Markers take the standard colours swapped even when the contour itself is drawn in
            // the value colour, so the value pair must not reach them.
            EXPECT_EQ(marker.fore, back);
            EXPECT_EQ(marker.back, fore);
            EXPECT_EQ(marker.penWidth, 0);
            EXPECT_EQ(marker.box.w, 7);
        }
    }
}

TEST_F(ContourDrawingTest, IslandsOfADomainFamilyAreFilledWithTheIslandPattern)
{
    TearDown();
    SetUp();
    layer->domain = true;
    AGraphicContour* outline = Add(Square(50, 50, 100));
    AGraphicContour* island = Add(Square(70, 70, 20));
    // The square from 70 to 90 lies inside the one from 50 to 150, so adding it second makes it a
    // child of the first. The island pattern and the shared highlight below both rest on this
    // parent link.
    ASSERT_EQ(island->GetParent(), outline);
    const std::vector<DrawCall> outlineCalls = Named(DrawnBy(outline, false), "DRAW_Polygon");
    const std::vector<DrawCall> islandCalls = Named(DrawnBy(island, false), "DRAW_Polygon");
    ASSERT_EQ(outlineCalls.size(), 1u);
    ASSERT_EQ(islandCalls.size(), 1u);
    EXPECT_TRUE(outlineCalls[0].patternEmpty);
    EXPECT_FALSE(islandCalls[0].patternEmpty);
    EXPECT_EQ(islandCalls[0].pattern, 0x8822882288228822ull);
    // Highlighted with its outline, though not selected itself.
    outline->Select(layer);
    EXPECT_TRUE(island->IsHighlighted());
    EXPECT_FALSE(island->IsSelected());
}

TEST_F(ContourDrawingTest, LabelTextsFollowTheNameAndValueFlags)
{
    struct Case {
        bool withParameter;
        bool names;
        bool values;
        const char* name;
        const char* units;
        const char* label;
        bool shown;
    };
    // Units follow the value in brackets after a space, and empty units drop the brackets too. An
    // empty name leaves no blank first line. Without a parameter the value flag adds nothing, and
    // when neither part remains the label is empty and not shown.
    const Case cases[] = {
        {true, true, false, "Well 1", "m", "Well 1", true},
        {true, false, true, "Well 1", "m", "5 [m]", true},
        {true, true, true, "Well 1", "m", "Well 1\n5 [m]", true},
        {true, true, true, "", "m", "5 [m]", true},
        {true, true, true, "Well 1", "", "Well 1\n5", true},
        {false, true, true, "Well 1", "m", "Well 1", true},
        {true, true, false, "", "m", "", false},
        {true, false, false, "Well 1", "m", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        if (c.withParameter) {
            AddHead("5");
            layer->SetDescription(String(c.units));
        } else {
            // A fresh layer already has a parameter at index 0, so it has to be deleted to get a
            // layer without a value to show.
            layer->GetLayerInfo()->DeleteParameter(0);
        }
        layer->SetViewFlag(AContourLayer::kContourNamesShown, c.names);
        layer->SetViewFlag(AContourLayer::kContourValuesShown, c.values);
        AGraphicContour* contour = Add(Points({{100, 100}}), c.name);
        EXPECT_EQ(contour->GetLabel(layer), String(c.label));
        EXPECT_EQ(contour->ShowsLabel(layer), c.shown);
    }
}

// A computed value is written as the parameter's type writes it.
TEST_F(ContourDrawingTest, ComputedLabelValuesTakeTheParametersType)
{
    struct Case {
        AValueType* type;
        const char* text;
        const char* label;
    };
    const Case cases[] = {
        {AIntegerType::Instance(), "3 + 4", "7"},
        {ABooleanType::Instance(), "1", "True"},
        {ARealType::Instance(), "2.5", "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TearDown();
        SetUp();
        AddHead(c.text);
        // The type is changed after AddHead has set the expression, and the family keys are
        // synchronised before the contour is added. The label then shows the computed number in
        // the new type's form: 1 comes out as True for the Boolean type.
        layer->GetLayerInfo()->SetParameterType(ALayerInfo::kAllKinds, c.type, 0);
        layer->SyncFamilyKeys(nullptr);
        layer->SetViewFlag(AContourLayer::kContourValuesShown, true);
        AGraphicContour* contour = Add(Points({{100, 100}}));
        // The types' own formats pad on the left.
        std::string label = contour->GetLabel(layer).CStr();
        // Leading blanks are cut so that the check does not depend on the padding width. If the
        // label were nothing but blanks, the search would give npos, the whole text would be
        // erased and the comparison would fail.
        label.erase(0, label.find_first_not_of(' '));
        EXPECT_EQ(label, c.label);
    }
}

TEST_F(ContourDrawingTest, TheLabelIsFramedAndWrittenOnePixelInside)
{
    AddHead("5");
    layer->SetDescription(String("m"));
    layer->SetViewFlag(AContourLayer::kContourValuesShown, true);
    AGraphicContour* contour = Add(Points({{100, 100}, {160, 100}}), "River");
    const AScreenRect label = contour->LabelRect(layer);
    const std::vector<DrawCall> calls = DrawnBy(contour, false);
    const std::vector<DrawCall> texts = Named(calls, "DRAW_MultiLineText");
    const std::vector<DrawCall> rects = Named(calls, "DRAW_Rect");
    // One call per line.
    ASSERT_EQ(texts.size(), 2u);
    // The line has two vertices but is not selected, so no markers are drawn and the one rectangle
    // is the label's frame.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(texts[0].text, "River");
    EXPECT_EQ(texts[1].text, "5 [m]");
    // Framed counting both corners' pixels: the frame's right column stands past the text's
    // extent, which starts one pixel inside the label.
    EXPECT_EQ(rects[0].box.x, label.x);
    EXPECT_EQ(rects[0].box.w, label.width + 1);
    EXPECT_EQ(rects[0].box.h, label.height + 1);
    EXPECT_GE(texts[0].points[0].x, label.x + 1);
    EXPECT_GE(texts[0].points[0].y, label.y + 1);
    EXPECT_EQ(texts[0].fontName, "Sans");
    EXPECT_EQ(texts[0].fontSize, 8);
    // The label's arithmetic on the measured text, without an icon.
    const AScreenPoint a = Screen(100, 100), b = Screen(160, 100);
    // The measured text is the label less one pixel on each side, hence width and height minus 2.
    // Feeding that back with the line's two end points must give the same rectangle.
    EXPECT_EQ(label, AContourDecorations::LabelRect(a, b, false, label.width - 2, label.height - 2, false));
    // The bounds hold the hit bounds grown by 4 and the widened label.
    AScreenRect bounds;
    contour->GetBounds(layer, &bounds);
    EXPECT_LE(bounds.x, label.x);
    EXPECT_GE(bounds.x + bounds.width, label.x + label.width + 1);
    EXPECT_GE(bounds.y + bounds.height, label.y + label.height + 1);
}

TEST_F(ContourDrawingTest, IconsAreDrawnIntoTheirRectangleWhenShown)
{
    AGraphicContour* contour = Add(Points({{100, 100}}));
    Family().SetContourIcon(contour, 3);
    ASSERT_TRUE(contour->HasIcon(layer));
    const AScreenRect icon = contour->IconRect(layer);
    // With the vertex as origin, the icon's rectangle starts 10 to the left and 20 above and is 22
    // by 14. Its bottom therefore lies 6 above the vertex, clear of the point's square, which
    // reaches up by 3.
    const AScreenPoint at = Screen(100, 100);
    // The image is 16 by 12: W = 18, H = 12, and no label.
    EXPECT_EQ(icon, (AScreenRect{at.x - 9 - 1, at.y - 12 - 8, 18 + 4, 12 + 2}));
    std::vector<DrawCall> icons = Named(DrawnBy(contour, false), "DRAW_Icon");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].box.x, icon.x);
    EXPECT_EQ(icons[0].box.w, icon.width);
    AScreenRect bounds;
    contour->GetBounds(layer, &bounds);
    EXPECT_LE(bounds.y, icon.y - 2);

    // The contour keeps its icon number; the layer's flag alone hides the icon. HasIcon has to
    // consider both, and so takes the layer.
    layer->SetViewFlag(AContourLayer::kContourIconsShown, false);
    EXPECT_FALSE(contour->HasIcon(layer));
    EXPECT_TRUE(Named(DrawnBy(contour, false), "DRAW_Icon").empty());
}

TEST_F(ContourDrawingTest, HitBoundsHoldTheVerticesAndBoundsGrowByFour)
{
    AGraphicContour* line = Add(Points({{100, 100}, {160, 100}}));
    const AScreenPoint a = Screen(100, 100), b = Screen(160, 100);
    AScreenRect hit;
    line->GetHitBounds(layer, &hit);
    // A horizontal line is one pixel high.
    EXPECT_EQ(hit, (AScreenRect{std::min(a.x, b.x), a.y, std::abs(b.x - a.x), 1}));
    AScreenRect bounds;
    line->GetBounds(layer, &bounds);
    // The growth is 4 on each side plus 1 for the last pixel, so the height of 1 becomes 10.
    EXPECT_EQ(bounds, (AScreenRect{hit.x - 4, hit.y - 4, hit.width + 9, hit.height + 9}));
    EXPECT_TRUE(line->IsInsideRect(layer, hit));
    // A rectangle equal to the hit bounds still counts as holding the line. Moved right by one
    // pixel, it leaves the leftmost vertex outside and the answer turns false.
    EXPECT_FALSE(line->IsInsideRect(layer, AScreenRect{hit.x + 1, hit.y, hit.width, hit.height}));
}

TEST_F(ContourDrawingTest, TheFamilyDrawsEveryContourAndItsOverview)
{
    Add(Square(10, 10, 20));
    Add(Points({{100, 100}, {160, 100}}));
    Add(Points({{200, 200}}));
    ClearDrawing();
    layer->DrawContents(AScreenRect{0, 0, 400, 300});
    // The square and the line are polygons and the single point is a rectangle. Nothing is
    // selected, so no markers add to the count.
    EXPECT_EQ(Named(Drawing(), "DRAW_Polygon").size(), 2u);
    EXPECT_EQ(Named(Drawing(), "DRAW_Rect").size(), 1u);
    // The overview drawing goes to the scroller's overview, a well as a 2 x 2 square, every
    // point within the overview's box.
    ClearDrawing();
    Family().DrawOverview(layer);
    const RES_Obj sover = overview->GetToolkitSOver();
    RES_Box box;
    RES_QueryBox(sover, &box);
    const std::vector<DrawCall> polygons = Named(Drawing(), "DRAW_Polygon");
    const std::vector<DrawCall> wells = Named(Drawing(), "DRAW_Rect");
    ASSERT_EQ(polygons.size(), 2u);
    ASSERT_EQ(wells.size(), 1u);
    EXPECT_EQ(wells[0].box.w, 2);
    EXPECT_EQ(wells[0].box.h, 2);
    for (const DrawCall& call : {polygons[0], polygons[1], wells[0]}) {
        EXPECT_EQ(call.widget, sover) << call.call;
        EXPECT_EQ(call.fore, Resolved(AContourResources::GetColor(AContourResources::kOverviewColor)));
        EXPECT_TRUE(call.back.transparent);
        for (const DrawPoint& p : call.points) {
            // The box is half open: its first column and row belong to it, while x + w and y + h
            // are already outside.
            EXPECT_GE(p.x, box.x);
            EXPECT_LT(p.x, box.x + box.w);
            EXPECT_GE(p.y, box.y);
            EXPECT_LT(p.y, box.y + box.h);
        }
    }
}

TEST_F(ContourDrawingTest, TheOverviewShowsTheActiveLayersContoursWhenItIsDrawn)
{
    Add(Square(10, 10, 200));
    Add(Points({{300, 250}}));
    // An update of the window, as when it is uncovered: the overview frames the visible part
    // and the active layer draws its outline there.
    ClearDrawing();
    driver.Expose(window->GetToolkitWindow());
    driver.RunUntilIdle();
    const RES_Obj sover = overview->GetToolkitSOver();
    // Window and overview drawings land in the same record, so calls are counted by the widget
    // they went to. The record is fetched on each call, which lets the same lambda serve again
    // after the second exposure.
    auto onOverview = [&](const char* name) {
        int32_t count = 0;
        for (const DrawCall& call : Named(Drawing(), name))
            count += call.widget == sover ? 1 : 0;
        return count;
    };
    EXPECT_EQ(onOverview("DRAW_Polygon"), 1) << "the square";
    EXPECT_EQ(onOverview("DRAW_Rect"), 2) << "the visible part's frame and the well";
    layer->SetActive(0);
    ClearDrawing();
    driver.Expose(window->GetToolkitWindow());
    driver.RunUntilIdle();
    EXPECT_EQ(onOverview("DRAW_Polygon"), 0) << "an inactive layer";
    // The rectangle that remains is the frame of the visible part, which does not depend on the
    // active layer; the well's rectangle has gone with the square's polygon.
    EXPECT_EQ(onOverview("DRAW_Rect"), 1);
}
