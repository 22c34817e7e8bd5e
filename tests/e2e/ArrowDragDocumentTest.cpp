// Dragging selected mesh elements with the arrow tool, by mouse events at the view:
// a drag moves them and is one undo step; a drag that ends where it started moves
// nothing and leaves no undo step.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "ALayerManager.h"
#include "AMeshLayer.h"
#include "AScaleManager.h"
#include "CommandNumbers.h"
#include "FormatRealRoundTrip.h"
#include "ScratchApplicationFixture.h"

namespace {

class ArrowDragDocument : public ScratchApplicationFixture {
protected:
    AMeshLayer* MeshLayer()
    {
        return dynamic_cast<AMeshLayer*>(Front()->GetLayerManager()->GetLayerByName(String("Mesh")));
    }
    AGraphicMesh& Mesh() { return MeshLayer()->GetMesh(); }
    // The window point of a world point: the layer counts from its widget's corner.
    AScreenPoint16 Window(const APoint& world)
    {
        AScreenPoint16 out;
        MeshLayer()->LogicalToToolkit(MeshLayer()->WorldToScreen(world), &out);
        RES_Box box;
        RES_QueryBox(MeshLayer()->GetToolkitWidget(), &box);
        return AScreenPoint16{int16_t(out.x + box.x), int16_t(out.y + box.y)};
    }
    APoint Centroid(int32_t element)
    {
        AGraphicElement* e = Mesh().GraphicElementAt(element);
        APoint sum(0, 0);
        for (int k = 0; k < 3; ++k) {
            sum.x += e->GetNode(k)->GetPosition().x / 3;
            sum.y += e->GetNode(k)->GetPosition().y / 3;
        }
        return sum;
    }
    std::string Positions()
    {
        std::string out;
        char line[96];
        for (int32_t i = 0; i < Mesh().NodeCount(); ++i) {
            const APoint p = Mesh().GraphicNodeAt(i)->GetPosition();
            std::snprintf(line, sizeof line, "%.17g %.17g\n", p.x, p.y);
            out += line;
        }
        return out;
    }
    // Two triangles in the middle of the drawing, imported through the Import menu item.
    void ImportTwoElements()
    {
        const ARect drawing = Front()->GetScaleManager()->GetDrawingRect();
        const double x0 = drawing.GetX() + drawing.GetWidth() / 4, y0 = drawing.GetY() + drawing.GetHeight() / 4;
        const double w = drawing.GetWidth() / 4, h = drawing.GetHeight() / 4;
        const double xs[] = {x0, x0 + w, x0 + w, x0}, ys[] = {y0, y0, y0 + h, y0 + h};
        std::string text = "2 4\n";
        for (int i = 0; i < 4; ++i)
            text += "N " + std::to_string(i + 1) + " " + FormatRealRoundTrip(xs[i]).CStr() + " " +
                    FormatRealRoundTrip(ys[i]).CStr() + "\n";
        text += "E 1 1 2 3\nE 2 1 3 4\n";
        const std::string input = directory + "/two.txt";
        std::ofstream(input) << text;
        driver.AnswerFileChooser(input);
        driver.ChooseMenuItem(kCmdImportText);
    }
};

TEST_F(ArrowDragDocument, ADragBackToItsStartLeavesNoUndoStepAndMovesNothing)
{
    const struct {
        const char* what;
        int16_t endX, endY; // where the release comes, from the press
        bool moves;
    } cases[] = {
        {"a drag to the right", 30, 0, true},
        {"a drag out and back to its start", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string before, after, undoBefore, undoAfter;
        AScreenPoint16 press{};
        Then([&] { driver.ChooseComboElement("A*LayersCBox", "Mesh"); });
        Then([&] { ImportTwoElements(); });
        Then([&] {
            ASSERT_EQ(Mesh().ElementCount(), 2);
            press = Window(Centroid(0));
            // A click selects the element; the drag then takes the selection along.
            driver.AdvanceClock(2000);
            driver.MouseDown(press.x, press.y);
            driver.MouseUp(press.x, press.y);
        });
        Then([&] {
            before = Positions();
            undoBefore = driver.MenuItem(kCmdUndo).label;
            driver.AdvanceClock(2000);
            // The press and a first move, which the layer takes for a drag: the arrow tool
            // posts the drag tracker, which follows the rest with the button held.
            driver.MouseDown(press.x, press.y);
            driver.MouseMove(int16_t(press.x + 10), int16_t(press.y + 8));
        });
        Then([&] {
            driver.MouseMove(int16_t(press.x + 25), int16_t(press.y + 12));
            driver.MouseMove(int16_t(press.x + c.endX), int16_t(press.y + c.endY));
            driver.MouseUp(int16_t(press.x + c.endX), int16_t(press.y + c.endY));
            driver.MouseMove(int16_t(press.x + c.endX), int16_t(press.y + c.endY));
        });
        Then([&] {
            after = Positions();
            undoAfter = driver.MenuItem(kCmdUndo).label;
            driver.AnswerAlert("Don't Save");
            driver.Close();
        });
        Run();
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(after != before, c.moves) << before << "\n" << after;
        if (c.moves) {
            EXPECT_EQ(undoAfter, "Undo Drag");
        } else {
            EXPECT_EQ(undoAfter, undoBefore) << "a move of zero is no undo step";
        }
    }
}

} // namespace
