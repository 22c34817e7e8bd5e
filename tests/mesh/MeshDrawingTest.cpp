#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "../platform/WidgetFixture.h"
#include "AMeshCanvas.h"
#include "APenHandle.h"
#include "DRAW.h"
#include "DrawnMeshFixture.h"
#include "TestView.h"

namespace {

const char* const kModule = R"(module Canvas
  window wCanvas
    box 0 0 400 300
    label "Canvas"
    object Wgt View*Wgt
      box 0 0 400 300
    end
  end
end
)";

class MeshDrawingTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        Load(kModule);
        window = Open("Canvas", "wCanvas");
        widget = RES_FindChild(window, "View*Wgt");
        driver->ClearDrawing(window);
    }
    std::vector<DrawCall> Calls(const char* name) const
    {
        std::vector<DrawCall> found;
        for (const DrawCall& call : driver->Drawing(window))
            if (call.call == name)
                found.push_back(call);
        return found;
    }
    void Draw(AGraphicMesh& mesh, const AScreenRect& update) { mesh.DrawIfInRect(&view, intptr_t(widget), update); }

    RES_Obj window = nullptr;
    RES_Obj widget = nullptr;
    TestView view;
};

// A strip of triangles along the x axis, 2 world units (20 pixels) per square.
struct Strip : DrawnMesh {
    explicit Strip(int squares)
    {
        for (int c = 0; c <= squares; ++c)
            Node(2 * c, 0), Node(2 * c, -2);
        for (int c = 0; c < squares; ++c) {
            Triangle(2 * c, 2 * c + 2, 2 * c + 1);
            Triangle(2 * c + 2, 2 * c + 3, 2 * c + 1);
        }
    }
};

const AScreenRect kAll{-1000, -1000, 30000, 30000};

} // namespace

TEST_F(MeshDrawingTest, SharedEdgesAreDrawnOnce)
{
    Strip m(1);
    Draw(m.mesh, kAll);
    // Two triangles: 6 edges, the diagonal shared.
    EXPECT_EQ(Calls("DRAW_Line").size(), 5u);
    driver->ClearDrawing(window);
    // Of two squares only the right one (x 20 to 40 in pixels) meets the update
    // rectangle: its first triangle draws the edge it shares with the lower-numbered
    // triangle outside, and the right square's diagonal is drawn once.
    Strip two(2);
    Draw(two.mesh, AScreenRect{21, -1000, 100, 3000});
    auto lines = Calls("DRAW_Line");
    EXPECT_EQ(lines.size(), 5u);
    int sharedWithOutside = 0;
    for (const DrawCall& line : lines)
        sharedWithOutside += line.points[0].x == 20 && line.points[1].x == 20 ? 1 : 0;
    EXPECT_EQ(sharedWithOutside, 1);
    EXPECT_FALSE(two.elements[0]->TestUserFlag(AGraphicMesh::kDrawnFlag));
}

// Elements smaller than a pixel: a toolkit line met again is not drawn again, and the pixels
// are those of every edge drawn.
TEST_F(MeshDrawingTest, EdgesOfElementsBelowAPixelAreDrawnOnceEachAndTheSameAsEveryEdge)
{
    DrawnMesh m;
    const int side = 31;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            m.Node(1 + 0.05 * c, -1 - 0.05 * r);
    for (int r = 0; r + 1 < side; ++r)
        for (int c = 0; c + 1 < side; ++c) {
            const int a = r * side + c;
            m.Triangle(a, a + 1, a + side + 1);
            m.Triangle(a, a + side + 1, a + side);
        }
    Draw(m.mesh, kAll);
    const auto lines = Calls("DRAW_Line");
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> distinct;
    for (const DrawCall& line : lines)
        distinct.insert({{line.points[0].x, line.points[0].y}, {line.points[1].x, line.points[1].y}});
    EXPECT_EQ(distinct.size(), lines.size());
    // Each edge once: the grid's edges are three a square and those of the last row and column.
    const size_t edges = size_t(3 * (side - 1) * (side - 1) + 2 * (side - 1));
    EXPECT_LT(lines.size(), edges / 2);
    std::vector<uint32_t> drawn;
    for (int16_t y = 0; y < 40; ++y)
        for (int16_t x = 0; x < 40; ++x)
            drawn.push_back(driver->Pixel(x, y, window));
    // Every edge drawn again in the edges' colour changes no pixel.
    AMeshCanvas canvas(&view, widget);
    canvas.SetPen(APenHandle::Solid().GetPen());
    m.elements[0]->ApplyFillStyle(&view, widget, false);
    for (AGraphicElement* element : m.elements)
        for (uint16_t k = 0; k < 3; ++k)
            canvas.Line(element->GetGraphicNode(k)->GetScreenPosition(&view),
                        element->GetGraphicNode(uint16_t((k + 1) % 3))->GetScreenPosition(&view));
    EXPECT_GT(Calls("DRAW_Line").size(), edges);
    std::vector<uint32_t> again;
    for (int16_t y = 0; y < 40; ++y)
        for (int16_t x = 0; x < 40; ++x)
            again.push_back(driver->Pixel(x, y, window));
    EXPECT_EQ(drawn, again);
    EXPECT_NE(drawn, std::vector<uint32_t>(drawn.size(), 0xFFFFFF));
}

TEST_F(MeshDrawingTest, RunsOfTrianglesReturnToTheStartAfterTheFirstAndFlushAbove1000Points)
{
    Strip small(1);
    Draw(small.mesh, kAll);
    auto polygons = Calls("DRAW_Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    // First triangle: 3 points and node 0 again; the second adds the return to the start.
    EXPECT_EQ(polygons[0].points.size(), 4u + 5u);
    EXPECT_EQ(polygons[0].points.back(), polygons[0].points.front());
    EXPECT_EQ(polygons[0].points[3], polygons[0].points[0]);

    driver->ClearDrawing(window);
    // 300 triangles of one class: each counts 4 points after the first (3), so
    // the counter passes 1000 at the 251st and starts again.
    Strip big(150);
    Draw(big.mesh, kAll);
    polygons = Calls("DRAW_Polygon");
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].points.size(), size_t(4 + 250 * 5));
    EXPECT_EQ(polygons[1].points.size(), size_t(4 + 48 * 5));
}

TEST_F(MeshDrawingTest, SelectionMakesItsOwnPolygonAndAnEmptyMeshDrawsNoElements)
{
    Strip m(2);
    m.elements[1]->Select(nullptr);
    Draw(m.mesh, kAll);
    EXPECT_EQ(Calls("DRAW_Polygon").size(), 2u);
    for (AGraphicElement* e : m.elements)
        EXPECT_FALSE(e->TestUserFlag(AGraphicMesh::kDrawnFlag));
    // On an inactive layer selected elements look unselected: one class.
    driver->ClearDrawing(window);
    view.active = 0;
    Draw(m.mesh, kAll);
    EXPECT_EQ(Calls("DRAW_Polygon").size(), 1u);

    driver->ClearDrawing(window);
    AGraphicMesh empty;
    empty.AddNode(A_NEW AGraphicNode(APoint(1, 1)));
    Draw(empty, kAll);
    EXPECT_TRUE(Calls("DRAW_Polygon").empty());
    AScreenRect bounds;
    empty.GetBounds(&view, &bounds);
    EXPECT_EQ(bounds.x, 0);
    EXPECT_EQ(bounds.y, 0);
    EXPECT_EQ(bounds.width, 1);
    EXPECT_EQ(bounds.height, 1);
}

// A colour scale shown without an expression colours nothing: the elements fill by their selection
// alone, in the same polygons and colours as without a scale.
TEST_F(MeshDrawingTest, AColourScaleWithoutAnExpressionFillsBySelectionAlone)
{
    struct ScaleView : TestView {
        bool IsColorScaleShown() override { return true; }
        AExpression* GetColorExpression() override { return nullptr; }
    } scaled;
    Strip m(3);
    m.elements[1]->Select(nullptr);
    m.elements[4]->Select(nullptr);
    Draw(m.mesh, kAll);
    const auto plain = Calls("DRAW_Polygon");
    driver->ClearDrawing(window);
    m.mesh.DrawIfInRect(&scaled, intptr_t(widget), kAll);
    const auto coloured = Calls("DRAW_Polygon");
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(coloured.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(coloured[i].points, plain[i].points);
        EXPECT_EQ(coloured[i].fore, plain[i].fore);
        EXPECT_EQ(coloured[i].pattern, plain[i].pattern);
    }
}

TEST(MeshHitTest, NodesBeforeElementsAndTheCursorQueryFindsNodesOnly)
{
    TestView view;
    DrawnMesh m;
    m.Node(0, 0), m.Node(2, 0), m.Node(0, -2);
    m.Triangle(0, 1, 2);
    AInteractionHandler* handler = nullptr;
    AGraphicItem* part = nullptr;
    int32_t kind = -1;
    struct Case {
        AScreenPoint point;
        int32_t mode;
        int32_t kind;
    } cases[] = {
        // The node search looks one pixel up and left: (7, 0) is 0.7 from node 0,
        // within the tolerance's 1 / sqrt(2); the pointer's own (8, 1) is not.
        {{8, 1}, 0, AGraphicMesh::kNodePart},
        {{11, 1}, 0, AGraphicMesh::kElementPart},
        {{11, 1}, AGraphicMesh::kCursorQueryMode, AGraphicMesh::kNoPart},
        {{8, 1}, AGraphicMesh::kCursorQueryMode, AGraphicMesh::kNodePart},
        {{50, 50}, 0, AGraphicMesh::kNoPart},
    };
    for (const Case& c : cases) {
        int32_t found = m.mesh.FindPart(&view, c.point, c.mode, &handler, &part, &kind);
        EXPECT_EQ(kind, c.kind) << c.point.x << "," << c.point.y << " mode " << c.mode;
        EXPECT_EQ(found != 0, c.kind != AGraphicMesh::kNoPart);
        EXPECT_EQ(handler, &m.mesh);
    }
    EXPECT_EQ(m.mesh.FindNodeAt(&view, AScreenPoint{8, 1}), m.nodes[0]);
    // A click in the 4-pixel margin of the element is no hit.
    EXPECT_FALSE(m.elements[0]->IsAtScreenPoint(&view, AScreenPoint{-2, 5}));
    EXPECT_TRUE(m.elements[0]->IsAtScreenPoint(&view, AScreenPoint{3, 3}));
}

TEST(MeshSelectionTest, RectangleToggleAndLassoSelection)
{
    TestView view;
    DrawnMesh m;
    m.Grid(3, 2); // screen x 0, 10, 20; y 0, -10
    // Only the left square's two triangles lie wholly in x 0 to 10.
    m.mesh.SelectPartsInRect(&view, AScreenRect{-1, -11, 12, 13}, 0);
    EXPECT_EQ(m.mesh.SelectedElementCount(), 2);
    EXPECT_EQ(m.mesh.SelectedNodeCount(), 4);
    // Toggling x 5 to 25: nodes of columns 1 and 2 toggle, then the right square's
    // triangles; column 1 stays selected through its selected elements.
    m.mesh.TogglePartsInRect(&view, AScreenRect{5, -11, 20, 13}, 0);
    EXPECT_TRUE(m.nodes[1]->IsSelected());
    EXPECT_TRUE(m.nodes[2]->IsSelected());
    EXPECT_EQ(m.mesh.SelectedElementCount(), 4);
    m.mesh.DeselectAllParts(&view, 0);
    APointList lasso;
    for (APoint p : {APoint(-0.5, -0.5), APoint(1.5, -0.5), APoint(1.5, 1.5), APoint(-0.5, 1.5), APoint(-0.5, -0.5)})
        lasso.Append(p);
    m.mesh.SelectPartsInPolygon(&view, {}, lasso, AScreenRect{-100, -100, 200, 200}, ARect(), 0, 0);
    EXPECT_EQ(m.mesh.SelectedElementCount(), 2);
    EXPECT_EQ(m.mesh.SelectedNodeCount(), 4);
}
