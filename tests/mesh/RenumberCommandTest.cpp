// The renumber command: its toggles and first numbers, the optimisation,
// exact undo and redo, a mesh in pieces, and first numbers that would overflow.
#include "ARenumberCommand.h"

#include <deque>

#include "MeshEditFixture.h"
#include "MeshLayerWorld.h"

namespace {

// Answers the dialog from a list of settings; cancels when the list runs out.
class ScriptedRenumber : public ARenumberCommand {
public:
    using ARenumberCommand::ARenumberCommand;

    // Every call counts, including the one that finds the list empty. That call returns false and
    // leaves the settings as they were passed in.
    bool AskSettings(ADialogBox*, ARenumberSettings& settings) override
    {
        ++asked;
        if (answers.empty())
            return false;
        settings = answers.front();
        answers.pop_front();
        return true;
    }
    // Only counts the refusal, so a test can compare how often numbers were turned down with how
    // often they were asked for.
    void RefuseNumbers() override { ++refused; }

    std::deque<ARenumberSettings> answers;
    int asked = 0;
    int refused = 0;
};

// Fields not named here keep the defaults of ARenumberSettings. A test that needs another one,
// such as nodeNumberRead, changes it on the result.
ARenumberSettings Settings(bool elements, bool nodes, bool optimize, int32_t firstElement, int32_t firstNode)
{
    ARenumberSettings s;
    s.elements = elements;
    s.nodes = nodes;
    s.optimize = optimize;
    s.firstElement = firstElement;
    s.firstNode = firstNode;
    return s;
}

// The numbers come in mesh order and are not sorted, so comparing the result also checks which
// element got which number.
std::vector<int32_t> ElementNumbers(AMesh& mesh)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < mesh.ElementCount(); ++i)
        out.push_back(mesh.ElementAt(i)->GetNumber());
    return out;
}

class RenumberCommandTest : public MeshLayerWorld {
protected:
    // Three elements numbered 3, 7 and 20 on five nodes numbered 5, 9, 11, 40 and 41.
    void ThreeElements()
    {
        AGraphicNode* n[5];
        // The points are wound counter-clockwise in each of the three elements. For example the
        // last one runs (1, 0), (2, 0), (1, 1).
        const double xy[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}};
        const int32_t numbers[5] = {5, 9, 11, 40, 41};
        for (int i = 0; i < 5; ++i) {
            n[i] = A_NEW AGraphicNode(APoint(xy[i][0], xy[i][1]));
            n[i]->SetNumber(numbers[i]);
        }
        const int32_t elementNumbers[3] = {3, 7, 20};
        AGraphicElement* e[3] = {A_NEW AGraphicElement(n[0], n[1], n[2]), A_NEW AGraphicElement(n[0], n[2], n[3]),
                                 A_NEW AGraphicElement(n[1], n[4], n[2])};
        for (int i = 0; i < 3; ++i) {
            e[i]->SetNumber(elementNumbers[i]);
            // The nodes are not added by a call of their own; they enter the mesh with the first
            // element that uses them. That gives the mesh order 5, 9, 11, 40, 41 which the cases
            // below rely on.
            Mesh().AddElement(e[i]);
        }
    }
    // Replaces the command of an earlier call. The fixture keeps ownership, so the returned
    // pointer is good only until the next Make or a reset of command.
    ScriptedRenumber* Make(std::initializer_list<ARenumberSettings> answers)
    {
        command = std::make_unique<ScriptedRenumber>(0, layer, &Mesh());
        command->answers.assign(answers.begin(), answers.end());
        return command.get();
    }

    std::unique_ptr<ScriptedRenumber> command;
};

TEST_F(RenumberCommandTest, TheTogglesAndFirstNumbers)
{
    struct Case {
        const char* name;
        ARenumberSettings settings;
        std::vector<int32_t> elements;
        std::vector<int32_t> nodes;
    };
    // New numbers are handed out in mesh order from the first number and close the gaps: 3, 7, 20
    // from 100 become 100, 101, 102. A kind whose toggle is off keeps its numbers, whatever the
    // first number or the optimize toggle says.
    const Case cases[] = {
        {"both off", Settings(false, false, false, 1, 1), {3, 7, 20}, {5, 9, 11, 40, 41}},
        {"elements", Settings(true, false, false, 1, 1), {1, 2, 3}, {5, 9, 11, 40, 41}},
        {"optimize without nodes", Settings(true, false, true, 1, 1), {1, 2, 3}, {5, 9, 11, 40, 41}},
        {"zero and negative", Settings(true, true, false, 0, -2), {0, 1, 2}, {-2, -1, 0, 1, 2}},
        {"both", Settings(true, true, false, 100, 7), {100, 101, 102}, {7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh().DeselectAllParts(layer, 0);
        ThreeElements();
        const std::string before = Snapshot(Mesh());
        ScriptedRenumber* renumber = Make({c.settings});
        renumber->Do();
        EXPECT_EQ(renumber->GetName(), String("Renumber"));
        // This holds for the "both off" case too: accepted settings make an undo step even when no
        // number changes.
        EXPECT_TRUE(renumber->CanUndo());
        EXPECT_EQ(ElementNumbers(Mesh()), c.elements);
        std::vector<int32_t> nodes;
        for (int32_t i = 0; i < Mesh().NodeCount(); ++i)
            nodes.push_back(Mesh().NodeAt(i)->GetNumber());
        EXPECT_EQ(nodes, c.nodes);
        const std::string after = Snapshot(Mesh());
        renumber->Undo();
        EXPECT_EQ(Snapshot(Mesh()), before);
        renumber->Redo();
        EXPECT_EQ(Snapshot(Mesh()), after);
        // A fresh mesh for the next case.
        command.reset();
        YBlock<AElement*> elements;
        // The nodes are gathered while the mesh still lists them, because removing the elements
        // empties its node list.
        std::vector<AMeshNode*> nodesToDelete;
        for (int32_t i = 0; i < Mesh().NodeCount(); ++i)
            nodesToDelete.push_back(Mesh().NodeAt(i));
        for (int32_t i = 0; i < Mesh().ElementCount(); ++i) {
            elements.InsertAt(Mesh().ElementAt(i), -1);
            // Detaching leaves the element in the mesh's own list, so the count that bounds this
            // loop stays put; the removal follows in one call below.
            Mesh().ElementAt(i)->DetachFromNodes();
        }
        Mesh().RemoveDetachedElements(elements);
        // The nodes must have left the mesh with their last element before they are deleted by
        // hand.
        ASSERT_EQ(Mesh().NodeCount(), 0);
        // The elements let go of their nodes before they are deleted, and the nodes are deleted
        // last, when no element refers to them.
        for (int32_t i = 0; i < elements.Count(); ++i)
            elements.Item(i)->ClearNodes();
        elements.DeleteAll();
        for (AMeshNode* node : nodesToDelete)
            delete node;
    }
}

TEST_F(RenumberCommandTest, CancelChangesNothingAndIsNoUndoStep)
{
    ThreeElements();
    const std::string before = Snapshot(Mesh());
    // With an empty list the very first question is answered by a cancel.
    ScriptedRenumber* renumber = Make({});
    renumber->Do();
    EXPECT_FALSE(renumber->CanUndo());
    EXPECT_EQ(Snapshot(Mesh()), before);
}

TEST_F(RenumberCommandTest, OptimisingAndUndoingGiveTheOldOrderBack)
{
    // Numbered along the rows: a spread the numbering across them narrows.
    Grid(12, 3);
    // With 12 nodes to a row, a node and the one beside it in the next row are 12 numbers apart.
    // Numbered across the 3 rows instead, neighbours along a row are only 3 apart.
    const int32_t spread = Mesh().Bandwidth();
    const std::string before = Snapshot(Mesh());
    ScriptedRenumber* renumber = Make({Settings(true, true, true, 1, 1)});
    renumber->Do();
    EXPECT_LT(Mesh().Bandwidth(), spread);
    const std::string after = Snapshot(Mesh());
    ExpectSound(Mesh());
    // The second round shows that a redo leaves the command ready for another exact undo.
    for (int round = 0; round < 2; ++round) {
        renumber->Undo();
        EXPECT_EQ(Snapshot(Mesh()), before);
        renumber->Redo();
        EXPECT_EQ(Snapshot(Mesh()), after);
    }
}

TEST_F(RenumberCommandTest, AMeshInTwoPiecesFailsToOptimizeAndKeepsItsNumbers)
{
    Grid(3, 3);
    // A second piece far off, numbered with gaps.
    AGraphicNode* a = A_NEW AGraphicNode(APoint(10, 0));
    AGraphicNode* b = A_NEW AGraphicNode(APoint(11, 0));
    AGraphicNode* c = A_NEW AGraphicNode(APoint(10, 1));
    a->SetNumber(50);
    b->SetNumber(60);
    c->SetNumber(70);
    Mesh().AddElement(A_NEW AGraphicElement(a, b, c));
    const std::string before = Snapshot(Mesh());
    // Elements are to be renumbered as well, so the unchanged snapshot below also shows that the
    // failed optimisation left no element numbers behind.
    ScriptedRenumber* renumber = Make({Settings(true, true, true, 5, 5)});
    // Cleared first, so that the error and message numbers read below can only come from this Do.
    APendingError::Clear();
    EXPECT_FALSE(Succeeds([&] { renumber->Do(); }));
    EXPECT_EQ(APendingError::ErrorNumber(), 2005);
    EXPECT_EQ(APendingError::MessageNumber(), 2011);
    EXPECT_FALSE(renumber->CanUndo());
    EXPECT_EQ(Snapshot(Mesh()), before);
}

TEST_F(RenumberCommandTest, FirstNumbersWhoseLastNumberOverflowsAreAskedAgain)
{
    Grid(11, 6); // 100 elements, 66 nodes
    ASSERT_EQ(Mesh().ElementCount(), 100);
    // Both first numbers are valid here; the flag alone, for a node number that could not be read,
    // must cause the refusal.
    ARenumberSettings unread = Settings(true, true, false, 1, 1);
    unread.nodeNumberRead = false;
    // With 100 elements the last number is the first plus 99. 2147483600 + 99 is past 2147483647
    // and is refused, while 2147483548 + 99 hits it exactly, as does 2147483582 + 65 for the 66
    // nodes.
    ScriptedRenumber* renumber =
        Make({Settings(true, true, false, 2147483600, 1), unread, Settings(true, true, false, 2147483548, 2147483582)});
    renumber->Do();
    EXPECT_EQ(renumber->asked, 3);
    EXPECT_EQ(renumber->refused, 2);
    // The last numbers reach the largest 32-bit number exactly.
    EXPECT_EQ(Mesh().ElementAt(99)->GetNumber(), 2147483647);
    EXPECT_EQ(Mesh().NodeAt(65)->GetNumber(), 2147483647);
    // One higher than the accepted first number: 2147483549 + 99 is 2147483648, which no longer
    // fits.
    EXPECT_FALSE(ARenumberCommand::AreValid(Settings(true, true, false, 2147483549, 1), 100, 66));
}

TEST_F(RenumberCommandTest, TheDialogReadsItsFieldsAndAsksAgainForAnInvalidNumber)
{
    ThreeElements();
    ARenumberCommand renumber(0, layer, &Mesh());
    // Both steps are set up before Do, which runs the dialog and returns only when it is finished.
    // The first step leaves the dialog open, since its number is refused.
    driver.WhenWaiting([this] {
        // The backspaces wipe the number already in the field, up to five characters, before the
        // new text goes in.
        driver.TypeInto("MinElemNum*TField", std::string(5, '\b') + "x");
        // The answer is lined up before the press, because pressing Ok is what brings up the
        // alert.
        driver.AnswerAlert("OK");
        driver.PressButton("Ok*TButton");
    });
    driver.WhenWaiting([this] {
        driver.TypeInto("MinElemNum*TField", std::string(5, '\b') + "10");
        driver.TypeInto("MinNodeNum*TField", std::string(5, '\b') + "20");
        driver.PressButton("Ok*TButton");
    });
    renumber.Do();
    ASSERT_EQ(driver.Alerts().size(), 1u);
    EXPECT_EQ(driver.Alerts()[0].text, "Please type a valid number");
    EXPECT_EQ(ElementNumbers(Mesh()), (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(Mesh().NodeAt(0)->GetNumber(), 20);
}

} // namespace

TEST_F(RenumberCommandTest, ADialogPressTurnsASwitchOnOrOff)
{
    ThreeElements();
    ARenumberCommand renumber(0, layer, &Mesh());
    driver.WhenWaiting([this] {
        // One press turns the switch off, so the dialog opens with element renumbering on.
        driver.PressButton("RenumElems*TButton");
        driver.PressButton("Ok*TButton");
    });
    renumber.Do();
    EXPECT_EQ(ElementNumbers(Mesh()), (std::vector<int32_t>{3, 7, 20})) << "element renumbering turned off";
    std::vector<int32_t> nodes;
    for (int32_t i = 0; i < Mesh().NodeCount(); ++i)
        nodes.push_back(Mesh().NodeAt(i)->GetNumber());
    // Nothing was typed, so the nodes are numbered from the dialog's own first number, 1.
    EXPECT_EQ(nodes, (std::vector<int32_t>{1, 2, 3, 4, 5}));
}
