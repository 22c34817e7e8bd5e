// Element creation through the tool and its tracker on the mesh layer: the
// step checks with their warnings, the new triangle selected, undone with the
// former selection back and redone with its number.
#include "ToolWorld.h"

#include "ACreateElement.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "CommandNumbers.h"
#include "ERR.h"

namespace {

class ElementCreation : public ToolWorld {
protected:
    void SetUp() override
    {
        ToolWorld::SetUp();
        Use("Mesh");
        mesh = &Mesh()->GetMesh();
        // One triangle, and a row of three nodes under two more.
        existing = Triangle(Node(100, 100), Node(200, 100), Node(100, 200));
        AGraphicNode* row[3] = {Node(300, 400), Node(350, 400), Node(400, 400)};
        Triangle(row[0], row[1], Node(325, 450));
        Triangle(row[1], row[2], Node(375, 450));
        driver.RunUntilIdle();
    }
    // The mesh layer's point under a window point (the scroller's corner is at 40, 30).
    AScreenPoint At(int16_t x, int16_t y)
    {
        AScreenPoint point;
        Mesh()->ToolkitToLogical(AScreenPoint16{int16_t(x - 40), int16_t(y - 30)}, &point);
        return point;
    }
    AGraphicNode* Node(int16_t x, int16_t y) { return A_NEW AGraphicNode(Mesh()->ScreenToWorld(At(x, y))); }
    AGraphicElement* Triangle(AGraphicNode* a, AGraphicNode* b, AGraphicNode* c)
    {
        auto* element = A_NEW AGraphicElement(a, b, c);
        mesh->AddElement(element);
        return element;
    }
    struct Clicks {
        int16_t ax, ay, bx, by, cx, cy;
    };
    // Draws the triangle with the tool: press at a, release at b, press at c; the warning it
    // ended with as "kind error message parameter", or "ok".
    std::string Draw(Clicks k)
    {
        // The button held at a, as the press the tool's drag starts from; the layer's own
        // press handling is not what these cases test.
        driver.MouseMove(k.ax, k.ay, EVENT_BUTTON1);
        driver.RunUntilIdle();
        EXPECT_EQ(Tool("ElementCreateTool")->OnDrag(At(k.ax, k.ay)), 1);
        auto posted = TakePosted();
        taken.clear();
        EXPECT_EQ(posted.size(), 1u);
        auto* tracker = posted.empty() ? nullptr : dynamic_cast<ACreateElement*>(posted[0]);
        if (!tracker)
            return "no tracker";
        driver.MouseMove(k.bx, k.by);
        driver.MouseUp(k.bx, k.by);
        driver.MouseMove(k.bx, k.by);
        if (k.bx != k.ax || k.by != k.ay) {
            driver.MouseDown(k.cx, k.cy);
            driver.MouseMove(k.cx, k.cy);
            driver.MouseUp(k.cx, k.cy);
            driver.MouseMove(k.cx, k.cy);
        }
        std::string outcome = "ok";
        ERR_FRAME(frame, "ElementCreationTest") {
            ERR_SetReportSilent(&frame);
            tracker->Dispatch();
        }
        ERR_ON_FAILURE(frame) {
            outcome = std::to_string(APendingError::Kind()) + " " + std::to_string(APendingError::ErrorNumber()) + " " +
                      std::to_string(APendingError::MessageNumber()) + " " + APendingError::Parameter(1).CStr();
            APendingError::Clear();
            ERR_Recover(&frame);
        }
        driver.RunUntilIdle();
        // Clicks left after a refusal reach the layer's current tool; what they post is not the case's.
        TakePosted();
        return outcome;
    }

    AGraphicMesh* mesh = nullptr;
    AGraphicElement* existing = nullptr;
};

TEST_F(ElementCreation, RefusedStepsWarnAndLeaveTheMeshAsItWas)
{
    struct Case {
        const char* what;
        Clicks clicks;
        const char* outcome;
    };
    const Case cases[] = {
        {"second point on the first", {300, 300, 300, 300, 0, 0}, "2 2003 2007 "},
        {"three points on one line", {300, 300, 350, 300, 400, 300}, "2 2003 2007 "},
        {"first point inside an element", {120, 120, 250, 250, 250, 300}, "2 2003 2006 "},
        {"first side across an element", {50, 150, 250, 120, 250, 300}, "2 2003 2006 "},
        {"triangle over an element", {50, 50, 250, 50, 150, 150}, "2 2003 2006 "},
        {"angle below the minimum", {300, 300, 500, 300, 400, 305}, "2 2003 2005   22.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Draw(c.clicks), c.outcome);
        EXPECT_EQ(mesh->ElementCount(), 3);
        EXPECT_EQ(mesh->NodeCount(), 8);
        EXPECT_EQ(document.GetLastCommand(), nullptr);
        EXPECT_EQ(Mesh()->GetLock(), nullptr);
    }
}

TEST_F(ElementCreation, AMinimumAngleOfZeroStillRefusesTrianglesWithoutArea)
{
    AToolCommandFactories::Installed().minimumAngle = [](ACommandHandler*) { return 0.0; };
    // Two clicks a few pixels apart take one node; three near nodes on a row snap onto a line.
    EXPECT_EQ(Draw({100, 100, 103, 101, 50, 50}), "2 2003 2007 ");
    EXPECT_EQ(Draw({301, 402, 349, 399, 402, 401}), "2 2003 2007 ");
    EXPECT_EQ(mesh->ElementCount(), 3);
    EXPECT_EQ(mesh->NodeCount(), 8);
    // A thin triangle with area passes at that minimum angle.
    EXPECT_EQ(Draw({300, 300, 500, 300, 400, 305}), "ok");
    EXPECT_EQ(mesh->ElementCount(), 4);
}

TEST_F(ElementCreation, ATriangleOnAnElementsEdgeIsSelectedUndoneAndRedoneWithItsNumber)
{
    existing->Select(Mesh());
    // From two nodes of the element, along its long side, to a new node outside it.
    EXPECT_EQ(Draw({200, 100, 100, 200, 200, 200}), "ok");
    auto* created = dynamic_cast<ACreateElement*>(document.GetLastCommand());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetName(), "Element Creation");
    AGraphicElement* element = created->GetElement();
    ASSERT_EQ(mesh->ElementCount(), 4);
    EXPECT_EQ(mesh->NodeCount(), 9);
    const int32_t number = element->GetNumber();
    EXPECT_TRUE(element->IsSelected());
    EXPECT_FALSE(existing->IsSelected());
    EXPECT_EQ(mesh->SelectedNodeCount(), 3);

    document.DoCommand(kCmdUndo);
    RunPosted();
    EXPECT_EQ(mesh->ElementCount(), 3);
    EXPECT_EQ(mesh->NodeCount(), 8);
    EXPECT_TRUE(existing->IsSelected()) << "the former selection back";

    document.DoCommand(kCmdUndo);
    RunPosted();
    EXPECT_EQ(mesh->ElementCount(), 4);
    EXPECT_EQ(element->GetNumber(), number);
    EXPECT_TRUE(element->IsSelected());
}

} // namespace
