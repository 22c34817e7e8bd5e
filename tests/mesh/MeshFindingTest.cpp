// Finding and inspecting mesh items: goto by number, icon changes with undo,
// the position text, the mesh information, acute and connected selection.
#include <cmath>
#include <string>

#include "AApplication.h"
#include "ADocument.h"
#include "AElementIconCommand.h"
#include "AGotoElementCommand.h"
#include "AGotoNodeCommand.h"
#include "ALayerDocument.h"
#include "AMeshSearchCommand.h"
#include "ANodeIconCommand.h"
#include "ASearchRequest.h"
#include "ASelectAcuteElements.h"
#include "ASelectConnectedCommand.h"
#include "MeshLayerWorld.h"

namespace {

// Copies by length, so the text is compared whole without relying on a terminating zero.
std::string Std(const String& s)
{
    return std::string(s.Data(), size_t(s.Length()));
}

// A document with an adjustable minimum angle.
class AngleDocument : public ADocument, public ALayerDocument {
public:
    bool AreColorsShown() override { return false; }
    void SetDrawingComplete(int32_t) override {}
    bool IsEmpty() override { return true; }
    AFile* NewFile(int16_t) override { return nullptr; }
    void ColorsPanel() override {}
    String GetCopyPasteDelimiter() override { return String("^t"); }
    String GetExportDelimiter() override { return String("^t"); }
    // Handed out afresh at each call, so a test can change minAngle between two runs of a command.
    double GetMinAngle() const override { return minAngle; }

    double minAngle = kDefaultMinAngle;
};

// The tests run finding commands directly on the layer's mesh and read the results from the
// selection, the icons and layer->flashed, which holds the points the layer was told to flash.
// Commands that open a dialog block until it closes, so the answers are registered with
// driver.WhenWaiting before Do is called. The document is lent to the layer as its owner, for as
// long as a test runs, to supply the minimum angle.
class MeshFindingTest : public MeshLayerWorld {
protected:
    void SetUp() override
    {
        // The base class sets up the layer; after a fatal failure there it may not exist, so the
        // owner is set only when that step passed.
        MeshLayerWorld::SetUp();
        if (!HasFatalFailure())
            layer->SetOwner(&document);
    }
    void TearDown() override
    {
        // The document is a member of this fixture, so the layer lets go of it before the base
        // class takes its world down. The null check covers a setup that stopped early.
        if (layer != nullptr)
            layer->SetOwner(nullptr);
        MeshLayerWorld::TearDown();
    }
    AGraphicElement* Triangle(APoint a, APoint b, APoint c, int32_t number = -1)
    {
        // Three new nodes are made on every call, so two triangles from here never share a node or
        // an edge, even where their corners coincide.
        auto* element = A_NEW AGraphicElement(A_NEW AGraphicNode(a), A_NEW AGraphicNode(b), A_NEW AGraphicNode(c));
        // With -1 the numbering is left to the mesh; any other number is set before the element is
        // added.
        if (number != -1)
            element->SetNumber(number);
        Mesh().AddElement(element);
        return element;
    }
    // A triangle with a corner of the given angle in degrees at the origin, and the
    // other two equal.
    AGraphicElement* Isosceles(double apexDegrees, double x)
    {
        // The corner lies at (x, 0) with two sides of length 10, turned half the angle up and down
        // from the x axis. For 20 degrees each half is 10, and the other corners are (180 - 20) /
        // 2 = 80 degrees. The corner is the element's node 0.
        const double half = apexDegrees / 2 * M_PI / 180;
        return Triangle(APoint(x, 0), APoint(x + 10 * std::cos(half), 10 * std::sin(half)),
                        APoint(x + 10 * std::cos(half), -10 * std::sin(half)));
    }
    // Replaces the text of the dialog's number field.
    void TypeNumber(const std::string& text) { driver.TypeInto("Num*TField", std::string(12, '\b') + text); }
    // Returns item numbers, not indices, in the order of the mesh; with numbers given out from 1,
    // index 3 is usually number 4.
    std::vector<int32_t> SelectedElements()
    {
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < Mesh().ElementCount(); ++i)
            if (Mesh().GraphicElementAt(i)->IsSelected())
                numbers.push_back(Mesh().GraphicElementAt(i)->GetNumber());
        return numbers;
    }
    std::vector<int32_t> SelectedNodes()
    {
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < Mesh().NodeCount(); ++i)
            if (Mesh().GraphicNodeAt(i)->IsSelected())
                numbers.push_back(Mesh().GraphicNodeAt(i)->GetNumber());
        return numbers;
    }
    void RunAcute()
    {
        // The command lives on the stack and is run without a command handler, so nothing keeps it
        // for undo after this returns.
        ASelectAcuteElements command(layer, &Mesh());
        command.Do();
    }
    void RunConnected()
    {
        ASelectConnectedCommand command(layer, &Mesh());
        command.Do();
    }

    AngleDocument document;
};

// ---- goto

TEST_F(MeshFindingTest, GotoElementOpensOnTheRangeAndShowsTheNextNumberedElement)
{
    // These two get the numbers 1 and 2 from the mesh and the third is given 5, which leaves 3 and
    // 4 unused inside the range 1...5.
    Triangle(APoint(0, 0), APoint(1, 0), APoint(0, 1));
    Triangle(APoint(2, 0), APoint(3, 0), APoint(2, 1));
    AGraphicElement* fifth = Triangle(APoint(4, 0), APoint(5, 0), APoint(4, 1), 5);
    // The dialog's number field starts on the selected element, which is why it is expected to
    // show 1.
    Mesh().GraphicElementAt(0)->Select(layer);
    std::string range, num, title;
    // Runs while the dialog waits. The labels and the field are read before the field is
    // overtyped, and the alert's answer is set before the press on Ok, because that press raises
    // the alert.
    driver.WhenWaiting([&] {
        range = driver.Label("Range*TArea");
        title = driver.Label("Title*TArea");
        num = driver.FieldText("Num*TField");
        TypeNumber("3");
        driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    });
    AGotoElementCommand command(layer, &Mesh());
    command.Do();
    EXPECT_EQ(range, "1...5");
    EXPECT_EQ(title, "Goto which element:");
    EXPECT_EQ(num, "1");
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text,
              "Sorry, element number 3 does not exsist!\nThe next numbered element (5) will be shown. ");
    // The typed 3 leads on to 5, and the earlier selection of element 1 is gone. Selecting the
    // element has selected its three nodes as well.
    EXPECT_EQ(SelectedElements(), std::vector<int32_t>{5});
    EXPECT_EQ(SelectedNodes().size(), 3u);
    ASSERT_EQ(layer->flashed.size(), 1u);
    EXPECT_EQ(layer->flashed[0], fifth->Centroid());
}

TEST_F(MeshFindingTest, GotoRefusesNumbersOutsideTheRangeAndKeepsTheDialogOpen)
{
    Grid(3, 2);
    const int32_t nodes = Mesh().NodeCount();
    // The grid has 3 * 2 = 6 nodes, so 0 is just below the range, 7 just above it, and x is no
    // number at all.
    for (const char* text : {"0", "7", "x"}) {
        // One callback answers one wait of the dialog, so four waits are prepared in order: three
        // refusals and the valid entry. The text is captured by value because the loop variable is
        // gone by the time the callback runs.
        driver.WhenWaiting([&, text] {
            TypeNumber(text);
            driver.AnswerAlert("OK");
            driver.PressButton("Ok*TButton");
        });
    }
    // Still open after the three refusals: a valid number closes it.
    driver.WhenWaiting([&] {
        TypeNumber("4");
        driver.PressButton("Ok*TButton");
    });
    AGotoNodeCommand command(layer, &Mesh());
    command.Do();
    ASSERT_EQ(nodes, 6);
    ASSERT_EQ(driver.Alerts().size(), 3u);
    for (const AlertRequest& alert : driver.Alerts())
        EXPECT_EQ(alert.text, "Please type a number within the valid range");
    // Numbers start at 1, so node number 4 is the one at index 3.
    EXPECT_EQ(SelectedNodes(), std::vector<int32_t>{4});
    ASSERT_EQ(layer->flashed.size(), 1u);
    EXPECT_EQ(layer->flashed[0], Mesh().GraphicNodeAt(3)->GetPosition());
}

TEST_F(MeshFindingTest, CancellingGotoChangesNothing)
{
    Grid(2, 2);
    // This selection must outlive the cancelled dialog; the second element has number 2.
    Mesh().GraphicElementAt(1)->Select(layer);
    driver.WhenWaiting([&] { driver.PressButton("Cancel*TButton"); });
    AGotoNodeCommand command(layer, &Mesh());
    command.Do();
    EXPECT_EQ(SelectedElements(), std::vector<int32_t>{2});
    EXPECT_TRUE(layer->flashed.empty());
}

// ---- icons

TEST_F(MeshFindingTest, NodeIconsAreSetUndoneAndRedone)
{
    std::vector<AGraphicNode*> nodes = Grid(2, 2);
    for (int i : {0, 1, 3})
        nodes[i]->Select(layer);
    // Two earlier icons make the test tell more: nodes[1] is selected and has 2, so undo must
    // bring back each node's own icon and not just clear it; nodes[2] is not selected and must
    // keep 7 throughout.
    Mesh().SetNodeIcon(nodes[1], 2);
    Mesh().SetNodeIcon(nodes[2], 7);
    auto icons = [&] {
        std::vector<int32_t> result;
        for (AGraphicNode* node : nodes)
            result.push_back(Mesh().GetNodeIcon(node));
        return result;
    };
    // The selection is nodes 0, 1 and 3, and the command gives them icon 4.
    ANodeIconCommand command(layer, &Mesh(), 4);
    EXPECT_TRUE(command.CanUndo());
    EXPECT_EQ(Std(command.GetName()), "Node Icon Change");
    // The icons expected after Do, Undo and Redo, in node order.
    const std::vector<std::vector<int32_t>> steps = {{4, 4, 7, 4}, {0, 2, 7, 0}, {4, 4, 7, 4}};
    command.Do();
    EXPECT_EQ(icons(), steps[0]);
    command.Undo();
    EXPECT_EQ(icons(), steps[1]);
    command.Redo();
    EXPECT_EQ(icons(), steps[2]);

    // Icon 0 stands for no icon: the selected nodes lose theirs, as NodeHasIcon confirms, while
    // nodes[2] still keeps 7.
    ANodeIconCommand none(layer, &Mesh(), 0);
    none.Do();
    EXPECT_EQ(icons(), (std::vector<int32_t>{0, 0, 7, 0}));
    EXPECT_FALSE(Mesh().NodeHasIcon(nodes[0]));
}

TEST_F(MeshFindingTest, ElementIconsAreSetUndoneAndRedone)
{
    Grid(3, 2);
    auto element = [&](int32_t i) { return Mesh().GraphicElementAt(i); };
    element(0)->Select(layer);
    element(2)->Select(layer);
    // As with the nodes, one selected element starts with an icon that undo must restore, and one
    // unselected element has an icon that must not change.
    Mesh().SetElementIcon(element(2), 9);
    Mesh().SetElementIcon(element(3), 1);
    auto icons = [&] {
        std::vector<int32_t> result;
        for (int32_t i = 0; i < Mesh().ElementCount(); ++i)
            result.push_back(Mesh().GetElementIcon(element(i)));
        return result;
    };
    AElementIconCommand command(layer, &Mesh(), 10);
    EXPECT_EQ(Std(command.GetName()), "Element Icon Change");
    command.Do();
    EXPECT_EQ(icons(), (std::vector<int32_t>{10, 0, 10, 1}));
    command.Undo();
    EXPECT_EQ(icons(), (std::vector<int32_t>{0, 0, 9, 1}));
    command.Redo();
    EXPECT_EQ(icons(), (std::vector<int32_t>{10, 0, 10, 1}));
    // Runs on the same selection, elements 0 and 2, so only the icon of element 3 is left.
    AElementIconCommand none(layer, &Mesh(), 0);
    none.Do();
    EXPECT_EQ(icons(), (std::vector<int32_t>{0, 0, 0, 1}));
}

// ---- position text and mesh information

TEST_F(MeshFindingTest, PositionTextNamesTheNodeOrTheElementUnderThePoint)
{
    // A square of two elements: element 1 has nodes 1, 2, 3, the border across
    // its first two edges and element 2 across the third.
    auto* a = A_NEW AGraphicNode(APoint(20, 0));
    auto* b = A_NEW AGraphicNode(APoint(30, 0));
    auto* c = A_NEW AGraphicNode(APoint(30, 10));
    auto* d = A_NEW AGraphicNode(APoint(20, 10));
    // The edges run a-b, b-c, c-a. The second element, a, c, d, shares only c-a, so the neighbours
    // read 0 0 2, with 0 for the border.
    AGraphicElement* first = A_NEW AGraphicElement(a, b, c);
    Mesh().AddElement(first);
    Mesh().AddElement(A_NEW AGraphicElement(a, c, d));
    // Node 12 at (3.5, 4), apart.
    auto* twelve = A_NEW AGraphicNode(APoint(3.5, 4));
    // Set before the element is added, so the text must show the node's number and not its place
    // in the mesh.
    twelve->SetNumber(12);
    Mesh().AddElement(
        A_NEW AGraphicElement(twelve, A_NEW AGraphicNode(APoint(10, 4)), A_NEW AGraphicNode(APoint(3.5, 12))));

    const AScreenPoint onNode = layer->WorldToScreen(APoint(3.5, 4));
    // The node search looks one pixel up and left of the pointer, so a point one pixel right and
    // down of the node meets it exactly.
    const AScreenPoint nudged{onNode.x + 1, onNode.y + 1};
    // The qualified call gives the base layer's text for the same point, so the comparison pins
    // down only what the mesh layer appends.
    EXPECT_EQ(Std(layer->FormatPosition(nudged)),
              Std(layer->ALayer::FormatPosition(nudged)) + "Node: 12     Pos:     3.5,4       ");
    // The centroid lies well away from the corners, so no node is found first and the element is
    // named.
    const AScreenPoint inside = layer->WorldToScreen(first->Centroid());
    EXPECT_EQ(Std(layer->FormatPosition(inside)),
              Std(layer->ALayer::FormatPosition(inside)) + "Element: 1      Nodes: 1 2 3 Neighbors: 0 0 2");
    // Far from all nodes and elements nothing is appended.
    const AScreenPoint outside = layer->WorldToScreen(APoint(-20, -20));
    EXPECT_EQ(Std(layer->FormatPosition(outside)), Std(layer->ALayer::FormatPosition(outside)));
}

TEST_F(MeshFindingTest, MeshInformationCountsNodesElementsAndArea)
{
    Grid(2, 2);
    // One selected node tells the count of selected nodes apart from the other counts; no element
    // is selected by it.
    Mesh().GraphicNodeAt(0)->Select(layer);
    std::vector<std::string> shown;
    // The labels are copied while the dialog is open, since ShowMeshInfo returns only after Ok.
    // Their order must match the expected list below.
    driver.WhenWaiting([&] {
        for (const char* name : {"NumNodes", "NodesOnBoundary", "NodesInternal", "NodesSelected", "BW", "NumElems",
                                 "ElemsOnBoundary", "ElemsInternal", "ElemsSelected", "TotalArea", "RulerUnits"})
            shown.push_back(driver.Label(std::string(name) + "*TArea"));
        driver.PressButton("Ok*TButton");
    });
    layer->ShowMeshInfo();
    // Two triangles fill a square of area 1. All four nodes and both elements touch the border, so
    // the internal counts are 0. Bandwidth and unit name are taken from the mesh and the scale, so
    // the test does not fix their values.
    const std::vector<std::string> expected = {"     4",
                                               "     4",
                                               "     0",
                                               "     1",
                                               "     " + std::to_string(Mesh().Bandwidth()),
                                               "     2",
                                               "     2",
                                               "     0",
                                               "     0",
                                               "1",
                                               Std(AScaleManager::RealUnitName(scale.GetRealUnitKind()))};
    EXPECT_EQ(shown, expected);
}

// ---- select acute

TEST_F(MeshFindingTest, AcuteElementsAreThoseBelowTheMinimumAngleStrictly)
{
    // The mesh numbers nodes in the order they arrive: 1 to 3 for this triangle, 4 to 6 for the
    // next and 7 to 9 for the last.
    AGraphicElement* sharp = Isosceles(20, 0);                                                       // 20, 80, 80
    AGraphicElement* right = Triangle(APoint(30, 0), APoint(30 + std::sqrt(3.0), 0), APoint(30, 1)); // 90, 30, 60
    AGraphicElement* pythagorean = Triangle(APoint(40, 0), APoint(44, 0), APoint(40, 3));
    // Node 6 must be deselected by the command: the selection is replaced, not added to.
    Mesh().GraphicNodeAt(5)->Select(layer); // a node of the right triangle
    RunAcute();
    // Under the default minimum angle the 20 degree corner counts as acute and the 30 degree
    // corner does not.
    EXPECT_EQ(SelectedElements(), std::vector<int32_t>{sharp->GetNumber()});
    EXPECT_EQ(SelectedNodes(), (std::vector<int32_t>{1, 2, 3}));
    // Shown through the next-selected command, which flashes the first element.
    ASSERT_EQ(layer->flashed.size(), 1u);
    EXPECT_EQ(layer->flashed[0], sharp->Centroid());
    EXPECT_EQ(layer->GetFoundFlag(), 1);

    // A minimum angle whose cosine is exactly the 3-4-5 triangle's largest (about
    // 36.9 degrees): the 30 degrees corner is below it, the 3-4-5 triangle is not.
    ASSERT_EQ(pythagorean->MaxCornerCosine(), 0.8);
    document.minAngle = std::acos(0.8);
    ASSERT_EQ(std::cos(document.minAngle), 0.8);
    RunAcute();
    // With the limit near 36.9 degrees the corners of 20 and 30 degrees are below it; the 3-4-5
    // triangle is equal to it and stays out.
    EXPECT_EQ(SelectedElements(), (std::vector<int32_t>{sharp->GetNumber(), right->GetNumber()}));
}

TEST_F(MeshFindingTest, AfterANodeSearchTheFirstAcuteElementsFirstNodeIsFlashed)
{
    Triangle(APoint(0, 0), APoint(1, 0), APoint(0.5, 0.8));
    // The first triangle's corners are all above 57 degrees, so this one, with 10 degrees at (5,
    // 0), is the first acute element although it is second in the mesh.
    AGraphicElement* sharp = Isosceles(10, 5);
    // With nodes as the domain of the search request, the point flashed is the element's node 0,
    // here (5, 0), in place of its centroid.
    layer->GetLayerInfo()->GetSearchRequest()->SetDomain(ASearchRequest::kNodes);
    RunAcute();
    ASSERT_EQ(layer->flashed.size(), 1u);
    EXPECT_EQ(layer->flashed[0], sharp->GetNode(0)->GetPosition());
}

TEST_F(MeshFindingTest, WithoutAcuteElementsTheNoteShowsAndTheSelectionIsEmpty)
{
    // The height of an equilateral triangle of side 1, so all corners of both triangles are 60
    // degrees.
    const double h = std::sqrt(3.0) / 2;
    Triangle(APoint(0, 0), APoint(1, 0), APoint(0.5, h));
    Triangle(APoint(2, 0), APoint(3, 0), APoint(2.5, h));
    // Selected beforehand to show that an unsuccessful run still clears the selection.
    Mesh().GraphicElementAt(1)->Select(layer);
    std::string title;
    // The note is a dialog that waits for Ok, so its title has to be read before the button is
    // pressed.
    driver.WhenWaiting([&] {
        title = driver.Title();
        driver.PressButton("Ok*TButton");
    });
    RunAcute();
    EXPECT_EQ(title, "Select Acute Elements");
    EXPECT_TRUE(SelectedElements().empty());
    EXPECT_TRUE(SelectedNodes().empty());
    EXPECT_TRUE(layer->flashed.empty());
}

// ---- select connected

TEST_F(MeshFindingTest, SelectConnectedFloodsOverSharedEdgesOnly)
{
    // Piece A: a 3 by 2 grid (elements 1 to 4); piece B: two triangles sharing
    // an edge (5, 6); piece C: a triangle touching B at one node only (7).
    Grid(3, 2);
    // Its edge from node 1 to node 2 is the one b2 is built on; reusing the node objects makes the
    // edge shared, as equal positions alone would not.
    AGraphicElement* b1 = Triangle(APoint(10, 0), APoint(11, 0), APoint(10, 1));
    auto* b2 = A_NEW AGraphicElement(b1->GetGraphicNode(1), A_NEW AGraphicNode(APoint(11, 1)), b1->GetGraphicNode(2));
    Mesh().AddElement(b2);
    // Node 1 of b2 is the corner at (11, 1), the only node that c has in common with piece B.
    auto* c = A_NEW AGraphicElement(b2->GetGraphicNode(1), A_NEW AGraphicNode(APoint(12, 1)),
                                    A_NEW AGraphicNode(APoint(12, 2)));
    Mesh().AddElement(c);
    b1->Select(layer);
    RunConnected();
    EXPECT_EQ(SelectedElements(), (std::vector<int32_t>{5, 6}));
    // Three nodes of b1 and the one new node of b2; the two other nodes of c stay unselected.
    EXPECT_EQ(SelectedNodes().size(), 4u);

    // Piece B is still selected, so this run starts from both pieces and must fill the whole grid
    // from its fourth element.
    Mesh().GraphicElementAt(3)->Select(layer);
    RunConnected();
    EXPECT_EQ(SelectedElements(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));

    // With everything selected there is nothing left to reach, and the selection must stay
    // complete.
    Mesh().SelectAllParts(layer);
    RunConnected();
    EXPECT_EQ(SelectedElements().size(), 7u);
    EXPECT_EQ(SelectedNodes().size(), size_t(Mesh().NodeCount()));
}

TEST_F(MeshFindingTest, SelectConnectedWalksALongStripWithoutRecursion)
{
    // 100,000 squares in a row, 200,000 elements in one chain of shared edges.
    constexpr int kSquares = 100000;
    // The elements are collected first and given to the mesh in a single call.
    YBlock<AElement*> elements;
    AGraphicNode* lowLeft = A_NEW AGraphicNode(APoint(0, 0));
    AGraphicNode* highLeft = A_NEW AGraphicNode(APoint(0, 1));
    for (int i = 1; i <= kSquares; ++i) {
        auto* lowRight = A_NEW AGraphicNode(APoint(i, 0));
        auto* highRight = A_NEW AGraphicNode(APoint(i, 1));
        // The two triangles of a square share the diagonal from lowLeft to highRight. The right
        // side of the lower one is the left side of the next square's upper one, which links the
        // squares into one chain.
        auto* lower = A_NEW AGraphicElement(lowLeft, lowRight, highRight);
        auto* upper = A_NEW AGraphicElement(lowLeft, highRight, highLeft);
        lower->SetNumber(2 * i - 1);
        upper->SetNumber(2 * i);
        elements.InsertAt(lower, -1);
        elements.InsertAt(upper, -1);
        // The right nodes become the next square's left nodes, so neighbouring squares share node
        // objects; new nodes here would break the chain.
        lowLeft = lowRight;
        highLeft = highRight;
    }
    Mesh().AddElements(elements);
    // Starts from the last index, 199,999, so the selection has to travel nearly the whole length
    // of the strip.
    Mesh().GraphicElementAt(2 * kSquares - 1)->SelectItem(layer);
    RunConnected();
    EXPECT_EQ(Mesh().SelectedElementCount(), 2 * kSquares);
    EXPECT_EQ(Mesh().SelectedNodeCount(), Mesh().NodeCount());
}

// ---- dispatch

TEST_F(MeshFindingTest, TheLayerPostsTheFindingCommandsByNumber)
{
    AApplication application;
    // The application must be current before the layer posts, since posted commands are taken from
    // it below.
    AApplication::SetCurrent(&application);
    std::vector<AGraphicNode*> nodes = Grid(3, 2);
    // The grid holds elements 1 to 4, so this triangle is number 5 and shares no edge with them.
    AGraphicElement* sharp = Isosceles(10, 10);
    nodes[0]->Select(layer);
    Mesh().GraphicElementAt(3)->SelectItem(layer);
    // DoCommand only posts a command; it takes effect when the application runs it.
    auto run = [&](int16_t number) {
        layer->DoCommand(number);
        application.RunNextPostedCommand();
    };
    // The number carries the icon: 7204 sets icon 4 on nodes, 7310 sets icon 10 on elements, and
    // 7299 and 7399 take the icons away.
    run(7204);
    EXPECT_EQ(Mesh().GetNodeIcon(nodes[0]), 4);
    run(7299);
    EXPECT_EQ(Mesh().GetNodeIcon(nodes[0]), 0);
    run(7310);
    EXPECT_EQ(Mesh().GetElementIcon(Mesh().GraphicElementAt(3)), 10);
    run(7399);
    EXPECT_EQ(Mesh().GetElementIcon(Mesh().GraphicElementAt(3)), 0);
    run(AMeshLayer::kSelectConnected);
    // The flood starts at element 4 and stops at the grid's border, so element 5 is not reached.
    EXPECT_EQ(SelectedElements(), (std::vector<int32_t>{1, 2, 3, 4}));
    run(AMeshLayer::kSelectAcute);
    // The grid's triangles have corners of 45 and 90 degrees, so only the 10 degree triangle
    // replaces the selection.
    EXPECT_EQ(SelectedElements(), std::vector<int32_t>{sharp->GetNumber()});
    // Search opens its dialog when it runs; here only what is posted is looked at.
    layer->DoCommand(AMeshLayer::kSearch);
    ACommandMessage* search = application.PopPostedCommand();
    EXPECT_NE(dynamic_cast<AMeshSearchCommand*>(search), nullptr);
    // Popping takes the command out of the application without running it, so a command marked for
    // automatic deletion is deleted here.
    if (search != nullptr && search->AutoDelete())
        A_DELETE(search);
    // The application is a local object, so the current pointer is cleared before it is destroyed.
    AApplication::SetCurrent(nullptr);
}

} // namespace
