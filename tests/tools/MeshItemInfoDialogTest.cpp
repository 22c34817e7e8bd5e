// The node and element information dialogs on the fixture's mesh layer (node
// parameters K, S and "a.b", an element parameter Porosity): what they show,
// how the "Icons" combo box maps to icons, and what an accepted or cancelled
// dialog stores.
#include "AMeshItemInfoDialog.h"

#include <cmath>
#include <functional>

#include "AExpression.h"
#include "AGraphicElement.h"
#include "AGraphicMesh.h"
#include "AGraphicNode.h"
#include "AParamDataList.h"
#include "CBOX.h"
#include "ARealType.h"
#include "ToolsFixture.h"

namespace {

// Tests a modal dialog from outside: a step is queued with the driver, a call on the mesh opens
// the dialog, and the step runs while the dialog waits, ending with a button press that closes it.
// Labels and combo state are copied into locals during the step, because the widgets are looked up
// in the open dialog. What was stored is then read from the mesh, the nodes and the element after
// the call has returned. The fixture builds a one-triangle mesh anew for each test, so overrides,
// icons and names don't carry over.
constexpr int32_t kNodeParameters = 0x40;
constexpr int32_t kElementParameters = 0x20;

class MeshItemInfoDialogTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        layer = fixture.Layer(kMesh);
        auto* expression = A_NEW AExpression(layer);
        expression->SetText(String("0.3"));
        // Added before the mesh is given the layer's parameters below, so that Porosity is among
        // the keys it receives.
        layer->AddParameter(kElementParameters, String("Porosity"), String(""), ARealType::Instance(), expression);
        mesh = A_NEW AGraphicMesh(layer);
        mesh->AddParameterKeys(layer->GetLayerInfo()->GetParameters());
        // Height of an equilateral triangle of side 1, about 0.866. The element test relies on it:
        // angles of 60 degrees and an area of 0.866 / 2 = 0.433.
        const double h = std::sqrt(3.0) / 2;
        a = A_NEW AGraphicNode(APoint(0, 0));
        b = A_NEW AGraphicNode(APoint(1, 0));
        c = A_NEW AGraphicNode(APoint(0.5, h));
        element = A_NEW AGraphicElement(a, b, c);
        mesh->AddElement(element);
        AMeshItemInfoDialog::Install();
    }
    void TearDown() override
    {
        // The runner is set on the class, not on this mesh, so it would outlast the test if it
        // were left in place.
        AGraphicMesh::SetInfoDialogRunner(nullptr);
        // The mesh was built on the fixture's layer, so it goes before the base class tears down.
        delete mesh;
        ToolsTest::TearDown();
    }
    // The index counts node parameters from 0, while the dialog's rows count from 1: row 2 in
    // TypeValue is NodeKey(1).
    AOverrideValues::Key NodeKey(int32_t index)
    {
        return AOverrideValues::KeyOf(layer->GetParameterExpression(kNodeParameters, index));
    }
    AOverrideValues::Key ElementKey()
    {
        return AOverrideValues::KeyOf(layer->GetParameterExpression(kElementParameters, 0));
    }
    // Opens the node's dialog through the mesh, runs the step, then OK or Cancel.
    void OpenNode(AGraphicNode* node, const std::function<void()>& step, const char* button = "Ok*TButton")
    {
        // Queued before the dialog opens, since the call below returns only once the dialog is
        // closed. The button press comes last, as it ends the dialog the step works on.
        driver.WhenWaiting([&, step, button] {
            step();
            driver.PressButton(button);
        });
        mesh->ShowNodeInfo(layer, node);
    }
    void OpenElement(const std::function<void()>& step, const char* button = "Ok*TButton")
    {
        driver.WhenWaiting([&, step, button] {
            step();
            driver.PressButton(button);
        });
        mesh->ShowElementInfo(layer, element);
    }
    // Twenty backspaces clear an old name of up to twenty characters; a longer one would leave a
    // remainder before the new name.
    void Rename(const std::string& name) { driver.TypeInto("Name*TField", std::string(20, '\b') + name); }
    // Types into the value cell of a parameter row other than the first, selected on opening:
    // a first click selects the row, the next edits, the old text is erased.
    void TypeValue(int32_t row, const std::string& keys)
    {
        for (int i = 0; i < 2; ++i) {
            driver.SelectCell("LayersData*LayersDataList", AParamDataList::kValue, row);
            driver.RunUntilIdle();
            driver.AdvanceClock(1000);
        }
        // Twelve backspaces bound the length of the old text that can be replaced. The tab leaves
        // the cell, so the edit is finished before the button is pressed.
        driver.Type(std::string(12, '\b') + keys + "\t");
        driver.RunUntilIdle();
        driver.AdvanceClock(1000);
    }

    LayersFixture fixture;
    ALayer* layer = nullptr;
    AGraphicMesh* mesh = nullptr;
    AGraphicNode* a = nullptr;
    AGraphicNode* b = nullptr;
    AGraphicNode* c = nullptr;
    AGraphicElement* element = nullptr;
};

TEST_F(MeshItemInfoDialogTest, TheNodeDialogShowsTheNodeAndOpensOnNoIcon)
{
    std::string title, x, y;
    // Neither an entry nor the -1 of an empty selection, so a step that never ran can't pass the
    // check.
    int32_t chosen = -2;
    std::vector<MenuEntry> entries;
    OpenNode(
        b,
        [&] {
            title = driver.Label("Title*TArea");
            x = driver.Label("XPosValue*TArea");
            y = driver.Label("YPosValue*TArea");
            chosen = driver.State("Icons*CBox");
            entries = Entries(CBOX_GetMenu(driver.Widget("Icons*CBox")), false);
        },
        "Cancel*TButton");
    EXPECT_EQ(title, "Information about Node 2:");
    EXPECT_EQ(x, "1");
    EXPECT_EQ(y, "0");
    EXPECT_EQ(chosen, AMeshItemInfoDialog::kNoIconEntry);
    // Ten icons, a separator, no icon.
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_EQ(entries[0].label, "Icon 1");
    EXPECT_EQ(entries[9].label, "Icon 10");
    EXPECT_EQ(entries[10].label, "-");
    EXPECT_EQ(entries[11].label, "No icon");
}

TEST_F(MeshItemInfoDialogTest, AcceptedIconEntriesStoreTheIconAndNoIconRemovesTheOverride)
{
    OpenNode(a, [&] {
        Rename("Well A");
        driver.ChooseComboElement("Icons*CBox", "Icon 3");
    });
    EXPECT_EQ(Std(a->GetName()), "Well A");
    EXPECT_EQ(mesh->GetNodeIcon(a), 3);

    int32_t chosen = -2;
    OpenNode(a, [&] {
        chosen = driver.State("Icons*CBox");
        driver.ChooseComboElement("Icons*CBox", "No icon");
    });
    // Entries count from 0 and icons from 1, so icon 3 is read back as entry 2.
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(mesh->GetNodeIcon(a), 0);
    EXPECT_FALSE(mesh->NodeHasIcon(a));
    EXPECT_EQ(Std(a->GetName()), "Well A");
}

TEST_F(MeshItemInfoDialogTest, IconsOutsideTheSetSelectNoEntryAndStayAsTheyAre)
{
    // Icon 11 would select the separator and icon 12 the no-icon entry if taken as entry icon - 1.
    for (int32_t icon : {11, 12}) {
        mesh->SetNodeIcon(c, icon);
        int32_t chosen = -2;
        std::string label = "?";
        OpenNode(c, [&] {
            chosen = driver.State("Icons*CBox");
            label = driver.Label("Icons*CBox");
        });
        EXPECT_EQ(chosen, -1) << icon;
        EXPECT_EQ(label, "") << icon;
        // The dialog was accepted with OK, yet the icon stays: an empty selection must not be
        // stored as "no icon" or as icon 0.
        EXPECT_EQ(mesh->GetNodeIcon(c), icon);
    }
}

TEST_F(MeshItemInfoDialogTest, AnEditedValueBecomesAnOverrideAndCancelStoresNothing)
{
    // Makes sure the override seen later comes from the dialog and not from the setup.
    ASSERT_TRUE(mesh->NodeValues().IsNodeNotOverridden(NodeKey(1), a));
    OpenNode(
        a,
        [&] {
            Rename("Lost");
            driver.ChooseComboElement("Icons*CBox", "Icon 5");
            TypeValue(2, "0.25");
        },
        "Cancel*TButton");
    EXPECT_TRUE(mesh->NodeValues().IsNodeNotOverridden(NodeKey(1), a));
    EXPECT_EQ(mesh->GetNodeIcon(a), 0);
    EXPECT_EQ(Std(a->GetName()), "");

    OpenNode(a, [&] { TypeValue(2, "0.25"); });
    EXPECT_FALSE(mesh->NodeValues().IsNodeNotOverridden(NodeKey(1), a));
    EXPECT_EQ(mesh->NodeValues().GetValue(NodeKey(1), ANodeOverrideValues::ItemOf(a), nullptr).GetReal(), 0.25);
    // Only the edited row becomes an override; accepting the dialog must not turn the other values
    // it shows into overrides.
    EXPECT_TRUE(mesh->NodeValues().IsNodeNotOverridden(NodeKey(0), a));
    EXPECT_EQ(mesh->GetNodeIcon(a), 0);
}

TEST_F(MeshItemInfoDialogTest, TheElementDialogShowsItsShapeAndARenameKeepsItsOverrides)
{
    // Differs from the 0.3 the parameter's expression gives, so a lost override would show in the
    // value read at the end.
    mesh->ElementValues().SetElementValue(ElementKey(), element, GeneralValue(0.45));
    mesh->SetElementIcon(element, 7);
    std::string title, angle, area, nodes;
    int32_t chosen = -2;
    OpenElement([&] {
        title = driver.Label("Title*TArea");
        angle = driver.Label("MinAngle*TArea");
        area = driver.Label("Area*TArea");
        nodes = driver.Label("Node1*TArea") + driver.Label("Node2*TArea") + driver.Label("Node3*TArea");
        chosen = driver.State("Icons*CBox");
        Rename("Clay lens");
    });
    EXPECT_EQ(title, "Information about Element 1:");
    EXPECT_EQ(angle, "60");
    // The square root of 3 over 4 is 0.4330127, shown with six significant digits.
    EXPECT_EQ(area, "0.433013");
    // Each label is a number padded to six characters, and the three are joined in node order.
    EXPECT_EQ(nodes, "     1     2     3");
    EXPECT_EQ(chosen, 6);
    EXPECT_EQ(Std(element->GetName()), "Clay lens");
    EXPECT_EQ(mesh->GetElementIcon(element), 7);
    EXPECT_FALSE(mesh->ElementValues().IsElementNotOverridden(ElementKey(), element));
    EXPECT_EQ(mesh->ElementValues().GetElementValue(ElementKey(), element, 0).GetReal(), 0.45);
}

TEST_F(MeshItemInfoDialogTest, WithoutAnItemTheFirstSelectedOneOpensAndNoneOpensNothing)
{
    // No step is queued for these two calls, because no dialog may open: nothing is selected yet
    // and no item is passed.
    mesh->ShowNodeInfo(layer, nullptr);
    mesh->ShowElementInfo(layer, nullptr);
    EXPECT_EQ(driver.OpenWindows().size(), 0u);
    c->Select(layer);
    std::string title;
    driver.WhenWaiting([&] {
        title = driver.Label("Title*TArea");
        driver.PressButton("Cancel*TButton");
    });
    mesh->ShowNodeInfo(layer, nullptr);
    EXPECT_EQ(title, "Information about Node 3:");
}

} // namespace
