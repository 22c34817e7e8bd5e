// Editing an imported mesh through the real program: a selection refined, smoothed,
// and the mesh renumbered with optimisation from the menus, each step undone and redone
// through the Undo item, then saved, closed and reopened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "ALayerManager.h"
#include "AMenuBarManager.h"
#include "AMeshLayer.h"
#include "AScaleManager.h"
#include "CommandNumbers.h"
#include "EVENT.h"
#include "FormatRealRoundTrip.h"
#include "ScratchApplicationFixture.h"

namespace {

constexpr int kSide = 5;       // nodes along each side of the imported grid
constexpr double kSpacing = 3; // world units between grid lines, inside the new drawing

// Every element with its number, selection and nodes, then every node with its number,
// selection and exact position.
std::string Snapshot(AGraphicMesh& mesh)
{
    std::string out;
    char line[160];
    for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
        AGraphicElement* e = mesh.GraphicElementAt(i);
        std::snprintf(line, sizeof line, "e%d%s %d %d %d\n", e->GetNumber(), e->IsSelected() ? "*" : "",
                      e->GetNode(0)->GetNumber(), e->GetNode(1)->GetNumber(), e->GetNode(2)->GetNumber());
        out += line;
    }
    for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
        AGraphicNode* n = mesh.GraphicNodeAt(i);
        std::snprintf(line, sizeof line, "n%d%s %.17g %.17g\n", n->GetNumber(), n->IsSelected() ? "*" : "",
                      n->GetPosition().x, n->GetPosition().y);
        out += line;
    }
    return out;
}

// What one step left, and what its undo and redo gave.
struct Step {
    std::string before, after, undone, redone;
    std::string undoLabel, redoLabel;
    double areaAfter = 0;
    bool soundAfter = false, soundUndone = false, soundRedone = false;
};

class MeshEditDocument : public ScratchApplicationFixture {
protected:
    AMeshLayer* MeshLayer()
    {
        return dynamic_cast<AMeshLayer*>(Front()->GetLayerManager()->GetLayerByName(String("Mesh")));
    }
    AGraphicMesh& Mesh() { return MeshLayer()->GetMesh(); }
    std::string Path(const std::string& name) const { return directory + "/" + name; }
    // A kSide x kSide grid of nodes inside the drawing, each square split into two triangles,
    // the inner nodes pushed off the grid so that smoothing moves them.
    std::string GridText(const ARect& drawing)
    {
        const double x0 = drawing.GetX() + kSpacing, y0 = drawing.GetY() + kSpacing;
        const int squares = kSide - 1;
        std::string text = std::to_string(2 * squares * squares) + " " + std::to_string(kSide * kSide) + "\n";
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                const bool inner = r > 0 && c > 0 && r < squares && c < squares;
                const double x = x0 + kSpacing * c + (inner ? 0.27 * ((r + 2 * c) % 3 - 1) : 0);
                const double y = y0 + kSpacing * r + (inner ? 0.21 * ((2 * r + c) % 3 - 1) : 0);
                text += "N " + std::to_string(r * kSide + c + 1) + " " + FormatRealRoundTrip(x).CStr() + " " +
                        FormatRealRoundTrip(y).CStr() + "\n";
            }
        int number = 0;
        for (int r = 0; r < squares; ++r)
            for (int c = 0; c < squares; ++c) {
                const int a = r * kSide + c + 1;
                text += "E " + std::to_string(++number) + " " + std::to_string(a) + " " + std::to_string(a + 1) + " " +
                        std::to_string(a + kSide + 1) + "\n";
                text += "E " + std::to_string(++number) + " " + std::to_string(a) + " " +
                        std::to_string(a + kSide + 1) + " " + std::to_string(a + kSide) + "\n";
            }
        return text;
    }
    std::function<void()> carried;
    bool Sound() { return Mesh().HasNoOverlaps(); }
    // Queues a step that first takes the look the step before left: the program ends at a wait
    // that brings no input, so a look goes with the input that follows it.
    void ThenCarrying(std::function<void()> step)
    {
        Then([look = std::move(carried), step] {
            if (look)
                look();
            step();
        });
        carried = nullptr;
    }
    // Queues a step: its command (chosen in the first call, answered in the rest), then
    // Undo and Redo from the menu, the mesh taken after each; then the look after it.
    void ThenStep(Step& step, std::vector<std::function<void()>> command, std::function<void()> after)
    {
        ThenCarrying([this, &step, first = command.front()] {
            step.before = Snapshot(Mesh());
            first();
        });
        for (size_t i = 1; i < command.size(); ++i)
            Then(command[i]);
        Then([this, &step] {
            step.after = Snapshot(Mesh());
            step.areaAfter = Mesh().TotalArea();
            step.soundAfter = Sound();
            step.undoLabel = driver.MenuItem(kCmdUndo).label;
            driver.ChooseMenuItem(kCmdUndo);
        });
        Then([this, &step] {
            step.undone = Snapshot(Mesh());
            step.soundUndone = Sound();
            step.redoLabel = driver.MenuItem(kCmdUndo).label;
            driver.ChooseMenuItem(kCmdUndo);
        });
        carried = [this, &step, after] {
            step.redone = Snapshot(Mesh());
            step.soundRedone = Sound();
            after();
        };
    }
    static void ExpectUndoneAndRedone(const Step& step, const char* name)
    {
        SCOPED_TRACE(name);
        EXPECT_NE(step.after, step.before) << "the step changed the mesh";
        EXPECT_EQ(step.undoLabel, std::string("Undo ") + name);
        EXPECT_EQ(step.redoLabel, std::string("Redo ") + name);
        EXPECT_EQ(step.undone, step.before);
        EXPECT_EQ(step.redone, step.after);
        EXPECT_TRUE(step.soundAfter && step.soundUndone && step.soundRedone) << "no overlapping elements";
    }
};

TEST_F(MeshEditDocument, ImportSelectRefineSmoothRenumberEachUndoneAndRedoneThenSavedAndReopened)
{
    const std::string input = Path("grid.txt");
    const std::string saved = Path("edited.tsb");
    const int32_t squares = kSide - 1;
    double importedArea = 0;
    int32_t importedElements = 0, importedNodes = 0, selectedElements = 0;
    Step refine, smooth, renumber;
    int32_t refinedElements = 0, refinedNodes = 0;
    std::vector<int32_t> elementNumbers, nodeNumbers;
    int32_t bandwidthBefore = 0, bandwidthAfter = 0;
    std::string beforeSave;
    Then([&] {
        Front()->GetLayerManager()->SetCurrentLayer(MeshLayer());
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] {
        std::ofstream(input) << GridText(Front()->GetScaleManager()->GetDrawingRect());
        driver.AnswerFileChooser(input);
        driver.ChooseMenuItem(kCmdImportText);
    });
    Then([&] {
        importedElements = Mesh().ElementCount();
        importedNodes = Mesh().NodeCount();
        importedArea = Mesh().TotalArea();
        // The two triangles of the centre square, as the arrow tool selects them.
        Mesh().DeselectAllParts(MeshLayer(), 0);
        const int32_t centre = 2 * (squares * (squares / 2) + squares / 2);
        Mesh().GraphicElementAt(centre)->Select(MeshLayer());
        Mesh().GraphicElementAt(centre + 1)->Select(MeshLayer());
        selectedElements = Mesh().SelectedElementCount();
        AMenuBarManager::MarkMenusDirty();
    });
    auto saveAs = [&] {
        bandwidthAfter = Mesh().Bandwidth();
        for (int32_t i = 0; i < Mesh().ElementCount(); ++i)
            elementNumbers.push_back(Mesh().ElementAt(i)->GetNumber());
        for (int32_t i = 0; i < Mesh().NodeCount(); ++i)
            nodeNumbers.push_back(Mesh().NodeAt(i)->GetNumber());
        beforeSave = Snapshot(Mesh());
        driver.AnswerFileChooser(saved);
        driver.ChooseMenuItem(kCmdSaveAs);
    };
    ThenStep(refine, {[&] { driver.ChooseMenuItem(AMeshLayer::kRefine); }}, [&] {
        refinedElements = Mesh().ElementCount();
        refinedNodes = Mesh().NodeCount();
    });
    // Each step starts in the one before's last look.
    ThenStep(smooth, {[&] { driver.ChooseMenuItem(AMeshLayer::kSmooth); }},
             [&] { bandwidthBefore = Mesh().Bandwidth(); });
    ThenStep(renumber,
             {[&] { driver.ChooseMenuItem(AMeshLayer::kRenumber); },
              [&] {
                  driver.PressButton("Optimize*TButton");
                  driver.PressButton("Ok*TButton");
              }},
             [] {});
    ThenCarrying(saveAs);
    Then([&] { driver.Close(); });
    Run();

    EXPECT_TRUE(driver.Alerts().empty()) << driver.Alerts().front().text;
    ASSERT_EQ(importedElements, 2 * squares * squares);
    ASSERT_EQ(importedNodes, kSide * kSide);
    ASSERT_EQ(selectedElements, 2);

    // Both selected triangles split into four, their four outer neighbours halved: five new
    // nodes (four sides and the shared diagonal), 2 * 3 + 4 more elements.
    ExpectUndoneAndRedone(refine, "Refine");
    EXPECT_EQ(refinedElements, importedElements + 10);
    EXPECT_EQ(refinedNodes, importedNodes + 5);
    EXPECT_NEAR(refine.areaAfter, importedArea, 1e-9 * importedArea);

    // Smoothing moves nodes only: the same elements on the same nodes, the area kept.
    ExpectUndoneAndRedone(smooth, "Smooth");
    EXPECT_EQ(smooth.after.substr(0, smooth.after.find('n')), smooth.before.substr(0, smooth.before.find('n')));
    EXPECT_NEAR(smooth.areaAfter, importedArea, 1e-9 * importedArea);

    ExpectUndoneAndRedone(renumber, "Renumber");
    ASSERT_FALSE(elementNumbers.empty());
    for (size_t i = 0; i < elementNumbers.size(); ++i)
        EXPECT_EQ(elementNumbers[i], int32_t(i + 1)) << "elements numbered consecutively from 1";
    std::vector<int32_t> sortedNodes = nodeNumbers;
    std::sort(sortedNodes.begin(), sortedNodes.end());
    for (size_t i = 0; i < sortedNodes.size(); ++i)
        EXPECT_EQ(sortedNodes[i], int32_t(i + 1)) << "nodes numbered 1 to n";
    EXPECT_LE(bandwidthAfter, bandwidthBefore) << "the optimised numbering";

    std::string reopened;
    Then([&] {
        reopened = Snapshot(Mesh());
        driver.Close();
    });
    Run({saved});
    EXPECT_EQ(reopened, beforeSave);
}

// Renumber with "Optimize" stopped by a Ctrl-C typed as its dialog closes: the progress dialog
// lets the key through at once, the search stops, and the mesh keeps the numbers it had, with nothing
// to undo and no message.
TEST_F(MeshEditDocument, CtrlCDuringTheOptimizationKeepsTheNumbers)
{
    const std::string input = Path("scattered.txt");
    std::string imported, after, optimized, undoLabel;
    size_t windows = 0, windowsAfter = 0, alerts = 0;
    RES_Obj document = nullptr;
    Then([&] {
        Front()->GetLayerManager()->SetCurrentLayer(MeshLayer());
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] {
        // The grid's nodes numbered 7 apart around the count, so that renumbering changes them.
        std::string text = GridText(Front()->GetScaleManager()->GetDrawingRect());
        std::string scattered;
        size_t at = 0;
        for (int line = 0; at < text.size(); ++line) {
            size_t end = text.find('\n', at);
            std::string row = text.substr(at, end - at);
            if (row.rfind("N ", 0) == 0) {
                const int node = line - 1;
                row = "N " + std::to_string(node * 7 % (kSide * kSide) + 1) + row.substr(row.find(' ', 2));
            }
            scattered += row + "\n";
            at = end + 1;
        }
        std::ofstream(input) << scattered;
        driver.AnswerFileChooser(input);
        driver.ChooseMenuItem(kCmdImportText);
    });
    Then([&] {
        imported = Snapshot(Mesh());
        windows = driver.OpenWindows().size();
        document = driver.FrontWindow();
        driver.ChooseMenuItem(AMeshLayer::kRenumber);
    });
    Then([&] {
        driver.PressButton("Optimize*TButton");
        driver.PressButton("Ok*TButton");
        // Into the document's window: the dialog's own input goes with it when it closes.
        driver.Key(EVENT_KEY_CHAR, 'c', EVENT_MOD_CTRL, document);
    });
    Then([&] {
        after = Snapshot(Mesh());
        windowsAfter = driver.OpenWindows().size();
        undoLabel = driver.MenuItem(kCmdUndo).label;
        alerts = driver.Alerts().size();
        // The same once more without the key: the numbers change.
        driver.ChooseMenuItem(AMeshLayer::kRenumber);
    });
    Then([&] {
        driver.PressButton("Optimize*TButton");
        driver.PressButton("Ok*TButton");
    });
    Then([&] {
        optimized = Snapshot(Mesh());
        driver.AnswerAlert("Don't Save");
        driver.Close();
    });
    Run();
    EXPECT_EQ(after, imported);
    EXPECT_EQ(windowsAfter, windows) << "the progress dialog is closed";
    EXPECT_EQ(undoLabel.find("Renumber"), std::string::npos) << undoLabel;
    EXPECT_EQ(alerts, 0u);
    EXPECT_NE(optimized, imported);
}

} // namespace
