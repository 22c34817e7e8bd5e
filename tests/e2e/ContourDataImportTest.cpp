// Import Data in the program: records of node, element and block values of
// the "Mesh" and "Grid" layers become one-point contours of the current
// contour layer, undone and redone; records that name nothing or would touch
// another contour are dropped with one warning; cancelling leaves the
// selection; a file without records fails.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AContourLayer.h"
#include "AElement.h"
#include "AExpression.h"
#include "AGraphicContour.h"
#include "AGraphicContourFamily.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "ALayerManager.h"
#include "AListWindowDialog.h"
#include "AMenuBarManager.h"
#include "AMeshLayer.h"
#include "AMeshNode.h"
#include "AScaleManager.h"
#include "CommandNumbers.h"
#include "APendingError.h"
#include "ERR.h"
#include "ScratchApplicationFixture.h"

namespace {

// One contour as the tests compare it.
struct Seen {
    // The contour's name, empty for an imported record that was given none.
    std::string name;
    // The contour's first vertex, which for a one-point contour is its position.
    APoint at;
    bool selected = false;
    // "none" without an override of the first parameter, "n/a", or the number.
    std::string value;
    // Compares the point exactly. Tests with computed positions first check them within a
    // tolerance and then copy the expected point over before using this.
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print readable contours instead of raw bytes. It must stay in the same
// namespace as Seen, where the test library looks it up.
std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << "{" << s.name << " (" << s.at.x << ", " << s.at.y << ") " << (s.selected ? "selected " : "")
               << s.value << "}";
}

const char* const kRefusedText =
    "Some contours of the file were not imported: they would cross or touch other contours, or repeat a vertex.";

class DataImport : public ScratchApplicationFixture {
protected:
    ALayer* Named(const char* name) { return Front()->GetLayerManager()->GetLayerByName(String(name)); }
    // Null when the layer of that name holds something other than contours.
    AContourLayer* Contours(const char* name) { return dynamic_cast<AContourLayer*>(Named(name)); }

    // Inside a step: nodes 11 to 14 on a square of the drawing, elements 5 and
    // 6, a grid of 4 by 3 blocks of 3 by 3 when asked, and one contour of the
    // layer, selected, away from them all.
    void Prepare(const char* layerName = "Density", bool withGrid = true)
    {
        // The driver's alerts pile up when one test runs the program several times, so each case
        // notes where its own begin.
        alertMark = driver.Alerts().size();
        // The origin of all test positions is 100 units in from the drawing's corner, which leaves
        // room for contours placed at negative offsets.
        const ARect drawing = Front()->GetScaleManager()->GetDrawingRect();
        low = APoint(drawing.GetX() + 100, drawing.GetY() + 100);
        // The corners of a 200 by 150 rectangle. Numbers starting at 11 make sure that a record's
        // number cannot be confused with a node's index.
        node = {{11, At(0, 0)}, {12, At(200, 0)}, {13, At(200, 150)}, {14, At(0, 150)}};
        std::string text = "2 4\n";
        for (const auto& [number, p] : node)
            text += "N " + std::to_string(number) + " " + Real(p.x) + " " + Real(p.y) + "\n";
        // Numbers other than 1..n in order: the elements name their nodes by number.
        text += "E 5 11 12 13\nE 6 11 13 14\n";
        // The mesh is read as text directly into the layer, without a menu command. An ASSERT in
        // this helper leaves only the helper, not the step that called it.
        std::istringstream in(text);
        ARect bounds;
        auto* mesh = dynamic_cast<AMeshLayer*>(Named("Mesh"));
        ASSERT_NE(mesh, nullptr);
        mesh->ImportObjects(in, 0, &bounds, 0, 0, 0);
        ASSERT_EQ(mesh->GetMesh().NodeCount(), 4);
        if (withGrid)
            MakeGrid();
        AContourLayer* layer = Contours(layerName);
        ASSERT_NE(layer, nullptr);
        // The import writes into the current contour layer, so the layer must be made current
        // before the menu item is chosen.
        Front()->GetLayerManager()->SetCurrentLayer(layer);
        APointList points;
        points.Append(At(500, 500));
        AGraphicContour* old = layer->CreateContour(points);
        old->SetName(String("old"));
        layer->AddContour(old);
        // With a contour selected beforehand, the tests can tell whether an import took the
        // selection over, left it alone, gave it back or cleared it.
        old->Select(layer);
        AMenuBarManager::MarkMenusDirty();
    }
    void MakeGrid()
    {
        auto* layer = dynamic_cast<AGridLayer*>(Named("Grid"));
        ASSERT_NE(layer, nullptr);
        // The world rectangle is 12 by 9, and its corner lies 300 to the right of node 11, clear
        // of the mesh.
        const ARect world(At(300, 0), At(312, 9));
        auto* grid = A_NEW AGraphicGrid(layer, layer->WorldRectToScreen(world), 0, 3.2, 3.2);
        layer->SetGrid(grid);
        grid->ResizeTo(nullptr, world);
        // With a spacing of 3.2, a width of 12 needs 3.75 columns and a height of 9 needs 2.8
        // rows. Rounded up to 4 and 3, they have 5 and 4 bounding lines. The loops below then put
        // the lines at exact multiples of 3, counted from the grid's corner.
        ASSERT_EQ(grid->GetColumnLineCount(), 5);
        ASSERT_EQ(grid->GetRowLineCount(), 4);
        for (int32_t i = 0; i < 5; ++i)
            grid->SetColumnLinePos(i, 3.0 * i);
        for (int32_t i = 0; i < 4; ++i)
            grid->SetRowLinePos(i, 3.0 * i);
    }
    // Depends on low, which Prepare sets while the program runs. Expected positions must therefore
    // be computed after Run; before the first one they would be offsets from an unset origin.
    APoint At(double dx, double dy) const { return APoint(low.x + dx, low.y + dy); }
    // Seventeen significant digits carry a double through text and back unchanged. The price is
    // visible rounding: -1e300 prints as -1.0000000000000001e+300.
    static std::string Real(double v)
    {
        std::ostringstream out;
        out.precision(17);
        out << v;
        return out.str();
    }
    std::string Write(const std::string& text)
    {
        // The counter gives each file of a test its own name, data0.txt, data1.txt and so on.
        // Binary mode writes the text byte for byte, including a last record without a line end.
        const std::string path = directory + "/data" + std::to_string(files++) + ".txt";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::vector<Seen> Look(const char* layerName = "Density")
    {
        AContourLayer* layer = Contours(layerName);
        AGraphicContourFamily* family = layer->GetFamily();
        // The layer-wide expression of the first parameter is the key under which a contour's own
        // value is looked up.
        AExpression* key = layer->GetParameterExpression(ALayerInfo::kLayerWide, 0);
        std::vector<Seen> out;
        for (int32_t i = 0; i < family->ContourCount(); ++i) {
            AGraphicContour* c = family->GraphicContourAt(i);
            Seen s{c->GetName().CStr(), c->GetVertex(0), c->IsSelected(), "none"};
            // A contour without an override keeps "none". Otherwise a valid value is shown as its
            // number, a value marked not available as "n/a", and anything else as "err", which no
            // test expects.
            if (!family->GetContourValues().IsNotOverridden(key, ACntrOverrideValues::ItemOf(c))) {
                const GeneralValue v = family->GetOverrideValue(key, c, true);
                s.value = v.IsValid()                                    ? Real(v.GetReal())
                          : v.GetStatus() == GeneralValue::kNotAvailable ? "n/a"
                                                                         : "err";
            }
            out.push_back(s);
        }
        return out;
    }
    // Steps that choose the file (none cancels the chooser) and the list row
    // (0 cancels the list), and answer the alerts the import gives.
    void Import(const std::string& path, int32_t row, size_t alerts = 0)
    {
        // The path is captured by value because the step runs after this function has returned.
        Then([this, path] {
            if (path.empty())
                driver.CancelFileChooser();
            else
                driver.AnswerFileChooser(path);
            driver.ChooseMenuItem(AContourLayer::kCmdImportData);
        });
        // A cancelled chooser opens no list, so no second step is queued that would look for one.
        if (path.empty())
            return;
        Then([this, row, alerts] {
            // The alerts follow from choosing the row, so their answers are queued before it.
            for (size_t i = 0; i < alerts; ++i)
                driver.AnswerAlert("OK");
            // Keeps the rows offered so that a test can check them after the list has closed. If
            // another window is active, the rows of an earlier list stay.
            if (auto* list = dynamic_cast<AListWindowDialog*>(application->GetActiveWindow())) {
                entries.clear();
                for (int32_t i = 0; i < list->GetItems().Count(); ++i)
                    entries.emplace_back(list->GetItems().At(i).CStr());
            }
            // Rows count from 1. With the usual rows "Mesh Elements", "Mesh Nodes" and "Grid
            // Blocks", row 2 picks the nodes.
            if (row == 0)
                driver.PressButton("Cancel*TButton");
            else
                driver.SelectRow("List*ListBox", row);
        });
    }
    bool CanUndo() { return driver.MenuItem(kCmdUndo).enabled; }
    std::vector<std::string> Alerts()
    {
        std::vector<std::string> texts;
        // Looks only at alerts since Prepare and leaves out the question about saving, which Quit
        // brings up itself and which says nothing about the import.
        for (size_t i = alertMark; i < driver.Alerts().size(); ++i)
            if (const AlertRequest& a = driver.Alerts()[i]; a.text.rfind("Do you want to save", 0) != 0)
                texts.push_back(a.text);
        return texts;
    }
    // An unchanged document closes without the question.
    void Quit()
    {
        // The answer is queued only when the question will come.
        if (Front()->GetChangeCount() != 0)
            driver.AnswerAlert("Don't Save");
        driver.Close();
    }

    APoint low;
    // A vector keeps the nodes in the order in which they are written to the mesh text.
    std::vector<std::pair<int32_t, APoint>> node;
    std::vector<std::string> entries;
    size_t alertMark = 0;
    int files = 0;
};

} // namespace

// Follows one import through undo and redo by comparing every contour of the layer after each
// step, with its name, place, selection and value.
TEST_F(DataImport, NodeRecordsBecomeSelectedOnePointContoursUndoneAndRedone)
{
    std::vector<Seen> imported, undone, redone;
    std::string undoLabel;
    // The name line applies to the record after it and to no other, so node 13 stays unnamed. The
    // comment, the blank line and the tab between number and value must all be accepted.
    const std::string path = Write("# node values\n## Name:first\n12 1.5\n\n13\t$N/A\n");
    Then([&] { Prepare(); });
    Import(path, 2);
    Then([&] {
        imported = Look();
        undoLabel = driver.MenuItem(kCmdUndo).label;
        // The same menu item is chosen twice: the first choice undoes the import, and the second
        // redoes it.
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        undone = Look();
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        redone = Look();
        Quit();
    });
    Run();
    EXPECT_EQ(entries, (std::vector<std::string>{"Mesh Elements", "Mesh Nodes", "Grid Blocks"}));
    ASSERT_FALSE(driver.FileChoosers().empty());
    EXPECT_EQ(driver.FileChoosers()[0].prompt, "Choose file to import:");
    // The import takes the selection over, so the old contour is expected unselected.
    const Seen old{"old", At(500, 500), false, "none"};
    const Seen first{"first", At(200, 0), true, "1.5"};
    const Seen second{"", At(200, 150), true, "n/a"};
    EXPECT_EQ(imported, (std::vector<Seen>{old, first, second}));
    EXPECT_NE(undoLabel.find("Import Data"), std::string::npos) << undoLabel;
    // Undoing must restore the selection as well as remove the contours, so the old one is
    // selected again.
    Seen oldSelected = old;
    oldSelected.selected = true;
    EXPECT_EQ(undone, (std::vector<Seen>{oldSelected}));
    EXPECT_EQ(redone, (std::vector<Seen>{old, first, second}));
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(DataImport, ElementAndBlockRecordsSitAtTheCentroidAndTheBlockCentre)
{
    struct Case {
        const char* text;
        int32_t row;
        std::vector<Seen> expected;
    };
    // Element 5 has the nodes 11, 12 and 13, giving about (133.33, 50). Element 6 has 11, 13 and
    // 14, giving about (66.67, 100).
    const APoint centroid5((0 + 200 + 200) / 3.0, (0 + 0 + 150) / 3.0);
    const APoint centroid6((0 + 200 + 0) / 3.0, (0 + 150 + 150) / 3.0);
    // Surplus values are dropped; a record without values overrides nothing.
    const Case cases[] = {
        {"6, 2.5 9 9\n5\n", 1, {{"", centroid6, true, "2.5"}, {"", centroid5, true, "none"}}},
        {"2, 3, 7\n# between row and column\n1\n\n4 -1e300\n",
         3,
         {{"", APoint(307.5, 4.5), true, "7"}, {"", APoint(310.5, 1.5), true, "-1.0000000000000001e+300"}}},
    };
    // A block record gives the row first, then the column. "2, 3, 7" means row 2, from 3 to 6, and
    // column 3, from 306 to 309, so its centre is (307.5, 4.5). The other block record is spread
    // over several lines: row 1, column 4, value -1e300.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Seen> seen;
        const std::string path = Write(c.text);
        Then([&] { Prepare(); });
        Import(path, c.row);
        Then([&] {
            seen = Look();
            Quit();
        });
        Run();
        std::vector<Seen> expected{{"old", At(500, 500), false, "none"}};
        // Copied by value, because the table's positions are offsets from low and low is known
        // only now that the program has run.
        for (Seen s : c.expected) {
            s.at = At(s.at.x, s.at.y);
            expected.push_back(s);
        }
        // Stops here on a wrong count, since the loop below indexes both lists together.
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            // Centroids carry rounding, so positions are checked within a tolerance. The expected
            // point is then copied over, which leaves the exact comparison below to judge name,
            // selection and value.
            EXPECT_NEAR(seen[i].at.x, expected[i].at.x, 1e-9);
            EXPECT_NEAR(seen[i].at.y, expected[i].at.y, 1e-9);
            seen[i].at = expected[i].at;
        }
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(Alerts().empty());
    }
}

// The chosen row carries layer name and kind in one text. "Fine Mesh Nodes" must split into "Fine
// Mesh" and "Nodes"; a split at the first blank would look for a layer "Fine".
TEST_F(DataImport, AMeshLayerWhoseNameHoldsABlankIsSplitAtTheLastBlank)
{
    std::vector<Seen> seen;
    const std::string path = Write("14 3\n");
    Then([&] {
        Prepare();
        // The layer is looked up before renaming, as the old name no longer finds it afterwards.
        // The name is changed both in the layer manager and on the layer itself.
        ALayer* mesh = Named("Mesh");
        Front()->GetLayerManager()->RenameLayer(mesh, String("Fine Mesh"));
        mesh->SetName(String("Fine Mesh"));
    });
    Import(path, 2);
    Then([&] {
        seen = Look();
        Quit();
    });
    Run();
    EXPECT_EQ(entries, (std::vector<std::string>{"Fine Mesh Elements", "Fine Mesh Nodes", "Grid Blocks"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], (Seen{"", At(0, 150), true, "3"}));
}

// Cancelling the chooser or the list, and a file of comments only (which
// fails, and clears the selection as a failure does), leave no undo step.
TEST_F(DataImport, CancelsAndAFileWithoutRecordsLeaveNothingToUndo)
{
    struct Case {
        std::string text;
        bool chooser;
        int32_t row;
        bool selectionKept;
        std::vector<std::string> alerts;
    };
    // In each unreadable file the first record is good, yet nothing of it may remain: the import
    // is all or nothing. 99999999999 does not fit into 32 bits, and the last text ends after a
    // block's row, before its column.
    const Case cases[] = {
        {"12 1\n", false, 0, true, {}},
        {"12 1\n", true, 0, true, {}},
        {"# only\n## Name:x\n\n# comments\n",
         true,
         2,
         false,
         {"The file does not hold contour text of the expected form."}},
        {"12 1\n13 x\n", true, 2, false, {"A record of the data could not be read."}},
        {"12 1\n13 $NaX\n", true, 2, false, {"A record of the data could not be read."}},
        {"12 1\n99999999999 1\n", true, 2, false, {"A record of the data could not be read."}},
        {"2 1\n3", true, 3, false, {"A record of the data could not be read."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Seen> seen;
        // Starts at the value that fails, so a step that never runs cannot pass for a clean
        // result.
        bool undo = true;
        const std::string path = Write(c.text);
        Then([&] { Prepare(); });
        // An empty path stands for a cancelled chooser. The number of expected alerts is also the
        // number of answers queued.
        Import(c.chooser ? path : std::string(), c.row, c.alerts.size());
        Then([&] {
            seen = Look();
            undo = CanUndo();
            Quit();
        });
        Run();
        EXPECT_EQ(seen, (std::vector<Seen>{{"old", At(500, 500), c.selectionKept, "none"}}));
        EXPECT_FALSE(undo);
        EXPECT_EQ(Alerts(), c.alerts);
    }
}

TEST_F(DataImport, RecordsNamingNoObjectAreSkippedWithOneWarning)
{
    struct Case {
        std::string text;
        int32_t row;
        bool withGrid;
        size_t kept;
        std::string alert;
    };
    // The mesh has nodes 11 to 14 and elements 5 and 6, so 99, 10 and 7 name nothing. The grid has
    // rows 1 to 3 and columns 1 to 4, so of its five records only "3 4 5" is kept. Without a grid
    // both records are skipped. The message says "records" even for one.
    const Case cases[] = {
        {"12 1\n99 2\n10 3\n", 2, true, 1,
         "Some records of the data were not imported: the layer \"Mesh\" holds no node, element or block of their "
         "numbers (2 records)."},
        {"7 1\n5 2\n", 1, true, 1,
         "Some records of the data were not imported: the layer \"Mesh\" holds no node, element or block of their "
         "numbers (1 records)."},
        {"0 1 1\n4 1 1\n1 5 1\n1 0 1\n3 4 5\n", 3, true, 1,
         "Some records of the data were not imported: the layer \"Grid\" holds no node, element or block of their "
         "numbers (4 records)."},
        {"1 1 1\n2 2 2\n", 3, false, 0,
         "Some records of the data were not imported: the layer \"Grid\" holds no node, element or block of their "
         "numbers (2 records)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Seen> seen;
        bool undo = false;
        const std::string path = Write(c.text);
        Then([&] { Prepare("Density", c.withGrid); });
        Import(path, c.row, 1);
        Then([&] {
            seen = Look();
            undo = CanUndo();
            Quit();
        });
        Run();
        // One more than the kept records, for the contour that Prepare put there.
        ASSERT_EQ(seen.size(), 1 + c.kept);
        EXPECT_EQ(seen[0].selected, c.kept == 0) << "nothing kept gives the selection back";
        // An import that kept nothing must not leave an undo step that would do nothing.
        EXPECT_EQ(undo, c.kept > 0);
        EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert});
    }
}

// Two records of one node, and a node inside an island of the domain layer,
// would break the family's rules: they are refused with the warning, and the
// layer's contours still move.
TEST_F(DataImport, RecordsTheFamilyRefusesAreDroppedAndMovesStillWork)
{
    struct Case {
        const char* layer;
        std::string text;
        std::vector<APoint> kept;
    };
    // On the density layer, node 12 comes twice and its second record is refused. On the domain
    // layer, node 12 lies within the large square but outside the island, while node 13 at (200,
    // 150) falls inside the island, which spans 150 to 250 by 120 to 180.
    const Case cases[] = {{"Density", "12 1\n12 2\n13 3\n", {APoint(200, 0), APoint(200, 150)}},
                          {"Domain Outline", "12 1\n13 3\n", {APoint(200, 0)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        std::vector<Seen> seen;
        // Both start at the failing value, so a step that breaks off early is reported.
        bool disjoint = false, moveRefused = true;
        const std::string path = Write(c.text);
        Then([&] {
            Prepare(c.layer);
            if (std::string(c.layer) == "Domain Outline") {
                AContourLayer* domain = Contours(c.layer);
                // The first corner is given again as the fifth point to close the contour.
                auto square = [&](double x0, double y0, double x1, double y1) {
                    APointList points;
                    for (APoint p : {At(x0, y0), At(x1, y0), At(x1, y1), At(x0, y1), At(x0, y0)})
                        points.Append(p);
                    domain->AddContour(domain->CreateContour(points));
                };
                // The surrounding square goes in first, so that the second one lies inside it as
                // an island.
                square(-50, -50, 600, 600);
                square(150, 120, 250, 180);
            }
        });
        Import(path, 2, 1);
        Then([&] {
            seen = Look(c.layer);
            AContourLayer* layer = Contours(c.layer);
            AGraphicContourFamily* family = layer->GetFamily();
            disjoint = family->ContoursAreDisjoint();
            // Finds an imported contour as one that is both unnamed and selected: "old" has a
            // name, and the squares are not selected after the import.
            AGraphicContour* moved = nullptr;
            for (int32_t i = 0; i < family->ContourCount(); ++i)
                if (family->GraphicContourAt(i)->GetName() == String() && family->GraphicContourAt(i)->IsSelected())
                    moved = family->GraphicContourAt(i);
            ASSERT_NE(moved, nullptr);
            // A failure raised in this block continues at ERR_ON_FAILURE, where it is recovered.
            // moveRefused then keeps its starting value of true, and the check after Run fails.
            ERR_FRAME(frame, "DataImportTest") {
                // The token from BeginDrag ties the three calls together: it is passed to the move
                // check and handed back when the drag ends.
                AObject* token = family->BeginDrag(layer, moved, 0, AScreenPoint());
                moveRefused = !family->CanMoveBy(layer, token, AScreenPoint{3, 3});
                family->EndDrag(layer, token, 0);
            }
            ERR_ON_FAILURE(frame) {
                ERR_Recover(&frame);
            }
            Quit();
        });
        Run();
        // Only the imported contours are selected, so this drops the old one and the squares.
        // Subtracting low turns the positions back into the offsets used in the table.
        std::vector<APoint> imported;
        for (const Seen& s : seen)
            if (s.selected)
                imported.push_back(APoint(s.at.x - low.x, s.at.y - low.y));
        ASSERT_EQ(imported.size(), c.kept.size());
        for (size_t i = 0; i < imported.size(); ++i) {
            EXPECT_NEAR(imported[i].x, c.kept[i].x, 1e-9);
            EXPECT_NEAR(imported[i].y, c.kept[i].y, 1e-9);
        }
        EXPECT_EQ(Alerts(), std::vector<std::string>{kRefusedText});
        EXPECT_TRUE(disjoint);
        EXPECT_FALSE(moveRefused);
    }
}

// The list offers only layers that exist; a name or kind it cannot have
// fails as a file without records does, and leaves the contours.
TEST_F(DataImport, AnUnknownTargetLayerOrKindFailsLikeAFileWithoutRecords)
{
    struct Case {
        const char* layer;
        const char* kind;
    };
    // One case has an unknown layer with a known kind, the other a known layer with an unknown
    // kind, so each part of the target is tried by itself.
    for (const Case& c : {Case{"Nowhere", "Nodes"}, Case{"Mesh", "Cells"}}) {
        SCOPED_TRACE(c.layer);
        bool failed = false, returned = false;
        int32_t kind = 0, error = 0, message = 0;
        size_t contours = 0;
        Then([&] {
            Prepare();
            std::istringstream in("12 1\n");
            ERR_FRAME(frame, "DataImportTest") {
                // Calls the import directly, since the list cannot produce such a target. When the
                // call fails, the assignment is never reached and returned stays false.
                returned = Contours("Density")->ImportData(in, 0, String(c.layer), String(c.kind), 5) != nullptr;
            }
            ERR_ON_FAILURE(frame) {
                failed = true;
                // The error's details are read out before the recovery and the clearing below.
                kind = APendingError::Kind();
                error = APendingError::ErrorNumber();
                message = APendingError::MessageNumber();
                ERR_Recover(&frame);
            }
            // Leaves no error pending when the step returns to the running program.
            APendingError::Clear();
            contours = Look().size();
            Quit();
        });
        Run();
        EXPECT_TRUE(failed);
        EXPECT_FALSE(returned);
        EXPECT_EQ(kind, 3);
        EXPECT_EQ(error, 3001);
        EXPECT_EQ(message, 3001);
        // Only the contour from Prepare is left, so the failed import added nothing.
        EXPECT_EQ(contours, 1u);
    }
}
