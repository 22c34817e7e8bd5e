// Mesh text through the Import and Export menu items of the mesh layer: a
// number given twice is refused with its line and changes nothing, and an
// export with any delimiter the export dialog offers reads back as the same
// mesh, and computed Integer and Boolean values are written as their types write them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ABooleanType.h"
#include "AExpression.h"
#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "AIntegerType.h"
#include "ALayerManager.h"
#include "AMenuBarManager.h"
#include "AMeshLayer.h"
#include "CommandNumbers.h"
#include "ScratchApplicationFixture.h"

namespace {

// Four nodes of a square inside the new document's drawing, two elements.
const char* const kNodes = "N 1 2 2\nN 2 8.5 2\nN 3 8.5 7.25\nN 4 2 7.25\n";
// The two triangles share the diagonal from node 1 to node 3. Tests put the header "2 4" in front
// of the nodes and elements.
const char* const kElements = "E 1 1 2 3\nE 2 1 3 4\n";

class MeshTextImport : public ScratchApplicationFixture {
protected:
    AMeshLayer* MeshLayer()
    {
        return dynamic_cast<AMeshLayer*>(Front()->GetLayerManager()->GetLayerByName(String("Mesh")));
    }
    // The counter gives every call its own file, mesh0.txt, then mesh1.txt, so the texts of one
    // test never overwrite each other. The stream is closed before the path is returned.
    std::string Write(const std::string& text)
    {
        const std::string path = directory + "/mesh" + std::to_string(files++) + ".txt";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A missing file yields an empty string, so a failed export shows up as a failed comparison.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Every element with its number and nodes, then every node with its number and position.
    std::string Snapshot()
    {
        // An empty mesh gives an empty string, which the tests use as the sign that nothing was
        // imported or that everything was cleared.
        AGraphicMesh& mesh = MeshLayer()->GetMesh();
        std::string out;
        char line[160];
        for (int32_t i = 0; i < mesh.ElementCount(); ++i) {
            AGraphicElement* e = mesh.GraphicElementAt(i);
            // Reads exactly three nodes per element, so it suits only meshes of triangles, as all
            // the texts here are.
            std::snprintf(line, sizeof line, "e%d %d %d %d\n", e->GetNumber(), e->GetNode(0)->GetNumber(),
                          e->GetNode(1)->GetNumber(), e->GetNode(2)->GetNumber());
            out += line;
        }
        for (int32_t i = 0; i < mesh.NodeCount(); ++i) {
            AGraphicNode* n = mesh.GraphicNodeAt(i);
            // Seventeen significant digits tell any two different doubles apart, so equal
            // snapshots mean equal positions, not just positions that print alike.
            std::snprintf(line, sizeof line, "n%d %.17g %.17g\n", n->GetNumber(), n->GetPosition().x,
                          n->GetPosition().y);
            out += line;
        }
        return out;
    }
    void ThenMakeMeshCurrent()
    {
        Then([this] {
            Front()->GetLayerManager()->SetCurrentLayer(MeshLayer());
            AMenuBarManager::MarkMenusDirty();
        });
    }
    // alerts is the number of messages the import is expected to raise. Their answers are queued
    // ahead of the menu command, because the alerts come up while it is being carried out.
    void ThenImport(const std::string& path, int alerts = 0)
    {
        // Captured by value: the step runs inside Run(), long after the arguments of this call are
        // gone.
        Then([this, path, alerts] {
            for (int i = 0; i < alerts; ++i)
                driver.AnswerAlert("OK");
            driver.AnswerFileChooser(path);
            driver.ChooseMenuItem(kCmdImportText);
        });
    }
    // Inside a step: an unchanged document closes without the question.
    void Quit()
    {
        // The answer is queued only when the question is expected, so none is left over for a
        // later alert.
        if (Front()->GetChangeCount() != 0)
            driver.AnswerAlert("Don't Save");
        driver.Close();
    }
    std::vector<std::string> AlertTexts() const
    {
        std::vector<std::string> texts;
        // rfind with position 0 matches only at the start of the text, so this drops the save
        // question and keeps all other alerts.
        for (const AlertRequest& a : driver.Alerts())
            if (a.text.rfind("Do you want to save", 0) != 0)
                texts.push_back(a.text);
        return texts;
    }

    int files = 0;
};

TEST_F(MeshTextImport, ANumberGivenTwiceIsRefusedWithItsLineAndChangesNothing)
{
    struct Case {
        const char* what;
        std::string text;
        std::string alert;
    };
    const std::vector<Case> cases = {
        {"a node number",
         "# two nodes numbered 2\n2 4\nN 1 2 2\nN 2 8.5 2\nN 2 8.5 7.25\nN 4 2 7.25\n" + std::string(kElements),
         "The mesh text could not be read: the node number 2 on line 5 is given twice."},
        {"an element number", "2 4\n" + std::string(kNodes) + "E 7 1 2 3\n\nE 7 1 3 4\n",
         "The mesh text could not be read: the element number 7 on line 8 is given twice."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write(c.text);
        // A value Snapshot never returns, so a step that did not run is not mistaken for an empty
        // mesh.
        std::string mesh = "unread";
        ThenMakeMeshCurrent();
        ThenImport(path, 1);
        Then([&] {
            mesh = Snapshot();
            // Closes without an answer for the save question, as a refused import should leave the
            // document unchanged.
            driver.Close();
        });
        // The driver keeps alerts from earlier cases, so only the growth during this run counts.
        const size_t before = AlertTexts().size();
        Run();
        // Stops the test here when the count is wrong, since back() on an empty vector is
        // undefined.
        ASSERT_EQ(AlertTexts().size(), before + 1);
        EXPECT_EQ(AlertTexts().back(), c.alert);
        EXPECT_EQ(mesh, "") << "the mesh stays empty";
    }
}

TEST_F(MeshTextImport, AnExportWithEveryOfferedDelimiterReadsBack)
{
    struct Case {
        const char* button;
        const char* other;
        bool titles;
    };
    // Comma is tried with and without titles; the last case types its own delimiter, a semicolon,
    // into the Other field.
    const std::vector<Case> cases = {
        {"Tab*TButton", "", false},  {"Space*TButton", "", true},  {"Comma*TButton", "", false},
        {"Comma*TButton", "", true}, {"Other*TButton", ";", true},
    };
    const std::string input = Write("2 4\n" + std::string(kNodes) + kElements);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.other + (c.titles ? " with titles" : ""));
        // Each case exports to a new file, out1.exp, out2.exp and so on, so a failed export cannot
        // read back the result of the case before.
        const std::string exported = directory + "/out" + std::to_string(++n) + ".exp";
        std::string imported, cleared, reimported;
        ThenMakeMeshCurrent();
        ThenImport(input);
        Then([&] {
            imported = Snapshot();
            driver.ChooseMenuItem(kCmdExportText);
        });
        // Inside the options dialog.
        Then([&] {
            driver.PressButton(c.button);
            if (*c.other != '\0')
                driver.TypeInto("Other*TField", c.other);
            // The button toggles, so it is pressed only when its state differs from the wanted
            // one: wanted true and state 0 presses it, wanted false and state 0 leaves it alone.
            if (c.titles != (driver.State("Titles*TButton") != 0))
                driver.PressButton("Titles*TButton");
            driver.AnswerFileChooser(exported);
            driver.PressButton("Ok*TButton");
        });
        // The mesh is emptied before the file is read back; otherwise the elements of the first
        // import could pass for reimported ones.
        Then([&] { driver.ChooseMenuItem(kCmdSelectAll); });
        Then([&] { driver.ChooseMenuItem(kCmdClear); });
        Then([&] {
            cleared = Snapshot();
            driver.AnswerFileChooser(exported);
            driver.ChooseMenuItem(kCmdImportText);
        });
        Then([&] {
            reimported = Snapshot();
            Quit();
        });
        Run();
        // The message after << is evaluated only when the expectation fails, and then the vector
        // has a first entry.
        EXPECT_TRUE(AlertTexts().empty()) << AlertTexts()[0];
        // Without this, two empty snapshots would count as a successful round trip.
        ASSERT_FALSE(imported.empty());
        EXPECT_EQ(cleared, "");
        EXPECT_EQ(reimported, imported) << Read(exported);
    }
}

// The rectangle shown for a mesh outside the drawing starts at the first node
// read, the origin included.
TEST_F(MeshTextImport, TheExtentOfAnImportHoldsANodeAtTheOrigin)
{
    // x runs from 0 to 500 and y from 0 to 800. The first node holds both minima, so skipping it
    // would move the left edge to 500.
    const std::string path = Write("1 3\nN 1 0 0\nN 2 500 0\nN 3 500 800\nE 1 1 2 3\n");
    std::string left, bottom, origin, right, top;
    ThenMakeMeshCurrent();
    ThenImport(path);
    // Inside the dialog of an import outside the drawing.
    Then([&] {
        left = driver.Label("ImportLeft*TArea");
        bottom = driver.Label("ImportBottom*TArea");
        right = driver.Label("ImportRight*TArea");
        top = driver.Label("ImportTop*TArea");
        // The drawing's own left edge supplies the expected text for 0, so the test does not
        // depend on how the dialog formats it.
        origin = driver.Label("CurLeft*TArea");
        driver.PressButton("Cancel*TButton");
    });
    Then([&] { Quit(); });
    Run();
    // Two labels that were both empty would otherwise compare as equal.
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left, origin) << "the drawing of a new document starts at the origin";
    EXPECT_EQ(bottom, origin);
    EXPECT_EQ(right, "500");
    EXPECT_EQ(top, "800");
}

TEST_F(MeshTextImport, ComputedIntegerAndBooleanValuesAreExportedAsTheirTypesWriteThem)
{
    const std::string input = Write("2 4\n" + std::string(kNodes) + kElements);
    const std::string exported = directory + "/values.exp";
    ThenMakeMeshCurrent();
    ThenImport(input);
    Then([&] {
        AMeshLayer* layer = MeshLayer();
        AGraphicMesh& mesh = layer->GetMesh();
        auto* n = A_NEW AExpression(layer);
        // Computes 7 for each node without a value of its own; the second node gets 9 below.
        n->SetText(String("3 + 4"));
        layer->AddParameter(64, String("N"), String(), AIntegerType::Instance(), n);
        mesh.AddParameterKey(AGraphicMesh::kNodeItems, AOverrideValues::KeyOf(n));
        auto* wet = A_NEW AExpression(layer);
        // Computes true for each element; the second one is overridden with 0, which must come out
        // as False.
        wet->SetText(String("2 > 1"));
        layer->AddParameter(32, String("Wet"), String(), ABooleanType::Instance(), wet);
        mesh.AddParameterKey(AGraphicMesh::kElementItems, AOverrideValues::KeyOf(wet));
        // Stored as an edit stores them: in the parameter's type.
        mesh.NodeValues().SetNodeValue(AOverrideValues::KeyOf(n), mesh.GraphicNodeAt(1), GeneralValue(int32_t(9)));
        mesh.ElementValues().SetElementValue(AOverrideValues::KeyOf(wet), mesh.GraphicElementAt(1),
                                             GeneralValue(int32_t(0)));
        driver.ChooseMenuItem(kCmdExportText);
    });
    Then([&] {
        driver.AnswerFileChooser(exported);
        driver.PressButton("Ok*TButton");
    });
    Then([&] { Quit(); });
    Run();
    const std::string text = Read(exported);
    // An integer fills a field 20 characters wide, 19 spaces and one digit here, after the space
    // that separates it from the position.
    const std::string seven = std::string(19, ' ') + "7", nine = std::string(19, ' ') + "9";
    EXPECT_NE(text.find("\nN 1 2 2 " + seven + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nN 2 8.5 2 " + nine + "\n"), std::string::npos) << text;
    // Booleans are written as bare words without padding. Searching for both lines together also
    // checks that nothing stands between them.
    EXPECT_NE(text.find("\nE 1 1 2 3 True\nE 2 1 3 4 False\n"), std::string::npos) << text;
}

} // namespace
