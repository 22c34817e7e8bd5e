// The sample meshing document through the real program and the real generator:
// "Automatic Mesh..." (616) on its mesh layer with the dialog answered fills the
// outline around the island, puts nodes at the wells, meshes finer inside the
// density contour, gives what the generator gives on the same lists, and the
// document saved, closed and reopened holds the same mesh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AAMGCommand.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "ALayerManager.h"
#include "AMG_MeshGlue.h"
#include "AMagicWandTool.h"
#include "AMenuBarManager.h"
#include "AMeshLayer.h"
#include "AScaleManager.h"
#include "AToolCommandFactories.h"
#include "CommandNumbers.h"
#include "EVENT.h"
#include "ScratchApplicationFixture.h"

namespace {

// WriteSample writes this file and the mesh-all test opens it, so a change to the contour texts
// below reaches that test only after the sample has been written again.
const std::string kSample = std::string(TESSORAND_EXAMPLES) + "/meshing.tsb";

// The sample's contours as contour text, inside the new document's drawing of 30 by 20.5: a
// pentagon outline of density 2 with a square island of density 0 (a hole) and two wells of
// size 0.6 on the domain layer; a square of density 0.8 on the density layer.
const char* const kDomainText = "6 2\n"
                                "3 2\n23 2\n27 10\n19 18\n3 16\n3 2\n"
                                "5 0\n"
                                "7 5\n11 5\n11 9\n7 9\n7 5\n"
                                "1 0.6\n18 8\n"
                                "1 0.6\n10 14\n";
// The square is 5 by 4. Its first vertex is repeated at the end to close it, which is why four
// corners are announced as 5 points.
const char* const kDensityText = "5 0.8\n"
                                 "16 11\n21 11\n21 15\n16 15\n16 11\n";

// What the generator double was handed, call by call: the outline's name and the lists' sizes.
std::vector<std::string> gDoubleCalls;

// Two triangles over the first outline's first four corners, in place of the generator.
void SquareGenerator(AMeshLayer* layer, const AMG_Preferences&, int32_t, const YBlock<AGraphicContour*>& boundary,
                     const YBlock<AGraphicContour*>& density, const YBlock<double>& densities,
                     const YBlock<APoint>& wells, const YBlock<double>&, const String& name)
{
    // std::to_string prints a double with six decimals, so a density of 1.5 is recorded as
    // "1.500000", and the expected text has to be spelled that way. Item(0) needs at least one
    // density in the list.
    gDoubleCalls.push_back(std::string(name.CStr()) + " " + std::to_string(boundary.Count()) + " " +
                           std::to_string(density.Count()) + " " + std::to_string(densities.Item(0)) + " " +
                           std::to_string(wells.Count()));
    // Only the first boundary contour is used. It must have at least four vertices, and the two
    // triangles cover it exactly only if it is a convex quadrilateral.
    AContour* outline = boundary.Item(0);
    AGraphicNode* corners[4];
    // Each corner becomes one node object that the triangles share. Separate nodes per triangle
    // would give six nodes where the test expects four.
    for (int32_t i = 0; i < 4; ++i)
        corners[i] = A_NEW AGraphicNode(outline->GetVertex(i));
    // The nodes are handed over only as corners of the elements. Corners 0 and 2 belong to both
    // triangles, and the test's count of four shows that a shared node enters the mesh once.
    layer->GetMesh().AddElement(A_NEW AGraphicElement(corners[0], corners[1], corners[2]));
    layer->GetMesh().AddElement(A_NEW AGraphicElement(corners[0], corners[2], corners[3]));
}

// A mesh as numbers and coordinates, compared whole.
struct MeshState {
    // The four lists follow the mesh's own index order, so two states are equal only if nodes and
    // elements also come in the same order.
    std::vector<int32_t> nodeNumbers;
    std::vector<APoint> positions;
    std::vector<int32_t> elementNumbers;
    // Node numbers of the corners of one element after another, in a flat list without separators.
    // Triangles 1-2-3 and 1-3-4 give 1 2 3 1 3 4.
    std::vector<int32_t> corners;

    // Starts from an empty state, so taking a second mesh into the same object replaces the first
    // instead of appending to it.
    void Take(AGraphicMesh& mesh)
    {
        *this = MeshState();
        for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
            nodeNumbers.push_back(mesh.NodeAt(i)->GetNumber());
            positions.push_back(mesh.NodeAt(i)->GetPosition());
        }
        for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
            AElement* element = mesh.ElementAt(i);
            elementNumbers.push_back(element->GetNumber());
            // Corners are stored as node numbers rather than pointers, so they can still be
            // compared after the mesh is gone or has been loaded again.
            for (uint16_t k = 0; k < element->NodeCount(); ++k)
                corners.push_back(element->GetNode(k)->GetNumber());
        }
    }
    // Compares coordinates exactly, without a tolerance. The tests rely on this to show that a
    // direct run and a reopened document give the very same numbers, not merely close ones.
    bool SamePositions(const MeshState& other) const
    {
        if (positions.size() != other.positions.size())
            return false;
        for (size_t i = 0; i < positions.size(); ++i)
            if (positions[i].x != other.positions[i].x || positions[i].y != other.positions[i].y)
                return false;
        return true;
    }
};

// Signed area from the first three corners, positive when they run counterclockwise with y
// pointing up. (0,0), (1,0), (0,1) gives 0.5, and swapping the last two corners gives -0.5.
double Area(const AElement* e)
{
    const APoint a = e->GetNode(0)->GetPosition(), b = e->GetNode(1)->GetPosition(), c = e->GetNode(2)->GetPosition();
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// The centroid of a triangle with area lies strictly inside it, so it serves as the one point that
// decides which region the triangle belongs to.
APoint Centroid(const AElement* e)
{
    const APoint a = e->GetNode(0)->GetPosition(), b = e->GetNode(1)->GetPosition(), c = e->GetNode(2)->GetPosition();
    return APoint((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3);
}

// Shoelace sum over neighbouring vertices. There is no wrap from last to first, so the contour
// must repeat its first vertex at the end. The island gives -20 + 44 + 36 - 28 = 32, halved to 16;
// without the closing pair it would come out as 30. The absolute value makes the winding
// irrelevant.
double PolygonArea(const AContour& contour)
{
    double twice = 0;
    for (int32_t i = 0; i + 1 < contour.VertexCount(); ++i) {
        const APoint p = contour.GetVertex(i), q = contour.GetVertex(i + 1);
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) / 2;
}

// The domain family's contours by what they are.
struct DomainContours {
    // These pointers are borrowed from the family, so they are good only while its document is
    // open.
    AGraphicContour* outline = nullptr;
    AGraphicContour* island = nullptr;
    std::vector<AGraphicContour*> wells;
    int32_t count = 0;

    // One-point contours are sorted out first because the wells have a parent too and would
    // otherwise be taken for the island. Among the rest, no parent means the outline. A second
    // outline or island would replace the first, so this suits only a family with one of each.
    explicit DomainContours(AGraphicContourFamily* family)
    {
        count = family->ContourCount();
        for (int32_t i = 0; i < count; ++i) {
            auto* contour = dynamic_cast<AGraphicContour*>(family->ContourAt(i));
            if (contour->IsOnePoint())
                wells.push_back(contour);
            else if (contour->GetParent() == nullptr)
                outline = contour;
            else
                island = contour;
        }
    }
};

// The tests queue their work with Then and start it with Run. Helpers that reach the document
// through Front() are called from inside those steps, and what a step finds is copied to locals
// that are checked after Run.
class AutomaticMeshDocument : public ScratchApplicationFixture {
protected:
    void TearDown() override
    {
        // The generator is set through a static function, so a double installed by one test would
        // outlive its fixture and be used by the next one.
        AAMGCommand::SetGenerator(nullptr);
        ScratchApplicationFixture::TearDown();
    }
    ALayer* LayerNamed(const char* name) { return Front()->GetLayerManager()->GetLayerByName(String(name)); }
    // Null when the layer of that name is not a mesh layer.
    AMeshLayer* MeshLayer() { return dynamic_cast<AMeshLayer*>(LayerNamed("Mesh")); }
    AGraphicContourFamily* FamilyOf(const char* name) { return AMagicWandTool::FamilyOf(LayerNamed(name)); }
    std::string Path(const std::string& name) const { return directory + "/" + name; }
    // Imports the contour text into the layer through the Import menu item.
    void Import(const char* layer, const char* text, const std::string& file)
    {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the menu command reads it.
        std::ofstream(file) << text;
        // The current layer decides where the import goes. It is switched here directly rather
        // than by user input, so the menus are marked dirty to have their state worked out again
        // before the item is chosen.
        Front()->GetLayerManager()->SetCurrentLayer(LayerNamed(layer));
        AMenuBarManager::MarkMenusDirty();
        // The answer is queued before the command that opens the chooser.
        driver.AnswerFileChooser(file);
        driver.ChooseMenuItem(kCmdImportText);
    }
    // Chooses "Automatic Mesh..." on the mesh layer and confirms its dialog as it opens.
    void ThenMeshAll()
    {
        // Three steps rather than one: the button can be pressed only once the dialog is open, and
        // the dialog opens as a result of the menu choice. The lambdas run after this function has
        // returned, so they capture nothing but the fixture.
        Then([this] {
            Front()->GetLayerManager()->SetCurrentLayer(MeshLayer());
            AMenuBarManager::MarkMenusDirty();
        });
        Then([this] { driver.ChooseMenuItem(kCmdMeshAll); });
        Then([this] { driver.PressButton("Ok*TButton"); });
    }
    // Forgets the earlier drawing and forces a full redraw, so the result counts the drawing of
    // one exposure alone. Two calls with the mesh layer shown and hidden can then be compared.
    size_t Drawn()
    {
        AWindow* window = Front()->WindowAt(0);
        driver.ClearDrawing(window->GetToolkitWindow());
        driver.Expose(window->GetToolkitWindow());
        driver.RunUntilIdle();
        return driver.Drawing(window->GetToolkitWindow()).size();
    }
    // The generator run directly on the sample's lists in the order the command hands them
    // over, into a layer of its own.
    MeshState DirectRun()
    {
        // Works on the contours of the open document, so it has to run in a step before the
        // document is closed.
        const DomainContours domain(FamilyOf("Domain Outline"));
        auto* square = dynamic_cast<AGraphicContour*>(FamilyOf("Density")->ContourAt(0));
        YBlock<AGraphicContour*> boundary, densityContours;
        YBlock<double> densities, wellSizes;
        YBlock<APoint> wells;
        boundary.InsertAt(domain.outline, -1);
        boundary.InsertAt(domain.island, -1);
        // The outline is in this list as well as in the boundary, since its density 2 holds
        // wherever no inner contour sets another. Contours and densities are parallel lists: the
        // outline goes with 2, the square with 0.8. The island appears only as a boundary.
        densityContours.InsertAt(domain.outline, -1);
        densities.InsertAt(2, -1);
        densityContours.InsertAt(square, -1);
        densities.InsertAt(0.8, -1);
        // Positions and sizes are parallel lists as well. Both wells of the sample have size 0.6,
        // so one constant serves for each.
        for (AGraphicContour* well : domain.wells) {
            wells.InsertAt(well->GetVertex(0), -1);
            wellSizes.InsertAt(0.6, -1);
        }
        AMG_Preferences preferences;
        int32_t passes = 0;
        // Takes preferences and passes from the installed settings function for the front
        // document, without a dialog. Other settings than the command's would give another mesh
        // and make the comparison meaningless.
        AToolCommandFactories::Installed().meshSettings(Front(), &preferences, &passes);
        // A separate layer keeps this run out of the document's mesh. It is destroyed on return,
        // so the result leaves as a MeshState of plain numbers.
        AMeshLayer layer;
        AMG_GenerateMesh(&layer, preferences, passes, boundary, densityContours, densities, wells, wellSizes,
                         String("Direct"));
        MeshState state;
        state.Take(layer.GetMesh());
        return state;
    }
};

// Writes the sample: TESSORAND_WRITE_SAMPLES=1 test_e2e --gtest_filter=AutomaticMeshDocument.WriteSample
TEST_F(AutomaticMeshDocument, WriteSample)
{
    // Without the variable the test is skipped, so an ordinary test run does not overwrite the
    // sample that another test reads.
    if (std::getenv("TESSORAND_WRITE_SAMPLES") == nullptr)
        GTEST_SKIP() << "writes examples/meshing.tsb when asked";
    Then([&] { Import("Domain Outline", kDomainText, Path("domain.txt")); });
    Then([&] { Import("Density", kDensityText, Path("density.txt")); });
    Then([&] {
        // The four are the outline, the island and two wells. An ASSERT in a lambda returns from
        // that step only, here before Save As, so a wrong count leaves the file on disk as it was.
        ASSERT_EQ(FamilyOf("Domain Outline")->ContourCount(), 4);
        ASSERT_EQ(FamilyOf("Density")->ContourCount(), 1);
        Front()->GetLayerManager()->SetCurrentLayer(LayerNamed("Domain Outline"));
        driver.AnswerFileChooser(kSample);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run();
}

TEST_F(AutomaticMeshDocument, MeshAllFillsTheSampleAsTheGeneratorDoesAndTheMeshSurvivesSaveAndReopen)
{
    const std::string saved = Path("meshed.tsb");
    // Filled while the document is open and checked after the program has ended. Some fields start
    // at values that would pass, such as clockwise at 0; the check for more than 50 elements
    // catches a run in which the measuring step never got that far.
    struct {
        int32_t outlineParent = -1, wellsOfOutline = 0;
        double outlineArea = 0, islandArea = 0, meshArea = 0;
        int32_t outsideOutline = 0, insideIsland = 0, clockwise = 0;
        std::vector<bool> wellHasNode;
        double meanInsideDensity = 0, meanOutside = 0;
        bool visible = false;
        size_t drawnBefore = 0, drawnAfter = 0;
        std::vector<std::string> alerts;
    } seen;
    MeshState meshed, direct;
    ThenMeshAll();
    Then([&] {
        const DomainContours domain(FamilyOf("Domain Outline"));
        ASSERT_EQ(domain.count, 4);
        ASSERT_TRUE(domain.outline && domain.island);
        AContour* outline = domain.outline;
        AContour* island = domain.island;
        AContour* square = FamilyOf("Density")->ContourAt(0);
        // Holds 1 or 0 for whether the island's parent is the outline, and stays -1 if the step
        // stops before this point.
        seen.outlineParent = island->GetParent() == outline;
        for (AContour* well : domain.wells)
            seen.wellsOfOutline += well->GetParent() == outline;
        // In the coordinates of the contour text the outline's area is 320 and the island's 16, so
        // the triangles should add up to 304.
        seen.outlineArea = PolygonArea(*outline);
        seen.islandArea = PolygonArea(*island);
        AMeshLayer* layer = MeshLayer();
        AGraphicMesh& mesh = layer->GetMesh();
        seen.visible = layer->IsVisible() == 1;
        double inside = 0, outside = 0;
        int32_t insideCount = 0, outsideCount = 0;
        for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
            const AElement* element = mesh.ElementAt(i);
            const double area = Area(element);
            const APoint c = Centroid(element);
            // The areas are added with their sign, so an inverted triangle lowers the sum as well
            // as being counted. The count also takes in triangles of zero area.
            seen.meshArea += area;
            seen.clockwise += area <= 0;
            // Both checks are strict: a centroid that is not clearly inside the outline counts as
            // outside it, and one that is not clearly outside the island counts as inside it.
            seen.outsideOutline += outline->RelationToPoint(c) != AContour::kPointInside;
            seen.insideIsland += island->RelationToPoint(c) != AContour::kPointOutside;
            // A triangle that straddles the density contour goes entirely to the side its centroid
            // lies on.
            if (square->RelationToPoint(c) == AContour::kPointInside) {
                inside += area;
                ++insideCount;
            } else {
                outside += area;
                ++outsideCount;
            }
        }
        // An empty group gives 0 instead of a division by zero. The later checks then fail, since
        // the inside mean must be above 0 and also below half the outside mean.
        seen.meanInsideDensity = insideCount > 0 ? inside / insideCount : 0;
        seen.meanOutside = outsideCount > 0 ? outside / outsideCount : 0;
        for (AContour* contour : domain.wells) {
            // A node must lie exactly on the well, with no tolerance. One that is merely near
            // would mean the well was not used as a mesh point.
            const APoint well = contour->GetVertex(0);
            bool found = false;
            for (int32_t n = 0; n < mesh.NodeCount(); ++n)
                found |= mesh.NodeAt(n)->GetPosition().x == well.x && mesh.NodeAt(n)->GetPosition().y == well.y;
            seen.wellHasNode.push_back(found);
        }
        meshed.Take(mesh);
        // The names refer to the mesh being absent or present, not to the order of measuring: the
        // visible mesh is drawn first, then the layer is hidden for the count without it. It is
        // shown again before the document is saved.
        seen.drawnAfter = Drawn();
        layer->SetVisible(0);
        seen.drawnBefore = Drawn();
        layer->SetVisible(1);
        // Runs here because the contours it reads belong to the document that is still open.
        direct = DirectRun();
        for (const auto& alert : driver.Alerts())
            seen.alerts.push_back(alert.text);
        driver.AnswerFileChooser(saved);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run({kSample});

    // The streamed text is evaluated only when the expectation fails, which is when the list has a
    // first entry.
    EXPECT_TRUE(seen.alerts.empty()) << seen.alerts.front();
    EXPECT_EQ(seen.outlineParent, 1) << "the island is the outline's child";
    EXPECT_EQ(seen.wellsOfOutline, 2);
    // Stops the test if hardly anything was meshed, because the zero counts below would hold for
    // an empty mesh too.
    ASSERT_GT(meshed.elementNumbers.size(), 50u);
    EXPECT_EQ(seen.clockwise, 0);
    EXPECT_EQ(seen.outsideOutline, 0);
    EXPECT_EQ(seen.insideIsland, 0) << "the island of density 0 is a hole";
    // Gaps would make the sum too small and overlaps too large. With an outline of 320 the
    // tolerance is 3.2e-7, enough for rounding but not for a lost triangle.
    EXPECT_NEAR(seen.meshArea, seen.outlineArea - seen.islandArea, 1e-9 * seen.outlineArea);
    EXPECT_EQ(seen.wellHasNode, (std::vector<bool>{true, true}));
    EXPECT_GT(seen.meanInsideDensity, 0);
    EXPECT_LT(seen.meanInsideDensity, 0.5 * seen.meanOutside) << "finer inside the density contour";
    EXPECT_TRUE(seen.visible);
    EXPECT_GT(seen.drawnAfter, seen.drawnBefore) << "the mesh is drawn";
    // Exact equality depends on the order of the lists as well as on their contents, because the
    // nodes are compared index by index.
    EXPECT_TRUE(meshed.SamePositions(direct)) << "the command hands the generator the sample's lists";
    EXPECT_EQ(meshed.corners, direct.corners);
    EXPECT_EQ(meshed.nodeNumbers, direct.nodeNumbers);

    // The second Run starts the program again with the saved file, so this state comes from what
    // was written to disk and not from objects of the first run.
    MeshState reopened;
    Then([&] {
        reopened.Take(MeshLayer()->GetMesh());
        driver.Close();
    });
    Run({saved});
    EXPECT_TRUE(reopened.SamePositions(meshed));
    EXPECT_EQ(reopened.nodeNumbers, meshed.nodeNumbers);
    EXPECT_EQ(reopened.elementNumbers, meshed.elementNumbers);
    EXPECT_EQ(reopened.corners, meshed.corners);
}

TEST_F(AutomaticMeshDocument, ASquareOutlineIsMeshedThroughTheCommandByAGeneratorDouble)
{
    const std::string saved = Path("square.tsb");
    // The record is a global, so calls left by an earlier test would otherwise show up here.
    gDoubleCalls.clear();
    AAMGCommand::SetGenerator(SquareGenerator);
    MeshState meshed;
    bool visible = false;
    Then([&] { Import("Domain Outline", "5 1.5\n2 2\n12 2\n12 12\n2 12\n2 2\n", Path("square.txt")); });
    ThenMeshAll();
    Then([&] {
        AGraphicMesh& mesh = MeshLayer()->GetMesh();
        meshed.Take(mesh);
        visible = MeshLayer()->IsVisible() == 1;
        driver.AnswerFileChooser(saved);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run();
    // The parts are the name, 1 boundary contour, 1 density contour, its density 1.5 and 0 wells.
    // The density contour is the outline itself. A list of one entry also shows that the generator
    // was called once.
    EXPECT_EQ(gDoubleCalls, std::vector<std::string>{"Domain Outline 1 1 1 1.500000 0"});
    // Elements are numbered from 1 in the order the double added them.
    EXPECT_EQ(meshed.elementNumbers, (std::vector<int32_t>{1, 2}));
    // Two triangles have six corners, but the two on the diagonal are shared, which leaves four
    // nodes.
    EXPECT_EQ(meshed.nodeNumbers.size(), 4u);
    EXPECT_TRUE(visible);

    MeshState reopened;
    Then([&] {
        reopened.Take(MeshLayer()->GetMesh());
        driver.Close();
    });
    Run({saved});
    EXPECT_TRUE(reopened.SamePositions(meshed));
    EXPECT_EQ(reopened.nodeNumbers, meshed.nodeNumbers);
    EXPECT_EQ(reopened.corners, meshed.corners);
}

// A square of density 0.3 asks for some 10,000 elements: the count question comes, declined once,
// and answered yes once with a Ctrl-C queued as it returns. The clock moves 10 ms at each reading,
// so the progress dialog handles that input at a refresh some 2,000 triangles into the front. Both
// runs leave the layer's earlier triangle alone, add nothing and show no message.
TEST_F(AutomaticMeshDocument, ACtrlCDuringTheFrontAndADeclinedCountQuestionLeaveTheMeshLayerAsItWas)
{
    // What one attempt leaves behind, copied out so that both attempts can be checked by the same
    // loop after Run.
    struct Outcome {
        MeshState mesh;
        std::vector<std::string> alerts;
        size_t windows = 0;
    };
    MeshState before;
    Outcome declined, stopped;
    size_t windows = 0;
    // Every step queues input: a step that queues none ends the program's run.
    auto take = [&](Outcome* outcome) {
        outcome->mesh.Take(MeshLayer()->GetMesh());
        for (const auto& alert : driver.Alerts())
            outcome->alerts.push_back(alert.text);
        // Compared with the count taken before the first attempt, so a dialog left open shows up
        // as a surplus window.
        outcome->windows = driver.OpenWindows().size();
    };
    Then([&] {
        // The outline covers 26 by 16, an area of 416. Equilateral triangles of side 0.3 cover
        // about 0.039 each, which gives roughly 10,700 and fits the size the test needs.
        Import("Domain Outline", "5 0.3\n2 2\n28 2\n28 18\n2 18\n2 2\n", Path("square.txt"));
        // This triangle lies beyond the outline's corner at (28, 18) but still on the drawing. It
        // gives the layer contents that a stopped or declined run could damage.
        AGraphicNode* corners[3] = {A_NEW AGraphicNode(APoint(28.5, 18.5)), A_NEW AGraphicNode(APoint(29.5, 18.5)),
                                    A_NEW AGraphicNode(APoint(29, 19.5))};
        MeshLayer()->GetMesh().AddElement(A_NEW AGraphicElement(corners[0], corners[1], corners[2]));
        before.Take(MeshLayer()->GetMesh());
        windows = driver.OpenWindows().size();
        // Queued before the command is chosen, because the question comes up only after the dialog
        // is confirmed.
        driver.AnswerAlertWith(0);
    });
    ThenMeshAll();
    Then([&] {
        take(&declined);
        // Set only after the declined attempt, and put back to 0 before the program closes, so the
        // moving clock affects the second attempt alone.
        driver.SetClockStep(10);
        // Ctrl-C typed into the progress dialog as the question closes.
        driver.AnswerAlertWith(4, [this] { driver.Key(EVENT_KEY_CHAR, 'c', EVENT_MOD_CTRL); });
        // The mesh layer is still current from the first attempt, so the item is chosen without
        // switching layers again.
        driver.ChooseMenuItem(kCmdMeshAll);
    });
    Then([&] { driver.PressButton("Ok*TButton"); });
    Then([&] {
        take(&stopped);
        driver.SetClockStep(0);
        // The added outline and triangle have changed the document, so closing it asks about
        // saving.
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();

    // The spelling is that of the program's message. Only the beginning is compared, by rfind from
    // position 0, because the estimated count follows it.
    const std::string question = "Auto Mesh Generator is about to create a mesh with approxematly ";
    ASSERT_EQ(before.elementNumbers.size(), 1u);
    for (const Outcome* outcome : {&declined, &stopped}) {
        SCOPED_TRACE(outcome == &declined ? "declined" : "Ctrl-C");
        EXPECT_EQ(outcome->mesh.nodeNumbers, before.nodeNumbers);
        EXPECT_TRUE(outcome->mesh.SamePositions(before));
        EXPECT_EQ(outcome->mesh.elementNumbers, before.elementNumbers);
        EXPECT_EQ(outcome->mesh.corners, before.corners);
        EXPECT_EQ(outcome->windows, windows) << "the progress dialog is closed";
    }
    ASSERT_EQ(declined.alerts.size(), 1u);
    EXPECT_EQ(declined.alerts[0].rfind(question, 0), 0u) << declined.alerts[0];
    // The driver's alerts add up over the whole run, so the second outcome holds the first
    // question too. Its own is at index 1, and equal texts mean that the same count was estimated
    // both times.
    ASSERT_EQ(stopped.alerts.size(), 2u) << "the count question again, and no message";
    EXPECT_EQ(stopped.alerts[1], declined.alerts[0]);
}

} // namespace
