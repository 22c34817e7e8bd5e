// The kind of object reaches the functions wherever a node, an element or a
// block is computed: the override tables, the information dialog's rows and
// the search scans. A function of one kind computes there; one of another kind
// gives the error value.
#include "AGridSearchCommand.h"
#include "AInfoDialog.h"
#include "AMeshSearchCommand.h"
#include "AParamRequest.h"
#include "ASearchMatcher.h"
#include "AValueRow.h"
#include "AValueRowList.h"

#include "SearchWorld.h"

namespace {

class ObjectKindTest : public SearchWorld {
protected:
    // The value tables and the grid look a parameter up by a key made from its expression, not by
    // its name.
    AOverrideValues::Key Key(AExpression* expression) { return AOverrideValues::KeyOf(expression); }
};

} // namespace

TEST_F(ObjectKindTest, TheOverrideTablesComputeForTheirOwnKindOfItem)
{
    // The first argument gives the parameter's kind: 32 for elements, 64 for nodes and 16 for the
    // whole layer, as in SearchWorld.
    AExpression* number = Parameter(32, "Number", "ElementNumber()");
    AExpression* x = Parameter(64, "X", "PositionX()");
    // A layer-wide parameter is not tied to nodes or elements by its kind. The function in its
    // text decides: PositionX() computes for a node and fails for an element.
    AExpression* wide = Parameter(16, "Wide", "PositionX() + 1");
    AGraphicMesh& drawn = mesh->GetMesh();
    AGraphicElement* element = Element(4);
    // Nothing has been overridden for these parameters, so the tables have to compute the
    // expression to answer.
    EXPECT_EQ(drawn.ElementValues().GetElementValue(Key(number), element, 1).GetReal(), element->GetNumber());
    EXPECT_EQ(drawn.NodeValues().GetNodeValue(Key(x), Node(6), 1).GetReal(), Node(6)->GetPosition().x);
    EXPECT_EQ(drawn.NodeValues().GetNodeValue(Key(wide), Node(6), 1).GetReal(), Node(6)->GetPosition().x + 1);
    // A node function in a layer-wide parameter computed for an element, and the reverse.
    EXPECT_EQ(drawn.ElementValues().GetElementValue(Key(wide), element, 1).GetStatus(), GeneralValue::kError);
    EXPECT_EQ(drawn.NodeValues().GetNodeValue(Key(number), Node(6), 1).GetStatus(), GeneralValue::kError);

    // The spacings come to about 11.4 and 12, neither of which divides the sides evenly. The
    // expected values fit a grid of 4 columns and 3 rows, all 10 wide and high.
    AGraphicGrid* grid = MakeGrid(0, 0, 40, 30, 0, 40 / 3.5, 30 / 2.5);
    auto* centre = A_NEW AExpression(layer);
    centre->SetText(String("BlockCenterX()"));
    layer->AddParameter(128, String("Centre"), String(""), ARealType::Instance(), centre);
    // Rows and columns count from 1, so column 3 runs from 20 to 30 and its centre is at 25.
    EXPECT_EQ(grid->GetCellValue(Key(centre), ABlockId(2, 3), 1).GetReal(), 25);
}

TEST_F(ObjectKindTest, TheInformationDialogComputesItsRowsForTheObjectsKind)
{
    // The mesh triangles are halves of 10 by 10 squares, so the area is 50 and the row should show
    // 100.
    AExpression* area = Parameter(32, "Twice", "2 * ElementArea()");
    AGraphicElement* element = Element(0);
    struct Case {
        AEvalContext::ObjectKind kind;
        bool computes;
    } cases[] = {
        {AEvalContext::kElementObject, true}, {AEvalContext::kNodeObject, false}, {AEvalContext::kNoObject, false}};
    // The element and its centroid are the same in all three cases. Only the object kind changes,
    // so it alone decides whether the row computes.
    for (const Case& c : cases) {
        auto* dialog = A_NEW AInfoDialog(nullptr, 0, String("Mesh"), String("dElemInfoDBox"), element->Centroid(),
                                         AElemOverrideValues::ItemOf(element));
        dialog->SetLayer(mesh);
        // The layer and the kind are set before LoadRows, so both are known when the row is first
        // handled.
        dialog->SetObjectKind(c.kind);
        AValueRowList rows;
        rows.Append(AValueRow(area, String("Twice"), String(""), 1, ARealType::Instance()));
        dialog->LoadRows(rows);
        // Taking the override back shows the computed value again.
        dialog->SetRowOverridden(1, 0);
        const std::string shown = Std(dialog->FormatRowValue(1));
        // Compares formatted text, so both sides are rounded alike. For the node kind and for no
        // object the texts must differ.
        EXPECT_EQ(shown == Std(ARealType::Instance()->FormatValue(GeneralValue(2 * element->Area()), nullptr)),
                  c.computes)
            << c.kind << " " << shown;
        dialog->Close(false);
    }
}

TEST_F(ObjectKindTest, TheSearchScansComputeForNodesElementsAndBlocks)
{
    Parameter(32, "Number", "ElementNumber()");
    Parameter(64, "Y", "PositionY()");
    // The nodes stand at y = 0, 10 and 20, four to a row, so four match. Their numbers are
    // collected, not their indexes, because SelectedNodes returns numbers.
    std::vector<int32_t> middleRow;
    for (int32_t i = 0; i < mesh->GetMesh().NodeCount(); ++i)
        if (Node(i)->GetPosition().y == 10)
            middleRow.push_back(Node(i)->GetNumber());
    ASSERT_EQ(middleRow.size(), 4u);
    const struct {
        int32_t domain;
        const char* parameter;
        double value;
        std::vector<int32_t> found;
    } cases[] = {
        {ASearchRequest::kElements, "Number", 5, {5}},
        {ASearchRequest::kNodes, "Y", 10, middleRow},
    };
    for (const auto& c : cases) {
        // The layer's last request is filled in beforehand, so the dialog only has to be confirmed
        // with Ok. Both cases reuse the same request, so each sets every field it depends on.
        ASearchRequest& r = LastRequest();
        r.SetDomain(c.domain);
        AParamRequest& p = *r.GetParamRequest(0);
        p.SetOn(1);
        p.SetParameterName(String(c.parameter));
        p.SetRangeType(ASearchMatcher::kEqual);
        p.SetFrom(c.value);
        Run(A_NEW AMeshSearchCommand(120, mesh, &mesh->GetMesh()), {[this] { driver.PressButton("Ok*TButton"); }});
        EXPECT_EQ(c.domain == ASearchRequest::kNodes ? SelectedNodes() : SelectedElements(), c.found) << c.parameter;
    }

    AGraphicGrid* grid = MakeGrid(0, 0, 40, 30, 0, 40 / 3.5, 30 / 2.5);
    auto* centre = A_NEW AExpression(layer);
    centre->SetText(String("BlockCenterY()"));
    layer->AddParameter(128, String("Centre"), String(""), ARealType::Instance(), centre);
    // This search is run directly with no dialog. The command is not handed to a handler, so the
    // test deletes it itself.
    auto* command = A_NEW AGridSearchCommand(120, layer, layer);
    command->GetRequest().SetDomain(ASearchRequest::kBlocks);
    // 144 is 128 + 16, so the mask covers kind 128, under which Centre was added.
    command->GetRequest().SetKindMask(144);
    command->GetRequest().GetParamRequest(0)->SetOn(1);
    command->GetRequest().GetParamRequest(0)->SetParameterName(String("Centre"));
    command->GetRequest().GetParamRequest(0)->SetRangeType(ASearchMatcher::kEqual);
    // Row 2 spans y from 10 to 20, which puts its centre at 15.
    command->GetRequest().GetParamRequest(0)->SetFrom(15);
    command->RunSearch();
    A_DELETE(command);
    std::vector<int32_t> found;
    for (int32_t r = 1; r <= grid->GetRowCount(); ++r)
        for (int32_t c = 1; c <= grid->GetColumnCount(); ++c)
            if (grid->IsBlockSelected(ABlockId(r, c)))
                found.push_back(r * 10 + c);
    EXPECT_EQ(found, (std::vector<int32_t>{21, 22, 23, 24})) << "the blocks of row 2, by row and column";
}
