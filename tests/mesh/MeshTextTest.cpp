// The mesh text export and import of a mesh layer.
#include <cmath>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "AMeshTextExport.h"
#include "AMeshTextImport.h"
#include "APendingError.h"
#include "ARealType.h"
#include "BreakState.h"
#include "ERR.h"
#include "FormatRealRoundTrip.h"
#include "MeshLayerWorld.h"
#include "WGT.h"

namespace {

// Gives the tests a sample mesh and wrappers around export and import. The wrappers and Mesh()
// work on the current layer, so a test that needs a fresh mesh swaps another layer in and swaps it
// back before it ends.
class MeshTextTest : public MeshLayerWorld {
protected:
    // The Part's example: two triangles on four numbered nodes.
    void Example()
    {
        // The corners of a 10 by 5.5 rectangle, counter-clockwise. The two triangles share the
        // diagonal from node 1 to node 3.
        const APoint points[] = {APoint(0, 0), APoint(10, 0), APoint(10, 5.5), APoint(0, 5.5)};
        for (int i = 0; i < 4; ++i) {
            nodes[i] = A_NEW AGraphicNode(points[i]);
            nodes[i]->SetNumber(i + 1);
        }
        AGraphicElement* first = A_NEW AGraphicElement(nodes[0], nodes[1], nodes[2]);
        AGraphicElement* second = A_NEW AGraphicElement(nodes[0], nodes[2], nodes[3]);
        first->SetNumber(1);
        second->SetNumber(2);
        layer->AddElement(first);
        layer->AddElement(second);
    }
    // Expects the write to succeed; a test of a failing stream has to call Write itself.
    std::string Export(const ATextExportOptions& options)
    {
        std::ostringstream out;
        EXPECT_TRUE(AMeshTextExport::Write(*layer, out, options));
        return out.str();
    }
    // Registers the parameter's key for nodes and for elements whatever its kind. The key is the
    // address of the expression, which a test can use again to set the value of a single node.
    AExpression* Parameter(int32_t kind, const char* name, const char* text)
    {
        AExpression* expression = A_NEW AExpression(layer);
        expression->SetText(String(text));
        layer->AddParameter(kind, String(name), String(), ARealType::Instance(), expression);
        Mesh().AddParameterKey(AGraphicMesh::kNodeItems, intptr_t(expression));
        Mesh().AddParameterKey(AGraphicMesh::kElementItems, intptr_t(expression));
        return expression;
    }
    // The error number of the import's failure, 0 when it succeeded.
    int32_t Import(const std::string& text, ARect* bounds = nullptr)
    {
        std::istringstream in(text);
        int32_t error = 0;
        ERR_FRAME(frame, "MeshTextTest") {
            ERR_SetReportSilent(&frame);
            AMeshTextImport::Read(*layer, in, bounds, false);
        }
        ERR_ON_FAILURE(frame) {
            error = APendingError::ErrorNumber();
            EXPECT_EQ(APendingError::Kind(), APendingError::kError);
            APendingError::Clear();
            ERR_Recover(&frame);
        }
        return error;
    }

    // Null until Example() fills it; index i holds the node numbered i + 1.
    AGraphicNode* nodes[4] = {};
};

// The first line gives the counts of elements, nodes, node parameters and element parameters. A
// node line has number, x and y; an element line has its number and then the numbers of its corner
// nodes.
const char* const kExample = "2 4 0 0\n"
                             "N 1 0 0\n"
                             "N 2 10 0\n"
                             "N 3 10 5.5\n"
                             "N 4 0 5.5\n"
                             "E 1 1 2 3\n"
                             "E 2 1 3 4\n";

// A stream that takes so many characters and then fails every write.
class FullDisk : public std::streambuf {
public:
    explicit FullDisk(int room) : room_(room) {}
    std::string written;

protected:
    // No put area is set up, so the stream passes each character through here, block writes
    // included.
    int_type overflow(int_type c) override
    {
        // The test comes before the decrement, so a room of 20 accepts exactly 20 characters. The
        // next one and those after it fail, as the count only goes down.
        if (room_-- <= 0)
            return traits_type::eof();
        written.push_back(char(c));
        return c;
    }

private:
    int room_;
};

} // namespace

TEST_F(MeshTextTest, TheExampleWritesByteForByte)
{
    Example();
    EXPECT_EQ(Export(ATextExportOptions()), kExample);
}

TEST_F(MeshTextTest, OptionsShapeTheLines)
{
    Example();
    ATextExportOptions tabs;
    // The caret code stands for a tab in either case. The 16 characters compared are the header
    // and the first node line, 8 each.
    tabs.delimiter = String("^T");
    EXPECT_EQ(Export(tabs).substr(0, 16), "2\t4\t0\t0\nN\t1\t0\t0\n");
    tabs.delimiter = String("^t");
    EXPECT_EQ(Export(tabs).substr(0, 8), "2\t4\t0\t0\n");

    ATextExportOptions bare;
    bare.nodePrefix = String();
    bare.elemPrefix = String();
    // Without data the header loses its two parameter counts. An empty prefix also drops the
    // delimiter after it, so the lines start with the number.
    bare.data = 0;
    EXPECT_EQ(Export(bare), "2 4\n1 0 0\n2 10 0\n3 10 5.5\n4 0 5.5\n1 1 2 3\n2 1 3 4\n");

    // Two elements and three nodes selected, each on its own: a partial mesh.
    Mesh().GraphicElementAt(0)->SelectItem(layer);
    Mesh().GraphicElementAt(1)->SelectItem(layer);
    // Node 3 stays unselected: its line is missing and the header counts three nodes, yet both
    // elements still name it as a corner. The qualified call runs the AGraphicItem version even if
    // a derived class overrides it.
    for (int i : {0, 1, 3})
        nodes[i]->AGraphicItem::Select(layer);
    ATextExportOptions partial;
    partial.selectionOnly = 1;
    partial.data = 0;
    EXPECT_EQ(Export(partial), "# Partial mesh!\n2 3\nN 1 0 0\nN 2 10 0\nN 4 0 5.5\nE 1 1 2 3\nE 2 1 3 4\n");
}

TEST_F(MeshTextTest, ALargeMeshWritesEveryLineWhateverTheDelimiterAndPrefixes)
{
    // Enough lines for several of the export's pieces, with coordinates of every length.
    constexpr int32_t side = 60;
    std::vector<AGraphicNode*> grid;
    for (int32_t r = 0; r < side; ++r)
        for (int32_t c = 0; c < side; ++c) {
            // Mixes long fractions, values in the thousands and, in every seventh row, tiny
            // negative ones such as -7e-7.
            grid.push_back(A_NEW AGraphicNode(APoint(c * 0.1 + r / 3.0, r % 7 == 0 ? -r * 1e-7 : r * 250.0 + c)));
            // Unique numbers of 1 to 10 digits: the last digit tells the length's offset.
            const int32_t n = int32_t(grid.size());
            const int32_t k = n % 10;
            // For n = 13, k is 3 and the number 3013. The offset ends in 0, so the last digit
            // stays k, and equal digits share one offset, which keeps the numbers unique. For k =
            // 9 the formula would give 9000000000, too large for int32_t, hence the fixed offset.
            grid.back()->SetNumber(n + (k == 9 ? 2000000000 : k * int32_t(std::pow(10, k))));
        }
    YBlock<AElement*> made;
    for (int32_t r = 0; r + 1 < side; ++r)
        for (int32_t c = 0; c + 1 < side; ++c) {
            // The lower left corner of a grid square; its two triangles share the diagonal to a +
            // side + 1.
            const int32_t a = r * side + c;
            made.InsertAt(A_NEW AGraphicElement(grid[a], grid[a + 1], grid[a + side + 1]), -1);
            made.InsertAt(A_NEW AGraphicElement(grid[a], grid[a + side + 1], grid[a + side]), -1);
        }
    for (int32_t i = 0; i < made.Count(); ++i)
        made.Item(i)->SetNumber(100000 + i);
    // Numbers of every length, the extremes included.
    grid[0]->SetNumber(std::numeric_limits<int32_t>::max());
    grid[1]->SetNumber(std::numeric_limits<int32_t>::min());
    grid[2]->SetNumber(0);
    grid[3]->SetNumber(-42);
    made.Item(0)->SetNumber(std::numeric_limits<int32_t>::min());
    made.Item(1)->SetNumber(-7);
    Mesh().AddElements(made);
    auto text = [](const String& s) { return std::string(s.Data(), size_t(s.Length())); };

    struct Case {
        const char* delimiter;
        const char* written; // the delimiter as it goes in the file
        const char* nodePrefix;
        const char* elemPrefix;
    };
    for (const Case& c : {Case{" ", " ", "N", "E"}, Case{", ", ", ", "Node", "Element"}, Case{"::", "::", "", ""},
                          Case{"^t", "\t", "n", "e"}, Case{";", ";", "", "Triangle"}}) {
        ATextExportOptions options;
        options.delimiter = String(c.delimiter);
        options.nodePrefix = String(c.nodePrefix);
        options.elemPrefix = String(c.elemPrefix);
        const std::string d = c.written;
        std::string expected = std::to_string(Mesh().ElementCount()) + d + std::to_string(Mesh().NodeCount()) + d +
                               "0" + d + "0\n";
        // Walks the mesh rather than the grid vector, because the lines follow the order in which
        // the mesh holds its nodes, not the order of creation.
        for (int32_t i = 0; i < Mesh().NodeCount(); ++i) {
            const AGraphicNode* node = Mesh().GraphicNodeAt(i);
            expected += (*c.nodePrefix ? std::string(c.nodePrefix) + d : std::string()) +
                        std::to_string(node->GetNumber()) + d + text(FormatRealRoundTrip(node->GetPosition().x)) + d +
                        text(FormatRealRoundTrip(node->GetPosition().y)) + "\n";
        }
        for (int32_t i = 0; i < Mesh().ElementCount(); ++i) {
            const AGraphicElement* element = Mesh().GraphicElementAt(i);
            expected += (*c.elemPrefix ? std::string(c.elemPrefix) + d : std::string()) +
                        std::to_string(element->GetNumber());
            for (uint16_t k = 0; k < element->NodeCount(); ++k)
                expected += d + std::to_string(element->GetNode(k)->GetNumber());
            expected += "\n";
        }
        // Asserts more than 196608 characters, so that a smaller grid cannot quietly stop the test
        // from reaching the joins between pieces.
        ASSERT_GT(expected.size(), size_t(3) << 16);
        const std::string written = Export(options);
        // The sizes are compared first and the texts inside EXPECT_TRUE, so a failure prints the
        // delimiter and not two huge strings.
        ASSERT_EQ(written.size(), expected.size()) << c.delimiter;
        EXPECT_TRUE(written == expected) << c.delimiter;
    }
}

TEST_F(MeshTextTest, TitlesColumnsAndValues)
{
    Example();
    // The output shows P in both the node and the element lines and Q in the node lines alone,
    // which gives the counts 2 and 1 in the header.
    Parameter(16, "P", "1.5");
    AExpression* q = Parameter(64, "Q", "2");
    // Sets the value of node 2 alone. It is written as $N/A right after the delimiter, while
    // numbers are padded on the left to nine characters with three decimals.
    Mesh().NodeValues().SetNodeValue(intptr_t(q), nodes[1], GeneralValue::NotAvailable());
    nodes[2]->SetPosition(APoint(0.1, 5e8));
    nodes[3]->SetPosition(APoint(1234.5678, 5712345.12));
    ATextExportOptions titled;
    titled.titles = 1;
    EXPECT_EQ(Export(titled), "# Elements count Nodes count Number of Node Parameters Number of Element Parameters\n"
                              "2 4 2 1\n"
                              "# Node No. x Pos yPos P Q\n"
                              "N 1 0 0     1.500     2.000\n"
                              "N 2 10 0     1.500 $N/A\n"
                              "N 3 0.1 5e+08     1.500     2.000\n"
                              "N 4 1234.5678 5712345.12     1.500     2.000\n"
                              "\n"
                              "# Elem No. Node-1 Node-2 Node-3 P\n"
                              "E 1 1 2 3     1.500\n"
                              "E 2 1 3 4     1.500\n");
}

TEST_F(MeshTextTest, AFailedWriteStopsTheExportAndABreakLeavesAPartialFile)
{
    Example();
    FullDisk disk(20);
    std::ostream out(&disk);
    EXPECT_FALSE(AMeshTextExport::Write(*layer, out, ATextExportOptions()));
    // The first two lines take 16 characters, so the stream fails inside the third, after "N 2 ".
    // What got through must match the start of the full text.
    EXPECT_EQ(disk.written, std::string(kExample).substr(0, 20));

    ATextExportOptions titled;
    titled.titles = 1;
    titled.data = 0;
    // The break setting outlives this test, so the old value is kept and put back after the
    // export.
    const bool wasEnabled = SetBreakEnabled(true);
    PostBreakRequest();
    std::ostringstream partial;
    // The request is already waiting when the export starts. Titles and counts are still written,
    // node and element lines are not, and the result is true: a break does not count as a failed
    // write.
    EXPECT_TRUE(AMeshTextExport::Write(*layer, partial, titled));
    SetBreakEnabled(wasEnabled);
    EXPECT_EQ(partial.str(), "# Elements count Nodes count\n2 4\n# Node No. x Pos yPos\n\n"
                             "# Elem No. Node-1 Node-2 Node-3\n");
}

TEST_F(MeshTextTest, ATitledExportWithDataReadsBackWithTheSameNodesAndNumbers)
{
    Example();
    Parameter(32, "E", "3");
    nodes[3]->SetPosition(APoint(512345.678, 5712345.12));
    // Neither value has a short decimal form, so the exact comparison below holds only if the
    // export writes enough digits.
    nodes[2]->SetPosition(APoint(0.1 + 0.2, 1.0 / 3));
    // A selected node must not narrow the export as long as selectionOnly is not set; all four
    // nodes are expected back.
    Mesh().GraphicNodeAt(1)->AGraphicItem::Select(layer);
    ATextExportOptions titled;
    titled.titles = 1;
    const std::string text = Export(titled);
    // Reads the same text twice, with plain line feeds and with a carriage return before each, so
    // both line endings must give the same mesh.
    for (const std::string& file : {text, [&] {
                                        std::string crlf;
                                        for (char c : text)
                                            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
                                        return crlf;
                                    }()}) {
        // A new layer for each file, so that the counts below are those of one import. The test
        // deletes it.
        TestMeshLayer* other = A_NEW TestMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr);
        std::istringstream in(file);
        ARect bounds;
        AMeshTextImport::Read(*other, in, &bounds, true);
        AGraphicMesh& read = other->GetMesh();
        ASSERT_EQ(read.NodeCount(), 4);
        ASSERT_EQ(read.ElementCount(), 2);
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(read.GraphicNodeAt(i)->GetNumber(), Mesh().GraphicNodeAt(i)->GetNumber());
            EXPECT_EQ(read.GraphicNodeAt(i)->GetPosition(), Mesh().GraphicNodeAt(i)->GetPosition());
        }
        for (int32_t i = 0; i < 2; ++i) {
            EXPECT_EQ(read.GraphicElementAt(i)->GetNumber(), Mesh().GraphicElementAt(i)->GetNumber());
            for (uint16_t k = 0; k < 3; ++k)
                EXPECT_EQ(read.GraphicElementAt(i)->GetNode(k)->GetNumber(),
                          Mesh().GraphicElementAt(i)->GetNode(k)->GetNumber());
        }
        // The largest x belongs to node 4, so the bounds must come from the coordinates read.
        EXPECT_EQ(bounds.GetMaxX(), 512345.678);
        delete other;
    }
}

TEST_F(MeshTextTest, ImportCasesOfThePart)
{
    // Covers a leading comment, an empty mesh, indented lines, an unused node and extra values
    // after the corners. The headers give just two counts, so the parameter counts may be left
    // out.
    struct Case {
        const char* text;
        int32_t nodes, elements;
    } cases[] = {
        {"# Partial mesh!\n1 3\nN 1 0 0\nN 2 1 0\nN 3 0 1\nE 1 1 2 3\n", 3, 1},
        {"0 0\n", 0, 0},
        {"1 3\n   N 1 0 0\n\tN 2 1 0\nN 3 0 1\n  E 1 1 2 3\n", 3, 1},
        // The fourth node is used by no element and stays out.
        {"1 4\nN 1 0 0\nN 2 1 0\nN 3 0 1\nN 9 5 5\nE 1 1 2 3\n", 3, 1},
        {"1 3\nN 1 0 0\nN 2 1 0\nN 3 0 1\nE 7 3 1 2 0.5 9\n", 3, 1},
    };
    for (const Case& c : cases) {
        TestMeshLayer* other = A_NEW TestMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr);
        std::istringstream in(c.text);
        AMeshTextImport::Read(*other, in, nullptr, false);
        EXPECT_EQ(other->GetMesh().NodeCount(), c.nodes) << c.text;
        EXPECT_EQ(other->GetMesh().ElementCount(), c.elements) << c.text;
        delete other;
    }
    // "E 7 3 1 2": element 7 on the third, first and second node lines, in this order.
    ASSERT_EQ(Import("1 3\nN 1 0 0\nN 2 1 0\nN 3 0 1\nE 7 3 1 2\n"), 0);
    AGraphicElement* seven = Mesh().GraphicElementAt(0);
    EXPECT_EQ(seven->GetNumber(), 7);
    // The slots keep the order of the file. The corners (0, 1), (0, 0) and (1, 0) already run
    // counter-clockwise, so no turn changes them.
    EXPECT_EQ(seven->GetNode(0)->GetNumber(), 3);
    EXPECT_EQ(seven->GetNode(1)->GetNumber(), 1);
    EXPECT_EQ(seven->GetNode(2)->GetNumber(), 2);
}

TEST_F(MeshTextTest, CornersNameNodesByNumberUnlessTheNumbersAreThePositions)
{
    // A corner is looked up by node number, with no fall back to the position of the line. With
    // nodes numbered 2, 1, 3, corner 2 is the first line at x = 0, not the second at x = 10; with
    // 10, 20, 30, corners 1 2 3 are refused.
    struct Case {
        const char* text;
        bool read;
        // The corners' node numbers and x positions.
        int32_t numbers[3];
        double x[3];
    } cases[] = {
        {"1 3\nN 1 0 0\nN 2 10 0\nN 3 0 5\nE 1 1 2 3\n", true, {1, 2, 3}, {0, 10, 0}},
        {"1 3\nN 1 0 0\nN 2 10 0\nN 4 0 5\nE 1 1 2 4\n", true, {1, 2, 4}, {0, 10, 0}},
        {"1 3\nN 0 0 0\nN 1 10 0\nN 2 0 5\nE 1 0 1 2\n", true, {0, 1, 2}, {0, 10, 0}},
        // Numbers 1..n out of order are numbers, not positions.
        {"1 3\nN 2 0 0\nN 1 10 0\nN 3 0 5\nE 1 2 1 3\n", true, {2, 1, 3}, {0, 10, 0}},
        {"1 3\nN -5 0 0\nN 40 10 0\nN 7 0 5\nE 1 7 -5 40\n", true, {7, -5, 40}, {0, 0, 10}},
        // A reference to a number no node line has.
        {"1 3\nN 1 0 0\nN 2 10 0\nN 4 0 5\nE 1 1 2 3\n", false, {}, {}},
        {"1 3\nN 0 0 0\nN 1 10 0\nN 2 0 5\nE 1 1 2 3\n", false, {}, {}},
        {"1 3\nN 10 0 0\nN 20 10 0\nN 30 0 5\nE 1 1 2 3\n", false, {}, {}},
    };
    for (const Case& c : cases) {
        TestMeshLayer* other = A_NEW TestMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr);
        // Import, Export and Mesh() work on the member, so the new layer takes its place until the
        // swap at the end of the loop.
        std::swap(layer, other);
        EXPECT_EQ(Import(c.text), c.read ? 0 : AMeshLayer::kImportError) << c.text;
        if (!c.read) {
            // The node lines were sound and came before the bad corner, yet none of them may stay
            // in the mesh.
            EXPECT_EQ(Mesh().NodeCount(), 0) << c.text;
            EXPECT_EQ(Mesh().ElementCount(), 0) << c.text;
        } else if (Mesh().ElementCount() == 1) {
            for (uint16_t k = 0; k < 3; ++k) {
                EXPECT_EQ(Mesh().GraphicElementAt(0)->GetNode(k)->GetNumber(), c.numbers[k]) << c.text;
                EXPECT_EQ(Mesh().GraphicElementAt(0)->GetNode(k)->GetPosition().x, c.x[k]) << c.text;
            }
            // The export writes the numbers, and reads back as the same mesh.
            const std::string exported = Export(ATextExportOptions());
            TestMeshLayer* again = A_NEW TestMeshLayer(nullptr, nullptr, AScreenPoint{}, String("Mesh"), nullptr);
            std::swap(layer, again);
            EXPECT_EQ(Import(exported), 0) << exported;
            // The second export must equal the first, which compares numbers, coordinates and
            // corners in one step.
            EXPECT_EQ(Export(ATextExportOptions()), exported);
            std::swap(layer, again);
            delete again;
        } else {
            // Reached when the import reports success but did not give exactly one element.
            ADD_FAILURE() << c.text;
        }
        std::swap(layer, other);
        delete other;
    }
}

TEST_F(MeshTextTest, DamagedFilesGiveError2001AndLeaveTheMeshAsItWas)
{
    // Among these are corners that are 0, unknown or repeated, a number with trailing text, nan, a
    // missing corner, a file that ends too early, wrong prefixes and no text at all. The count
    // 4294967295 does not fit a signed 32-bit integer and must not wrap to -1.
    const char* const bad[] = {
        "1 3\nX 1 0 0\nN 2 1 0\nN 3 0 1\nE 1 1 2 3\n",
        // A comment that starts with a blank is no comment.
        "1 3\n # note\nN 1 0 0\nN 2 1 0\nN 3 0 1\nE 1 1 2 3\n",
        "1 3\nN 1 0 0\nN 2 1 0\nN 3 0 1\nE 1 0 2 3\n",
        "1 3\nN 1 0 0\nN 2 1 0\nN 3 0 1\nE 1 1 2 4\n",
        "1 3\nN 1 0 0\nN 2 1 0\nN 3 0 1\nE 1 1 2 1\n",
        "1 3\nN 1 0 0\nN 2 1.x 0\nN 3 0 1\nE 1 1 2 3\n",
        "1 3\nN 1 0 0\nN 2 1 0\nN 3 0 nan\nE 1 1 2 3\n",
        "1 3\nN 1 0 0\nN 2 1 0\nN 3 0 1\nE 1 1 2\n",
        "1 3\nN 1 0 0\nN 2 1 0\n",
        "4294967295 0\n",
        "x y\n",
        "",
        "1 3\nN 1 0 0\nN 2 1 0\nN 3 0 1\nF 1 1 2 3\n",
    };
    for (const char* text : bad) {
        // The cases share one layer, so anything a failed import left behind would show up in the
        // counts.
        EXPECT_EQ(Import(text), AMeshLayer::kImportError) << text;
        EXPECT_EQ(Mesh().NodeCount(), 0) << text;
        EXPECT_EQ(Mesh().ElementCount(), 0) << text;
    }
}

TEST_F(MeshTextTest, TheOptionsDialogTogglesItsSwitchesAndKeepsThePrefixes)
{
    ATextExportOptions options;
    // Set up before AskOptions, which runs these steps while it waits for input. Ok has to come
    // last, since it ends the dialog.
    driver.WhenWaiting([&] {
        EXPECT_FALSE(WGT_IsVisible(driver.Widget("Template*Panel")));
        EXPECT_TRUE(WGT_IsVisible(driver.Widget("Prefix*Panel")));
        EXPECT_TRUE(WGT_IsVisible(driver.Widget("SelectionOnly*TButton")));
        EXPECT_EQ(driver.FieldText("NodePrefix*TField"), "N");
        // The buttons toggle: selectionOnly and titles go from off to on, data from on to off.
        driver.PressButton("SelectionOnly*TButton");
        driver.PressButton("Titles*TButton");
        driver.PressButton("Data*TButton");
        driver.PressButton("Comma*TButton");
        // The backspace removes the N already in the field, so K replaces it instead of being
        // added to it.
        driver.TypeInto("NodePrefix*TField", "\bK");
        driver.PressButton("Ok*TButton");
    });
    ASSERT_TRUE(AMeshTextExport::AskOptions(options));
    EXPECT_EQ(options.selectionOnly, 1);
    EXPECT_EQ(options.titles, 1);
    EXPECT_EQ(options.data, 0);
    EXPECT_EQ(options.delimiter, String(","));
    EXPECT_EQ(options.nodePrefix, String("K"));
    // The element prefix was not touched in the dialog and must come back unchanged.
    EXPECT_EQ(options.elemPrefix, String("E"));
}
