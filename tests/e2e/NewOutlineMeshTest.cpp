// Automatic Mesh on outlines of density 0, as a newly drawn outline has: they cannot be
// meshed, and the user is told which and why. The generator is a stand-in that fills each
// outline it is handed with one triangle.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AAMGCommand.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "AGraphicMesh.h"
#include "ALayerManager.h"
#include "AMagicWandTool.h"
#include "AMeshLayer.h"
#include "AScaleManager.h"
#include "CommandNumbers.h"
#include "ScratchApplicationFixture.h"

namespace {

// The outlines the generator was handed, by display name; each gets one triangle.
std::vector<std::string> gMeshed;

// Takes the first three vertices of the first boundary outline and ignores densities, holes of any
// kind and preferences. An outline with fewer than three vertices would not do.
void OneTriangle(AMeshLayer* layer, const AMG_Preferences&, int32_t, const YBlock<AGraphicContour*>& boundary,
                 const YBlock<AGraphicContour*>&, const YBlock<double>&, const YBlock<APoint>&, const YBlock<double>&,
                 const String& name)
{
    // Recorded on every call, so the list shows which outlines got past the density check and in
    // what order.
    gMeshed.push_back(name.CStr());
    AContour* outline = boundary.Item(0);
    layer->GetMesh().AddElement(A_NEW AGraphicElement(A_NEW AGraphicNode(outline->GetVertex(0)),
                                                      A_NEW AGraphicNode(outline->GetVertex(1)),
                                                      A_NEW AGraphicNode(outline->GetVertex(2))));
}

// The generator and gMeshed outlive a single test, so the fixture resets both around each one.
class NewOutlineMesh : public ScratchApplicationFixture {
protected:
    void SetUp() override
    {
        ScratchApplicationFixture::SetUp();
        gMeshed.clear();
    }
    void TearDown() override
    {
        AAMGCommand::SetGenerator(nullptr);
        ScratchApplicationFixture::TearDown();
    }
    ALayer* LayerNamed(const char* name) { return Front()->GetLayerManager()->GetLayerByName(String(name)); }
    AMeshLayer* MeshLayer() { return dynamic_cast<AMeshLayer*>(LayerNamed("Mesh")); }
};

TEST_F(NewOutlineMesh, AutomaticMeshNamesTheOutlinesItSkipsForTheirZeroDensity)
{
    // Two squares of density 0, as a newly drawn outline has, and one of density 2 between
    // them, imported into the domain layer through its Import menu item.
    const std::string input = directory + "/outlines.txt";
    // Each block opens with its point count and density. Five points make a square because the
    // last repeats the first. The squares span x from 1 to 5, 8 to 12 and 15 to 19, so they do not
    // touch, and only the middle one may be meshed.
    std::ofstream(input) << "5 0\n1 1\n5 1\n5 5\n1 5\n1 1\n"
                            "5 2\n8 1\n12 1\n12 5\n8 5\n8 1\n"
                            "5 0\n15 1\n19 1\n19 5\n15 5\n15 1\n";
    // -1 cannot be a real count, so it shows that the step reading the mesh was never reached.
    int32_t contours = 0, elements = -1;
    std::vector<std::string> meshed;
    std::string undo;
    size_t alertsBefore = 0;
    AAMGCommand::SetGenerator(OneTriangle);
    Then([&] {
        driver.AnswerFileChooser(input);
        driver.ChooseMenuItem(kCmdImportText);
    });
    Then([&] {
        contours = AMagicWandTool::FamilyOf(LayerNamed("Domain Outline"))->ContourCount();
        // The import went to the domain layer; the mesh command is chosen with the mesh layer
        // current, hence the switch in between.
        driver.ChooseComboElement("A*LayersCBox", "Mesh");
    });
    Then([&] { driver.ChooseMenuItem(kCmdMeshAll); });
    Then([&] {
        // Taken just before OK is pressed, so the next alert will have exactly this index in
        // driver.Alerts().
        alertsBefore = driver.Alerts().size();
        // Queued before the button press, because the alert appears while the press is being
        // handled.
        driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        elements = MeshLayer()->GetMesh().ElementCount();
        meshed = gMeshed;
        undo = driver.MenuItem(kCmdUndo).label;
        // The imported outlines changed the document, so closing it raises the save question.
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    ASSERT_EQ(contours, 3) << "the outlines were not imported";
    EXPECT_EQ(meshed, (std::vector<std::string>{"Domain Outline 2"})) << "the others are skipped";
    EXPECT_EQ(elements, 1);
    // Must hold before the text is read, as alertsBefore is used as an index right below.
    ASSERT_GT(driver.Alerts().size(), alertsBefore) << "nothing told the user";
    // Both skipped outlines share one alert, a line for each.
    EXPECT_EQ(driver.Alerts()[alertsBefore].text,
              "The outline Domain Outline 1 was not meshed: its density is 0, it must be greater than 0.\n"
              "The outline Domain Outline 3 was not meshed: its density is 0, it must be greater than 0.");
    // Two alerts in all also rules out a separate message for each skipped outline.
    EXPECT_EQ(driver.Alerts().size(), alertsBefore + 2) << "one alert, then the save question";
    EXPECT_EQ(undo, "Cant Undo") << "automatic meshing is no undo step";
}

TEST_F(NewOutlineMesh, AnOutlineJustDrawnIsNamedWithItsDensityByAutomaticMesh)
{
    std::vector<AScreenPoint16> corners;
    int32_t contours = 0, elements = -1;
    std::string valuesTitle;
    size_t alertsBefore = 0;
    // A square drawn with the outline tool on the domain layer: a click on each corner, the
    // last one on the first corner again, which closes it.
    Then([&] {
        const ARect drawing = Front()->GetScaleManager()->GetDrawingRect();
        ALayer* domain = LayerNamed("Domain Outline");
        // Turns fractions of the drawing into mouse coordinates: world point, then screen, then
        // toolkit position, to which the widget's own offset is added. For example 0.2 of the
        // width is a fifth of the way across the drawing.
        const auto at = [&](double fx, double fy) {
            AScreenPoint16 out;
            domain->LogicalToToolkit(domain->WorldToScreen(APoint(drawing.GetX() + fx * drawing.GetWidth(),
                                                                  drawing.GetY() + fy * drawing.GetHeight())),
                                     &out);
            RES_Box box;
            RES_QueryBox(domain->GetToolkitWidget(), &box);
            return AScreenPoint16{int16_t(out.x + box.x), int16_t(out.y + box.y)};
        };
        // Filled in during the first step, since the conversion needs the open document; click
        // reads the corners only in later steps.
        corners = {at(0.2, 0.2), at(0.5, 0.2), at(0.5, 0.5), at(0.2, 0.5)};
        driver.PressButton("CreateGeoContour*ToolButton");
    });
    const auto click = [&](size_t corner) {
        // Moves the clock on before each press, so that successive clicks are well apart in time.
        driver.AdvanceClock(2000);
        driver.MouseDown(corners[corner].x, corners[corner].y);
        driver.MouseUp(corners[corner].x, corners[corner].y);
    };
    Then([&] { click(0); });
    Then([&] {
        // Corners 1, 2 and 3 follow the first click, and the return to corner 0 closes the square.
        for (size_t corner : {1, 2, 3, 0})
            click(corner);
        driver.MouseMove(int16_t(corners[0].x + 40), corners[0].y);
    });
    // Its values dialog opens; OK leaves the density at 0.
    Then([&] {
        // Read while the dialog is in front; if none had opened, the title would still be that of
        // the new document.
        valuesTitle = driver.Title();
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        contours = AMagicWandTool::FamilyOf(LayerNamed("Domain Outline"))->ContourCount();
        driver.AdvanceClock(2000);
        driver.ChooseComboElement("A*LayersCBox", "Mesh");
    });
    Then([&] { driver.ChooseMenuItem(kCmdMeshAll); });
    Then([&] {
        alertsBefore = driver.Alerts().size();
        driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        elements = MeshLayer()->GetMesh().ElementCount();
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    // Checked ahead of the rest, because without the dialog the OK press and the steps after it
    // would not mean what they say.
    EXPECT_NE(valuesTitle, "untitled") << "the new outline's values dialog did not open";
    ASSERT_EQ(contours, 1) << "the outline was not drawn";
    // Zero, unlike the initial -1, shows that the mesh was read and found empty; the empty gMeshed
    // shows that the generator was not called at all.
    EXPECT_EQ(elements, 0);
    EXPECT_TRUE(gMeshed.empty());
    ASSERT_GT(driver.Alerts().size(), alertsBefore) << "nothing told the user";
    EXPECT_EQ(driver.Alerts()[alertsBefore].text,
              "The outline Domain Outline 1 was not meshed: its density is 0, it must be greater than 0.");
}

} // namespace
