// A new document's mesh layer through the real program: a mesh text imported
// through the Import menu item, view flags toggled, the export through its
// options dialog, then save, close and reopen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "AExpression.h"
#include "AGraphicElement.h"
#include "AGraphicNode.h"
#include "ALayerManager.h"
#include "AMenuBarManager.h"
#include "AMeshLayer.h"
#include "ScratchApplicationFixture.h"
#include "AScaleManager.h"
#include "CommandNumbers.h"
#include "FormatRealRoundTrip.h"

namespace {

// Steps given to Then run in order once Run() starts the program, so a test queues all its steps
// first, carries results out through captured locals and checks them after Run() returns.
class MeshLayerDocument : public ScratchApplicationFixture {
protected:
    // Null when no layer is called "Mesh" or the one found is not an AMeshLayer. Steps call this
    // again rather than pass the pointer on, since the second run has a different document.
    AMeshLayer* MeshLayer()
    {
        return dynamic_cast<AMeshLayer*>(Front()->GetLayerManager()->GetLayerByName(String("Mesh")));
    }
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, so a comparison fails instead of throwing.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Path(const std::string& name) const { return directory + "/" + name; }
};

// What the reopened document must show again.
struct MeshState {
    // Nodes come first, then elements, with the same index in both vectors: here 0 to 3 are the
    // nodes and 4 and 5 the elements.
    std::vector<int32_t> numbers;
    std::vector<bool> selected;
    int32_t icon = -1;
    GeneralValue overridden;
    bool elementNumbers = false, nodeNumbers = false;

    // Copies values instead of keeping pointers, so a state taken in the first run can still be
    // compared after that document is gone. The key is passed in because it is an expression's
    // address, which differs from run to run.
    void Take(AMeshLayer* layer, AOverrideValues::Key key)
    {
        AGraphicMesh& mesh = layer->GetMesh();
        numbers.clear();
        selected.clear();
        for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
            numbers.push_back(mesh.GraphicNodeAt(i)->GetNumber());
            selected.push_back(mesh.GraphicNodeAt(i)->IsSelected());
        }
        for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
            numbers.push_back(mesh.GraphicElementAt(i)->GetNumber());
            selected.push_back(mesh.GraphicElementAt(i)->IsSelected());
        }
        // Index 2 is the node that the test gives an icon; -1 marks a mesh with too few nodes.
        icon = mesh.NodeCount() > 2 ? mesh.GetNodeIcon(mesh.GraphicNodeAt(2)) : -1;
        // The count is tested first because element 0 is asked for next. Without an override the
        // member keeps its default value.
        if (mesh.ElementCount() > 0 && !mesh.ElementValues().IsElementNotOverridden(key, mesh.GraphicElementAt(0)))
            overridden =
                mesh.ElementValues().GetValue(key, AElemOverrideValues::ItemOf(mesh.GraphicElementAt(0)), nullptr);
        elementNumbers = layer->ElementNumbersShown();
        nodeNumbers = layer->NodeNumbersShown();
    }
};

} // namespace

TEST_F(MeshLayerDocument, ImportToggleExportSaveAndReopen)
{
    const std::string input = Path("in.txt");
    const std::string output = Path("out.exp");
    const std::string document = Path("mesh.tsb");
    std::string expected;
    MeshState before;
    Then([&] {
        AMeshLayer* layer = MeshLayer();
        ASSERT_NE(layer, nullptr);
        Front()->GetLayerManager()->SetCurrentLayer(layer);
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] {
        // Four nodes inside the drawing, numbered without gaps.
        const ARect drawing = Front()->GetScaleManager()->GetDrawingRect();
        // The rectangle begins at 0.25 of each side and ends near 0.25 + 1/3.7 = 0.52 of the width
        // and 0.25 + 1/3.3 = 0.55 of the height, so it stays inside.
        const double x0 = drawing.GetX() + drawing.GetWidth() / 4, y0 = drawing.GetY() + drawing.GetHeight() / 4;
        const double w = drawing.GetWidth() / 3.7, h = drawing.GetHeight() / 3.3;
        const double xs[] = {x0, x0 + w, x0 + w, x0}, ys[] = {y0, y0, y0 + h, y0 + h};
        // The header gives the element count before the node count.
        std::string text = "2 4\n";
        for (int i = 0; i < 4; ++i)
            text += "N " + std::to_string(i + 1) + " " + FormatRealRoundTrip(xs[i]).CStr() + " " +
                    FormatRealRoundTrip(ys[i]).CStr() + "\n";
        text += "E 1 1 2 3\nE 2 1 3 4\n";
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before the import opens it.
        std::ofstream(input) << text;
        // substr(4) drops the four characters of "2 4\n"; the export writes a longer header, and
        // every line after it must match the input exactly.
        expected = "2 4 0 0\n" + text.substr(4);
        driver.AnswerFileChooser(input);
        driver.ChooseMenuItem(kCmdImportText);
    });
    Then([&] {
        AMeshLayer* layer = MeshLayer();
        ASSERT_EQ(layer->GetMesh().ElementCount(), 2);
        driver.ChooseMenuItem(AMeshLayer::kElementNumbers);
        driver.ChooseMenuItem(AMeshLayer::kNodeNumbers);
        driver.ChooseMenuItem(kCmdExportText);
    });
    // Inside the options dialog: the document's defaults, confirmed.
    Then([&] {
        driver.AnswerFileChooser(output);
        driver.PressButton("Ok*TButton");
    });
    // The parameter, override, icon and selection are added only after the export, so the exported
    // text still equals the plain input.
    Then([&] {
        AMeshLayer* layer = MeshLayer();
        AGraphicMesh& mesh = layer->GetMesh();
        AExpression* parameter = A_NEW AExpression(layer);
        parameter->SetText(String("1"));
        layer->AddParameter(32, String("K"), String(), nullptr, parameter);
        // The expression's address serves as the key: the same value is registered for element
        // items, used to store the override and passed to Take.
        mesh.AddParameterKey(AGraphicMesh::kElementItems, intptr_t(parameter));
        mesh.ElementValues().SetElementValue(intptr_t(parameter), mesh.GraphicElementAt(0), GeneralValue(4.5));
        mesh.SetNodeIcon(mesh.GraphicNodeAt(2), 6);
        mesh.GraphicElementAt(1)->Select(layer);
        // Taken in the step that saves, after the last change, so it describes what goes into the
        // file.
        before.Take(layer, intptr_t(parameter));
        driver.AnswerFileChooser(document);
        driver.ChooseMenuItem(kCmdSaveAs);
    });
    Then([&] { driver.Close(); });
    Run();
    EXPECT_EQ(Read(output), expected);
    EXPECT_TRUE(before.elementNumbers);
    EXPECT_TRUE(before.nodeNumbers);
    ASSERT_TRUE(std::filesystem::exists(document));
    // The string holds the whole file, zero bytes included, so find searches all of it.
    EXPECT_NE(Read(document).find("mshl"), std::string::npos);

    MeshState after;
    Then([&] {
        AMeshLayer* layer = MeshLayer();
        ASSERT_NE(layer, nullptr);
        ALayerInfo* info = layer->GetLayerInfo();
        // Reopening creates a new expression at a new address, so the key is fetched again, from
        // the first parameter of kind 32, the kind used when it was added.
        after.Take(layer, intptr_t(info->GetParameterExpression(32, 0)));
        driver.Close();
    });
    Run({document});
    EXPECT_EQ(after.numbers, before.numbers);
    EXPECT_EQ(after.selected, before.selected);
    // The icon and the override are checked against the literals set in the first run, so two
    // states that both missed them cannot pass as equal.
    EXPECT_EQ(after.icon, 6);
    EXPECT_TRUE(after.overridden.IsValid());
    EXPECT_EQ(after.overridden.GetReal(), 4.5);
    EXPECT_TRUE(after.elementNumbers);
    EXPECT_TRUE(after.nodeNumbers);
}
