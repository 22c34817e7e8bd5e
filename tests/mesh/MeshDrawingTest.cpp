#include <gtest/gtest.h>

#include "../platform/WidgetFixture.h"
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
