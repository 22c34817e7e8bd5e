// What the drawn mesh shows beside its triangles: fill styles by selection,
// opacity and colour class, labels, icons and node markers, printing, the
// break key during a redraw, cursors and the drawn-mesh hook.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../platform/WidgetFixture.h"
#include "AExpression.h"
#include "AIconHandle.h"
#include "AMeshResources.h"
#include "BreakState.h"
#include "DRAW.h"
#include "NotifyCodes.h"
#include "PRINT.h"
#include "DrawnMeshFixture.h"
#include "TestMeshView.h"

namespace {

// Colours and patterns told apart by their values in the recording.
const char* const kModules = R"(module Canvas
  window wCanvas
    box 0 0 400 300
    label "Canvas"
    object Wgt View*Wgt
      box 0 0 400 300
    end
  end
  icon Icon1 16 12 "bits:00f001f801f801f800f000f000f000f000f000f007fe0fff"
  color ClassColor 5000 5000 5000
end
module Element
  pattern NonSelectedPattern 0x0000000000000001
  pattern SelectedPattern 0x0000000000000002
  pattern OpaqueNonSelectedPattern 0x0000000000000003
  pattern OpaqueSelectedPattern 0x0000000000000004
  pattern OpaqueSelectedColoredPattern 0x0000000000000005
  color FGColor 1000 0 0
  color BGColor 0 1000 0
  color OpaqueFGColor 0 0 1000
  color OpaqueBGColor 1000 1000 0
  font NumberFont "Sans" 8
end
module Mesh
  cursor NormalCursor 0
  cursor AboveNodeCursor 3
  font NodeNumberFont "Sans" 8
end
)";

// Names for the colours in kModules, so that a failed comparison tells which resource was used.
// The value 0 is kept free for a colour that matches none of them.
enum Look : uint16_t { kFg = 1, kBg = 2, kOpaqueFg = 3, kOpaqueBg = 4, kClass = 5 };

Look LookOf(const DrawColor& c)
{
    // Red alone is not enough, as the opaque background has red and green both at 1000. The tests
    // rest on the values in kModules and have to change along with them.
    if (c.red == 1000 && c.green == 0)
        return kFg;
    if (c.green == 1000 && c.red == 0)
        return kBg;
    if (c.blue == 1000)
        return kOpaqueFg;
    if (c.red == 1000 && c.green == 1000)
        return kOpaqueBg;
    return c.red == 5000 ? kClass : Look(0);
}

class MeshDecorationTest : public WidgetFixture {
protected:
    // The order matters: the modules are loaded before the resources, the window and the handles
    // that look things up in them. The recording is cleared last, so that what opening the window
    // drew does not count in a test.
    void SetUp() override
    {
        Load(kModules);
        AMeshResources::Load();
        window = Open("Canvas", "wCanvas");
        view.widget = RES_FindChild(window, "View*Wgt");
        icon = AIconHandle(String("Canvas"), String("Icon1"));
        // Numbers 1 and 3 share one 16 by 12 icon; the tests give number 3 to nodes and elements.
        view.icons[1] = view.icons[3] = icon.GetIcon();
        view.classColor = AColorHandle(String("Canvas"), String("ClassColor"));
        driver->ClearDrawing(window);
    }
    void TearDown() override
    {
        // The handles go before the library that holds their objects.
        icon = AIconHandle();
        view.classColor = AColorHandle();
        WidgetFixture::TearDown();
    }
    // Picks the recorded calls of one drawing function and keeps their order, which several tests
    // rely on.
    std::vector<DrawCall> Calls(const char* name) const
    {
        std::vector<DrawCall> found;
        for (const DrawCall& call : driver->Drawing(window))
            if (call.call == name)
                found.push_back(call);
        return found;
    }
    // Creates the node and keeps its pointer for Triangle() to find by index. It does not add it
    // to the mesh: a node without an element needs AddNode().
    AGraphicNode* Node(double x, double y)
    {
        nodes.push_back(A_NEW AGraphicNode(APoint(x, y)));
        return nodes.back();
    }
    AGraphicElement* Triangle(int a, int b, int c)
    {
        AGraphicElement* e = A_NEW AGraphicElement(nodes[a], nodes[b], nodes[c]);
        view.GetMesh().AddElement(e);
        return e;
    }
    // Squares of 2 world units (20 pixels), each split into two triangles.
    void Strip(int squares)
    {
        // Even indices form the upper row and odd ones the lower row at y = -2, which is further
        // down on the screen. Square c therefore has the corners 2c, 2c + 1, 2c + 2 and 2c + 3.
        for (int c = 0; c <= squares; ++c)
            Node(2 * c, 0), Node(2 * c, -2);
        for (int c = 0; c < squares; ++c) {
            // Square c makes elements 2c and 2c + 1, which share the diagonal from node 2c + 1 to
            // node 2c + 2.
            Triangle(2 * c, 2 * c + 2, 2 * c + 1);
            Triangle(2 * c + 2, 2 * c + 3, 2 * c + 1);
        }
    }
    void DrawAll()
    {
        // The rectangle is far larger than any mesh built here, so no part is left out for lying
        // outside it.
        view.GetMesh().DrawIfInRect(&view, intptr_t(view.widget), AScreenRect{-1000, -1000, 30000, 30000});
    }

    RES_Obj window = nullptr;
    AIconHandle icon;
    TestMeshView view;
    std::vector<AGraphicNode*> nodes;
};

} // namespace

TEST_F(MeshDecorationTest, EightFillStylesBySelectionOpacityAndColourValue)
{
    Strip(1);
    AGraphicElement* e = view.GetMesh().GraphicElementAt(0);
    // Leaves a single drawable element, the one whose style is examined.
    view.GetMesh().GraphicElementAt(1)->SetDrawable(false);
    AExpression color(&view);
    color.SetText(String("35"));
    // The fill class depends on selection and colour but not on opacity: without a colour it is -2
    // or, when selected, -1; the value 35 gives 4 or 15. The colours and the pattern do depend on
    // opacity. A selected opaque element swaps the opaque pair, unless a class colour takes the
    // background, which also brings pattern 5.
    struct Case {
        bool selected, opaque, colored;
        Look first, second;
        uint64_t pattern;
        int32_t fillClass;
    } cases[] = {
        {false, false, false, kFg, kBg, 1, -2},
        {false, false, true, kClass, kBg, 1, 4},
        {false, true, false, kOpaqueFg, kOpaqueBg, 3, -2},
        {false, true, true, kOpaqueFg, kClass, 3, 4},
        {true, false, false, kFg, kBg, 2, -1},
        {true, false, true, kClass, kBg, 2, 15},
        {true, true, false, kOpaqueBg, kOpaqueFg, 4, -1},
        {true, true, true, kOpaqueFg, kClass, 5, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << c.opaque << c.colored);
        c.selected ? e->SelectItem(&view) : e->DeselectItem(&view);
        view.SetViewFlag(AMeshLayer::kElementsOpaque, c.opaque);
        view.colorExpression = c.colored ? &color : nullptr;
        EXPECT_EQ(e->GetFillClass(&view, 0), c.fillClass);
        driver->ClearDrawing(window);
        e->ApplyFillStyle(&view, view.widget, 0);
        // ApplyFillStyle() only sets colours and pattern. The rectangle is a probe that makes them
        // appear in the recording.
        RES_Box box{0, 0, 5, 5};
        DRAW_Rect(view.widget, &box);
        std::vector<DrawCall> rects = Calls("DRAW_Rect");
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(LookOf(rects[0].fore), c.first);
        EXPECT_EQ(LookOf(rects[0].back), c.second);
        EXPECT_EQ(rects[0].pattern, c.pattern);
    }
    // On an inactive layer a selected element has the class and style of an unselected one.
    view.colorExpression = nullptr;
    e->SelectItem(&view);
    EXPECT_EQ(e->GetFillClass(&view, 1), -2);
    // A value without a class ("$N/A" here) is styled as no colour value.
    color.SetText(String("1/0"));
    view.colorExpression = &color;
    view.SetViewFlag(AMeshLayer::kElementsOpaque, true);
    // The element is still selected, so it falls back to -1, the class of a selected element
    // without a colour, and not to -2.
    EXPECT_EQ(e->GetFillClass(&view, 0), -1);
}

TEST_F(MeshDecorationTest, ElementsOfOneColourClassAreFilledInOnePolygonWithTheirStyle)
{
    Strip(2);
    AExpression color(&view);
    AGraphicMesh& mesh = view.GetMesh();
    // The key is the address of the expression, and the override for element 2 below is stored
    // under the same key. The other three elements take the expression's own value, 5.
    mesh.AddParameterKey(AGraphicMesh::kElementItems, intptr_t(&color));
    color.SetText(String("5"));
    mesh.ElementValues().SetElementValue(intptr_t(&color), mesh.GraphicElementAt(2), GeneralValue(95.0));
    view.colorExpression = &color;
    view.SetViewFlag(AMeshLayer::kElementsOpaque, false);
    DrawAll();
    std::vector<DrawCall> polygons = Calls("DRAW_Polygon");
    // Class 0 (three elements) before class 9 (one, through its override).
    ASSERT_EQ(polygons.size(), 2u);
    // Within a joined polygon the first triangle takes 4 points and each further one 5, so three
    // triangles take 14 and a single one 4.
    EXPECT_EQ(polygons[0].points.size(), 4u + 5u + 5u);
    EXPECT_EQ(polygons[1].points.size(), 4u);
    // Opacity is off, so the class colour is the foreground; on an opaque element it would be the
    // background.
    EXPECT_EQ(LookOf(polygons[0].fore), kClass);
}

TEST_F(MeshDecorationTest, NodeLabelsAndIconsPlaceThemselvesAroundTheNode)
{
    Strip(1);
    AGraphicNode* a = nodes[0];
    a->SetNumber(17);
    view.SetViewFlag(AMeshLayer::kNodeNamesShown, true);
    view.SetViewFlag(AMeshLayer::kNodeNumbersShown, false);
    // Names shown, numbers hidden, no name: no label, the 12-pixel box.
    AScreenRect bounds;
    // Node 0 lies at the screen origin, so the numbers below are offsets from the node itself.
    a->GetBounds(&view, &bounds);
    EXPECT_EQ(bounds.x, -5);
    EXPECT_EQ(bounds.width, 12);
    EXPECT_EQ(bounds.height, 12);

    a->SetName(String("A"));
    view.SetViewFlag(AMeshLayer::kNodeNumbersShown, true);
    // Node 1 has no name and so gives the height of a one-line label to compare with.
    AScreenRect one = nodes[1]->LabelRect(&view);
    AScreenRect two = a->LabelRect(&view);
    // "A\n17" is two lines high; above the node without an icon.
    EXPECT_GT(two.height - 2, one.height - 2);
    // The rectangle is 2 pixels larger than the text each way, which the - 2 takes off again. The
    // text is centred on the node, and the extra - 1 is the margin on its left.
    EXPECT_EQ(two.y, -(two.height - 2) - 5);
    EXPECT_EQ(two.x, -(two.width - 2) / 2 - 1);

    view.GetMesh().SetNodeIcon(a, 3);
    AScreenRect label = a->LabelRect(&view);
    AScreenRect iconBox = a->IconRect(&view);
    // The icon takes the place above the node, so the label moves below it. The icon is centred,
    // -16 / 2 = -8, and its bottom edge stays 4 pixels above the node.
    EXPECT_EQ(label.y, 3);
    EXPECT_EQ(iconBox.x, -8);
    EXPECT_EQ(iconBox.y, -12 - 4);
    EXPECT_EQ(iconBox.width, 16);
    EXPECT_EQ(iconBox.height, 12);
    a->GetBounds(&view, &bounds);
    // The bounds have to enclose both parts: from 2 pixels above the icon, here -18, down to 1
    // pixel below the label.
    EXPECT_EQ(bounds.y, iconBox.y - 2);
    EXPECT_EQ(bounds.y + bounds.height, label.y + label.height + 1);

    driver->ClearDrawing(window);
    a->Draw(&view, intptr_t(view.widget));
    std::vector<DrawCall> texts = Calls("DRAW_MultiLineText");
    // Name and number are drawn as two texts, although LabelRect() measures them as one label.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "A");
    EXPECT_EQ(texts[1].text, "17");
    EXPECT_EQ(Calls("DRAW_Icon").size(), 1u);
    // Without an icon number 1 the icon box is all zeros.
    view.icons.erase(1);
    // Icon 3 is still in the view and still assigned to the node, so the size of the box rests on
    // icon 1 alone.
    EXPECT_EQ(a->IconRect(&view).width, 0);
}

TEST_F(MeshDecorationTest, ElementLabelsAndIconsHideOnTrianglesTooSmallForThem)
{
    // A large triangle and a small one, both labelled and with an icon.
    Node(0, 0), Node(20, 0), Node(0, -20), Node(30, 0), Node(31, 0), Node(30, -1);
    // The short sides measure 200 pixels in the big triangle and 10 in the small one, which is
    // less than the 16 pixels of the icon's width.
    AGraphicElement* big = Triangle(0, 1, 2);
    AGraphicElement* small = Triangle(3, 4, 5);
    big->SetName(String("Big"));
    small->SetName(String("Small"));
    view.GetMesh().SetElementIcon(big, 3);
    view.GetMesh().SetElementIcon(small, 3);
    AScreenRect label = big->LabelRect(&view);
    AScreenRect iconBox = big->IconRect(&view);
    AScreenPoint c = view.WorldToScreen(big->Centroid());
    // The icon above the centroid, the label below it.
    EXPECT_EQ(label.y, c.y + 1);
    EXPECT_EQ(iconBox.y, c.y - 12 - 2);
    EXPECT_EQ(iconBox.x, c.x - 8);
    view.SetViewFlag(AMeshLayer::kElementIconsShown, false);
    // With icons hidden the label no longer has to make room and is centred on the centroid, again
    // without the 2 pixels of margin.
    EXPECT_EQ(big->LabelRect(&view).y, c.y - (label.height - 2) / 2);
    // Shown again, so that the missing icon of the small triangle below is due to its size and not
    // to the flag.
    view.SetViewFlag(AMeshLayer::kElementIconsShown, true);

    DrawAll();
    std::vector<DrawCall> texts = Calls("DRAW_MultiLineText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Big");
    EXPECT_EQ(Calls("DRAW_Icon").size(), 1u);
}

TEST_F(MeshDecorationTest, SelectedNodesGetMarkersWithSwappedColoursOnTheBoundary)
{
    // A fan of four triangles around node 4, the only interior node.
    Node(0, 0), Node(2, 0), Node(2, -2), Node(0, -2), Node(1, -1);
    Triangle(0, 1, 4), Triangle(1, 2, 4), Triangle(2, 3, 4), Triangle(3, 0, 4);
    // The qualified call runs the base class version and skips any override in the node classes.
    // Node 4 is selected first, so that the order of the markers cannot come from the order of
    // selection.
    nodes[4]->AGraphicItem::Select(&view);
    nodes[0]->AGraphicItem::Select(&view);
    DrawAll();
    std::vector<DrawCall> markers = Calls("DRAW_Ellipse");
    ASSERT_EQ(markers.size(), 2u);
    // Node order: the boundary node 0 first, drawn with the pair swapped.
    EXPECT_EQ(markers[0].box.x, -4);
    // A marker 9 pixels wide from -4 reaches to 4, centred on node 0 at the origin.
    EXPECT_EQ(markers[0].box.w, 9);
    EXPECT_EQ(markers[0].fore, markers[1].back);
    EXPECT_EQ(markers[0].back, markers[1].fore);
    // Without this the two comparisons above would also hold if both colours were the same.
    EXPECT_NE(markers[0].fore, markers[0].back);

    driver->ClearDrawing(window);
    // The selection stays as it is; markers are hidden while the layer is inactive, and likewise
    // below when their flag is off.
    view.active = 0;
    DrawAll();
    EXPECT_TRUE(Calls("DRAW_Ellipse").empty());
    view.active = 1;
    driver->ClearDrawing(window);
    view.SetViewFlag(AMeshLayer::kNodeMarkersShown, false);
    DrawAll();
    EXPECT_TRUE(Calls("DRAW_Ellipse").empty());
}

TEST_F(MeshDecorationTest, AMeshWithoutElementsDrawsOnlyItsNodes)
{
    AGraphicNode* lone = Node(1, -1);
    view.GetMesh().AddNode(lone);
    lone->AGraphicItem::Select(&view);
    DrawAll();
    EXPECT_TRUE(Calls("DRAW_Polygon").empty());
    EXPECT_TRUE(Calls("DRAW_Line").empty());
    EXPECT_EQ(Calls("DRAW_Ellipse").size(), 1u);
    // With every node flag off the nodes are not drawn either.
    driver->ClearDrawing(window);
    for (auto flag : {AMeshLayer::kNodeMarkersShown, AMeshLayer::kNodeNumbersShown, AMeshLayer::kNodeNamesShown,
                      AMeshLayer::kNodeIconsShown})
        view.SetViewFlag(flag, false);
    DrawAll();
    EXPECT_TRUE(driver->Drawing(window).empty());
}

namespace {
// A node that draws whatever the layer shows, as a node class of its own may.
class AlwaysDrawnNode : public AGraphicNode {
public:
    using AGraphicNode::AGraphicNode;
    // Counts the calls and draws nothing, so a call shows in the counter but not as an ellipse.
    void DrawIfInRect(ALayerView*, intptr_t, const AScreenRect&) override { ++drawn; }
    int drawn = 0;
};
} // namespace

TEST_F(MeshDecorationTest, NodeMarkersFollowEverySelectionChangeBetweenRedraws)
{
    // Markers only: a plain node then draws only when it is selected.
    for (auto flag : {AMeshLayer::kNodeNumbersShown, AMeshLayer::kNodeNamesShown, AMeshLayer::kNodeIconsShown})
        view.SetViewFlag(flag, false);
    view.SetViewFlag(AMeshLayer::kNodeMarkersShown, true);
    Strip(2);
    AGraphicMesh& mesh = view.GetMesh();
    AGraphicNode* added = nullptr;
    // A toggle leaves a node selected while one of its elements is: as many markers as nodes so.
    constexpr size_t kAsSelected = ~size_t(0);
    // The steps build on each other and cannot be reordered: each starts from the selection the
    // one before it left, and the node made in one step has its flag cleared in the next.
    const struct {
        const char* step;
        std::function<void()> change;
        size_t markers;
    } steps[] = {
        {"nothing selected", [] {}, 0},
        {"one node selected", [&] { nodes[1]->AGraphicItem::Select(&view); }, 1},
        {"a second node selected", [&] { nodes[4]->AGraphicItem::Select(&view); }, 2},
        {"all selected", [&] { mesh.SelectAllParts(&view); }, 6},
        {"all deselected", [&] { mesh.DeselectAllParts(&view, AGraphicMesh::kNodePart); }, 0},
        {"a selected node added", [&] {
             added = Node(10, -10);
             // The flag is set directly and before AddNode(), so the mesh sees no Select() call
             // and has to notice an already selected node as it comes in.
             added->SetFlags(AGraphicItem::kSelected);
             mesh.AddNode(added);
         }, 1},
        {"its selection cleared", [&] { added->ClearFlags(AGraphicItem::kSelected); }, 0},
        {"the first square's nodes selected by a rectangle",
         [&] { mesh.SelectPartsInRect(&view, AScreenRect{-5, -5, 30, 30}, AGraphicMesh::kNodePart); }, 4},
        {"the same rectangle toggled", [&] {
             mesh.TogglePartsInRect(&view, AScreenRect{-5, -5, 30, 30}, AGraphicMesh::kNodePart);
         }, kAsSelected},
    };
    for (const auto& s : steps) {
        s.change();
        // Counted afresh from the nodes themselves, independently of any count the mesh keeps.
        // Node() also put the added node into the list, so it is included.
        size_t selected = 0;
        for (AGraphicNode* node : nodes)
            selected += node->IsSelected() ? 1 : 0;
        if (s.markers != kAsSelected) {
            ASSERT_EQ(selected, s.markers) << s.step;
        }
        driver->ClearDrawing(window);
        DrawAll();
        EXPECT_EQ(Calls("DRAW_Ellipse").size(), selected) << s.step;
    }
    // A node of another class is asked to draw even when no plain node would.
    mesh.DeselectAllParts(&view, AGraphicMesh::kNodePart);
    // The elements have to be deselected as well, since a selected element keeps its nodes
    // selected and their markers would be drawn.
    mesh.DeselectAllParts(&view, AGraphicMesh::kElementPart);
    auto* own = A_NEW AlwaysDrawnNode(APoint(20, -20));
    mesh.AddNode(own);
    DrawAll();
    EXPECT_EQ(own->drawn, 1);
    EXPECT_TRUE(Calls("DRAW_Ellipse").empty());
    view.SetViewFlag(AMeshLayer::kNodeMarkersShown, false);
    DrawAll();
    EXPECT_EQ(own->drawn, 1) << "with no node flag on, no node is drawn";
}

namespace {
// A mesh view whose scale a test changes.
class ScaledMeshView : public TestMeshView {
public:
    AScreenPoint WorldToScreen(const APoint& p) override
    {
        // World y points up and screen y down, hence the minus sign.
        return AScreenPoint{int32_t(std::lround(p.x * factor)), int32_t(std::lround(-p.y * factor))};
    }
    double factor = 10;
};
} // namespace

TEST_F(MeshDecorationTest, AScaleChangeRedrawsAtTheNewScaleWhateverTheMenusCountedBefore)
{
    ScaledMeshView scaled;
    // Both views draw on the same widget, so Calls() finds this view's drawing in the same
    // recording.
    scaled.widget = view.widget;
    AGraphicMesh& mesh = scaled.GetMesh();
    auto* a = A_NEW AGraphicNode(APoint(0, 0));
    auto* b = A_NEW AGraphicNode(APoint(2, 0));
    auto* c = A_NEW AGraphicNode(APoint(0, -2));
    mesh.AddElement(A_NEW AGraphicElement(a, b, c));
    // Draws afresh and returns the points of the first polygon, or an empty list when nothing was
    // filled, so that the caller can check before it indexes.
    auto drawnCorners = [&] {
        driver->ClearDrawing(window);
        mesh.DrawIfInRect(&scaled, intptr_t(scaled.widget), AScreenRect{-1000, -1000, 30000, 30000});
        std::vector<DrawCall> fills = Calls("DRAW_Polygon");
        return fills.empty() ? std::vector<DrawPoint>{} : fills.front().points;
    };
    // Counted as the menus count, before anything was drawn.
    EXPECT_EQ(mesh.SelectedNodeCount(), 0);
    mesh.InvalidateNodePositions(&scaled);
    const std::vector<DrawPoint> before = drawnCorners();
    ASSERT_GE(before.size(), 3u);
    for (double factor : {20.0, 5.0}) {
        // Setting the field tells the mesh nothing. InvalidateNodePositions() is the one call here
        // that announces the new scale, so it has to come before the next drawing.
        scaled.factor = factor;
        // The counts still stand: no selection or membership changed.
        EXPECT_EQ(mesh.SelectedNodeCount(), 0);
        mesh.InvalidateNodePositions(&scaled);
        const std::vector<DrawPoint> after = drawnCorners();
        ASSERT_EQ(after.size(), before.size()) << factor;
        // Each corner's offset from the first scales with the view.
        for (size_t i = 0; i < before.size(); ++i) {
            // The first drawing used factor 10, hence the division. A side of 2 units measures 20
            // pixels there, 40 at factor 20 and 10 at factor 5.
            EXPECT_EQ(after[i].x - after[0].x, std::lround((before[i].x - before[0].x) * factor / 10)) << factor;
            EXPECT_EQ(after[i].y - after[0].y, std::lround((before[i].y - before[0].y) * factor / 10)) << factor;
        }
    }
}

namespace {
// The notification procedure is a plain function without a context, so the view to print reaches
// it through this variable. It is null except while the test prints.
TestMeshView* gPrinted = nullptr;
void DrawMeshWhenPrinting(RES_Obj widget, int32_t code)
{
    // Only the printed drawing gets the mesh; a redraw on the screen passes straight to the
    // default handling, which runs in either case.
    if (code == NFY_DRAW && PRINT_IsPrinting() && gPrinted != nullptr)
        gPrinted->GetMesh().DrawIfInRect(gPrinted, intptr_t(widget), AScreenRect{-1000, -1000, 30000, 30000});
    RES_DefNfy(widget, code);
}
} // namespace

TEST_F(MeshDecorationTest, PrintingDrawsElementByElement)
{
    Strip(2);
    view.GetMesh().GraphicElementAt(3)->SelectItem(&view);
    gPrinted = &view;
    RES_SetNfyProcDS(view.widget, DrawMeshWhenPrinting, 0);
    driver->SetPrintDirectory(::testing::TempDir());
    // The answer has to be waiting before PRINT_WgtContents() brings up the dialog.
    driver->AnswerPrintDialog(true);
    ASSERT_TRUE(PRINT_WgtContents(view.widget));
    gPrinted = nullptr;
    ASSERT_EQ(driver->PrintedDrawing().size(), 1u);
    std::vector<DrawCall> polygons;
    for (const DrawCall& call : driver->PrintedDrawing()[0]) {
        if (call.call == "DRAW_Polygon")
            polygons.push_back(call);
        EXPECT_NE(call.call, "DRAW_Line");
    }
    ASSERT_EQ(polygons.size(), 4u);
    for (const DrawCall& p : polygons) {
        // On paper each triangle is a polygon of its own with its three corners, filled and framed
        // by one call. That is why no separate lines may appear.
        EXPECT_EQ(p.points.size(), 3u);
        EXPECT_EQ(p.mode, DRAW_POLY_FILL_FRAME);
    }
    // Elements print in element order, each with its own style.
    EXPECT_EQ(polygons[0].pattern, 3u);
    EXPECT_EQ(polygons[3].pattern, 4u);
}

TEST_F(MeshDecorationTest, ACtrlCDuringTheSortOnlyClearsTheDrawingCompleteFlag)
{
    Strip(150);
    // The setting outlives the test, so the old value is kept and put back at the end.
    const bool wasEnabled = SetBreakEnabled(true);
    PostBreakRequest();
    // Without a pending request the checks below would say nothing about a break during drawing.
    ASSERT_TRUE(IsBreakRequested());
    DrawAll();
    EXPECT_FALSE(view.drawingComplete);
    // The drawing also consumes the request, so the second drawing below runs undisturbed.
    EXPECT_FALSE(IsBreakRequested());
    // The drawing went on: every triangle was filled.
    size_t points = 0;
    for (const DrawCall& p : Calls("DRAW_Polygon"))
        points += p.points.size();
    // 150 squares make 300 triangles, filled in two polygons: one of 251 with 4 + 250 * 5 = 1254
    // points and one of 49 with 4 + 48 * 5 = 244.
    EXPECT_EQ(points, size_t(4 + 250 * 5 + 4 + 48 * 5));
    // Set by hand, to show that a drawing without a break request leaves the flag alone.
    view.drawingComplete = true;
    DrawAll();
    EXPECT_TRUE(view.drawingComplete);
    SetBreakEnabled(wasEnabled);
}

namespace {
struct MeshHook : AInteractionHandler {
    int32_t OfferMeshTo(ALayerView* value, AObject* mesh) override
    {
        offeredValue = value;
        offered = mesh;
        // A value unlike 0, which OfferMeshTo() answers for an object that does not take the mesh.
        return 7;
    }
    ALayerView* offeredValue = nullptr;
    AObject* offered = nullptr;
};
// Joins the two sides the hook needs: an object that can be passed to the mesh and the handler
// whose method is to be called.
struct HookObject : AObject, MeshHook {};
} // namespace

TEST_F(MeshDecorationTest, CursorsOverNodesAndTheDrawnMeshHook)
{
    AGraphicMesh& mesh = view.GetMesh();
    // No item is passed, so the kind of part alone decides the cursor.
    EXPECT_EQ(mesh.GetCursor(&view, nullptr, AGraphicMesh::kNodePart).GetObject(),
              AMeshResources::GetCursor(AMeshResources::kAboveNodeCursor));
    EXPECT_EQ(mesh.GetCursor(&view, nullptr, AGraphicMesh::kElementPart).GetObject(),
              AMeshResources::GetCursor(AMeshResources::kNormalCursor));
    // Two null cursors would also compare equal above, so the resource must really have been
    // loaded.
    EXPECT_NE(AMeshResources::GetCursor(AMeshResources::kNormalCursor), nullptr);

    HookObject hook;
    EXPECT_EQ(mesh.OfferMeshTo(&view, &hook), 7);
    EXPECT_EQ(hook.offered, static_cast<AObject*>(&mesh));
    EXPECT_EQ(hook.offeredValue, &view);
    AGraphicMesh other;
    EXPECT_EQ(mesh.OfferMeshTo(&view, &other), 0);
}

namespace {
struct InfoRun {
    AGraphicItem* item;
    int32_t kind;
    APoint point;
};
// The runner is a plain function without a context, so it leaves its record here. The list has to
// be cleared before each use.
std::vector<InfoRun> gInfoRuns;
void RecordInfoRun(ALayerView*, AGraphicMesh&, AGraphicItem* item, int32_t kind, const APoint& point)
{
    gInfoRuns.push_back(InfoRun{item, kind, point});
}
} // namespace

TEST_F(MeshDecorationTest, PartInfoOpensTheDialogOfTheNodeOrElementAtItsEvaluationPoint)
{
    Strip(1);
    AGraphicMesh& mesh = view.GetMesh();
    AGraphicMesh::SetInfoDialogRunner(RecordInfoRun);
    gInfoRuns.clear();
    AGraphicElement* second = mesh.GraphicElementAt(1);
    // The screen point is left empty on purpose: the dialog must get the node's position or the
    // element's centroid, not the place of the click.
    mesh.ShowPartInfo(&view, nodes[2], AGraphicMesh::kNodePart, AScreenPoint{});
    mesh.ShowPartInfo(&view, second, AGraphicMesh::kElementPart, AScreenPoint{});
    // Given an item but no kind of part, this must not open a dialog.
    mesh.ShowPartInfo(&view, second, AGraphicMesh::kNoPart, AScreenPoint{});
    // Without an item: the first selected one, or none at all.
    mesh.ShowElementInfo(&view, nullptr);
    // Selecting the element selects its nodes too, which gives ShowNodeInfo() below a node to
    // find.
    second->Select(&view);
    mesh.ShowElementInfo(&view, nullptr);
    mesh.ShowNodeInfo(&view, nullptr);
    AGraphicMesh::SetInfoDialogRunner(nullptr);
    // Six calls give four dialogs: the one without a kind and the one made before anything was
    // selected leave no record.
    ASSERT_EQ(gInfoRuns.size(), 4u);
    EXPECT_EQ(gInfoRuns[0].item, nodes[2]);
    EXPECT_EQ(gInfoRuns[0].kind, AGraphicMesh::kNodePart);
    EXPECT_EQ(gInfoRuns[0].point, nodes[2]->GetPosition());
    EXPECT_EQ(gInfoRuns[1].item, second);
    EXPECT_EQ(gInfoRuns[1].point, second->Centroid());
    EXPECT_EQ(gInfoRuns[2].item, second);
    // The first of the selected element's nodes in node order.
    int32_t first = 0;
    // Searched in the mesh's own node order, which need not be that of the fixture's list. The
    // loop ends because the selected element has selected nodes.
    while (!mesh.GraphicNodeAt(first)->IsSelected())
        ++first;
    EXPECT_EQ(gInfoRuns[3].item, mesh.GraphicNodeAt(first));
}
