// The parameter table of the layers dialog over a stand-in dialog: cells per
// column, the title row of a contour layer, the value menu's entries, and what each
// choice of the menu tells the dialog.
#include "ALayerParamsList.h"

#include "AContextMenu.h"
#include "ADialogBox.h"
#include "AExprDialog.h"
#include "AExpression.h"
#include "ALayersDialogInterface.h"
#include "AParamMenuEntry.h"
#include "ATextField.h"
#include "AWindow.h"
#include "EVENT.h"
#include "LBOX.h"
#include "ResourceText.h"

#include <algorithm>
#include <map>

#include "ToolsFixture.h"

namespace {

// StandInDialog opens this window by module and name and looks the list up by its full object
// name. The Ok button is there only as part of the window; no test presses it while this window is
// in front.
const char* kParamsResources = R"(
module ToolsTestMod
  window dParams
    box 0 0 500 300
    label "Layers"
    modal
    object ListBox LayerParams*LayerParamsList
      box 10 10 480 200
    end
    object TButton Ok*TButton
      box 410 260 80 24
      label "OK"
    end
  end
end
)";

// Stands in for the layers dialog: answers from the fixture's descriptions and logs
// what the list tells it.
class StandInDialog : public ADialogBox, public ALayersDialogInterface {
public:
    StandInDialog(LayersFixture& fixture) : ADialogBox(nullptr, 0, "ToolsTestMod", "dParams"), fixture_(fixture)
    {
        // Points at the fixture's own descriptions, so what the list changes through the dialog
        // stays in the fixture for the rest of the test.
        infos_ = &fixture.Descriptions();
        // Null when the resource has no such list or it is of another class; SetUp checks this
        // before using it.
        list = dynamic_cast<ALayerParamsList*>(FindWidget(String("LayerParams*LayerParamsList")));
    }
    // Makes the layer (from 1) and parameter current, as the dialog's SelectLayer does.
    void Select(int32_t layer, int32_t parameter)
    {
        // Set before Rebuild because the list asks the dialog for the current layer through the
        // interface.
        layer_ = layer;
        list->Rebuild();
        SelectParameter(parameter);
        // SelectParameter has just logged its own "Select" entry. Clearing it leaves a test with
        // only what the list reports from here on.
        log.clear();
    }

    void SelectParameter(int32_t parameter) override
    {
        parameter_ = parameter;
        // Parameter 0 means that none is current and falls back to kind 16. Otherwise the kind
        // comes from the current layer, which Info(0) returns.
        kind_ = parameter >= 1 ? Info(0)->GetParameterKind(parameter - 1) : 16;
        list->UnselectAll();
        // The old selection is already gone here, so a parameter without a row leaves the list
        // with nothing selected.
        if (list->GoRow(parameter))
            list->SelectCurrentRow();
        log.push_back("Select " + std::to_string(parameter));
    }
    void RenameParameter(const String& name, int32_t parameter, int32_t layer, bool renameReferences,
                         bool warnDuplicate) override
    {
        // Logs name, parameter, layer and the flags that are set, as in "Rename K 2 0 refs". The
        // layer is logged as the list passed it, so 0 stays 0 and is resolved to the current layer
        // only in Info.
        log.push_back("Rename " + Std(name) + " " + std::to_string(parameter) + " " + std::to_string(layer) +
                      (renameReferences ? " refs" : "") + (warnDuplicate ? " warn" : ""));
        Info(layer)->SetParameterName(ALayerInfo::kAllKinds, name, parameter - 1);
    }
    void SetParameterText(const String& text, int32_t parameter, int32_t layer) override
    {
        log.push_back("Text " + Std(text) + " " + std::to_string(parameter) + " " + std::to_string(layer));
        // The interface counts parameters from 1 and the descriptions from 0, hence the minus one
        // here and in the other forwarding methods.
        Info(layer)->SetParameterText(ALayerInfo::kAllKinds, text, parameter - 1);
    }
    void SetExpressionText(const String& text, int32_t parameter, int32_t layer) override
    {
        log.push_back("Expression " + Std(text) + " " + std::to_string(parameter) + " " + std::to_string(layer));
        Info(layer)->SetParameterExpressionText(ALayerInfo::kAllKinds, text, parameter - 1);
    }

    int32_t GetLayerCount() override { return infos_->Count(); }
    int32_t GetCurrentLayerIndex() override { return layer_; }
    int32_t GetCurrentParameterIndex() override { return parameter_; }
    int32_t GetCurrentKind() override { return kind_; }
    YBlock<ALayerInfo*>& GetLayerInfos() override { return *infos_; }
    ALayerManager* GetLayerManager() override { return &fixture_.manager; }
    String GetLayerName(int32_t layer) override { return Info(layer)->GetName(); }
    ALayer* GetLayer(int32_t layer) override { return Info(layer)->GetOwnerLayer(); }
    int32_t HoldsContours(int32_t layer) override { return Info(layer)->HoldsContours(); }
    int32_t CountParameters(int32_t layer) override { return Info(layer)->CountParameters(ALayerInfo::kAllKinds); }
    String GetParameterName(int32_t p, int32_t layer) override
    {
        return Info(layer)->GetParameterName(ALayerInfo::kAllKinds, p - 1);
    }
    String GetParameterText(int32_t p, int32_t layer) override
    {
        return Info(layer)->GetParameterText(ALayerInfo::kAllKinds, p - 1);
    }
    String GetTypeName(int32_t p, int32_t layer) override
    {
        return Info(layer)->GetParameterTypeName(ALayerInfo::kAllKinds, p - 1);
    }
    AExpression* GetExpression(int32_t p, int32_t layer) override
    {
        return Info(layer)->GetParameterExpression(ALayerInfo::kAllKinds, p - 1);
    }
    String GetExpressionText(int32_t p, int32_t layer) override
    {
        return Info(layer)->GetParameterExpressionText(ALayerInfo::kAllKinds, p - 1);
    }
    int32_t GetParameterKind(int32_t p, int32_t layer) override { return Info(layer)->GetParameterKind(p - 1); }

    ALayerParamsList* list = nullptr;
    // The list's calls in the order they came, which lets one comparison check both the arguments
    // and their sequence.
    std::vector<std::string> log;

private:
    // Layer 0 stands for the current layer, and others count from 1 while the block counts from 0.
    // With layer_ at 3, Info(0) and Info(3) both return At(2).
    ALayerInfo* Info(int32_t layer) { return infos_->At((layer == 0 ? layer_ : layer) - 1); }

    LayersFixture& fixture_;
    YBlock<ALayerInfo*>* infos_ = nullptr;
    int32_t layer_ = 1;
    int32_t parameter_ = 0;
    int32_t kind_ = 16;
};

// One value-menu item: label ("*" when checked, "!" when disabled), the entry's
// expression text and text.
std::vector<std::string> ValueMenu(MENU_Obj menu, const std::string& indent = "")
{
    std::vector<std::string> items;
    // The walk moves the menu's own current item, and the MENU_Cur calls below read that item. The
    // recursion for a submenu walks a different menu, so the position in this one is kept.
    for (MENU_GoFirst(menu); MENU_IsOk(menu); MENU_GoNext(menu)) {
        if (MENU_CurIsSeparator(menu)) {
            items.push_back(indent + "-");
            continue;
        }
        std::string item = indent + MENU_CurGetLabel(menu) + (MENU_CurIsChecked(menu) ? "*" : "") +
                           (MENU_CurIsEnabled(menu) ? "" : "!");
        // Items without client data, such as "Expression..." and the titles of submenus, give only
        // their label. Non-null client data is read as an AParamMenuEntry, so this helper suits
        // only menus built with such entries.
        if (const auto* entry = reinterpret_cast<const AParamMenuEntry*>(MENU_CurGetClientData(menu)))
            item += " = " + Std(entry->GetExpressionText()) + " | " + Std(entry->GetText());
        items.push_back(item);
        if (MENU_Obj sub = MENU_CurGetSubMenu(menu))
            for (const std::string& subItem : ValueMenu(sub, indent + "  "))
                items.push_back(subItem);
    }
    return items;
}

class ALayerParamsListTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        ASSERT_EQ(LoadResourceText("ToolsTest", kParamsResources), 1) << RLIB_GetLastError();
        dialog = A_NEW StandInDialog(fixture);
        ASSERT_NE(dialog->list, nullptr);
        // The list gets its document before the window opens and is drawn.
        dialog->list->AttachDocument(&fixture.manager);
        dialog->Open();
        dialog->Show();
        driver.RunUntilIdle();
    }
    void TearDown() override
    {
        // Closed here because the dialog refers to the fixture, which is destroyed after TearDown.
        dialog->Close(false);
        ToolsTest::TearDown();
    }
    std::string Cell(int32_t column, int32_t row) { return Std(dialog->list->GetCellText(LBOX_Cell(column, row))); }
    bool Editable(int32_t column, int32_t row) { return dialog->list->CanEditCell(LBOX_Cell(column, row)); }
    // Clicks the value cell of the current parameter's row, which opens the value
    // menu, answered with the item.
    void ChooseValue(int32_t row, const std::string& item, const std::string& subItem = "")
    {
        // The answer is queued before the click, since the click is what opens the menu. An empty
        // subItem means that the item is chosen directly in the top menu.
        if (subItem.empty())
            driver.ChoosePopupItem(item);
        else
            driver.ChoosePopupItem(item, subItem);
        // The row must already be the current one: a click on another row only selects it, and the
        // queued answer would find no menu.
        driver.SelectCell("LayerParams*LayerParamsList", ALayerParamsList::kValue, row);
        driver.RunUntilIdle();
        driver.AdvanceClock(1000);
    }

    LayersFixture fixture;
    StandInDialog* dialog = nullptr;
};

TEST_F(ALayerParamsListTest, TheCellsShowNameUnitsTypeAndTheValueOrExpression)
{
    // The layer constants count from 0 and the dialog's layers from 1, hence the plus one here and
    // in the other tests.
    dialog->Select(kMesh + 1, 1);
    ASSERT_EQ(dialog->list->GetUsedRows(), 3);
    EXPECT_EQ(Cell(1, 1), "K");
    EXPECT_EQ(Cell(2, 1), "m/s");
    EXPECT_EQ(Cell(3, 1), "Real");
    EXPECT_EQ(Cell(4, 1), "0.001") << "a constant shows itself";
    EXPECT_EQ(Cell(4, 2), "Expression...");
    EXPECT_EQ(Cell(1, 3), "a.b");
    // Only name and units are edited in place. The type is not, and the value is changed through
    // the menu instead.
    for (int32_t column = 1; column <= 4; ++column)
        EXPECT_EQ(Editable(column, 1), column <= 2) << column;

    // A contour layer's own value: row 1 follows the layer, the others are edited.
    dialog->Select(kL1 + 1, 2);
    ASSERT_EQ(dialog->list->GetUsedRows(), 2);
    EXPECT_FALSE(Editable(1, 1));
    EXPECT_FALSE(Editable(2, 1));
    EXPECT_TRUE(Editable(1, 2));
    EXPECT_TRUE(Editable(2, 2));

    // Row 1's name, units and type in the title font, the rest in the list's own.
    driver.ClearDrawing(dialog->GetToolkitWindow());
    driver.Expose(dialog->GetToolkitWindow());
    driver.RunUntilIdle();
    std::map<std::string, std::string> fonts;
    for (const DrawCall& call : driver.Drawing(dialog->GetToolkitWindow()))
        if (call.shape == DRAW_SHAPE_TEXT)
            fonts.emplace(call.text, call.fontName); // the first drawing of the text
    EXPECT_EQ(fonts["L1"], "Sans Bold");
    EXPECT_EQ(fonts["kg/m3"], "Sans Bold");
    EXPECT_EQ(fonts["Extra"], fonts["m"]);
    EXPECT_NE(fonts["Extra"], "Sans Bold");
    EXPECT_EQ(fonts["Real"], "Sans Bold") << "row 1's type, drawn before row 2's";
}

TEST_F(ALayerParamsListTest, TheValueMenuOffersTheLayersAndTheirParameters)
{
    // Editing S of the mesh: node parameters and the layer-wide ones.
    dialog->Select(kMesh + 1, 2);
    // The spaces around the reference are deliberate: K must still be found and checked in the
    // menu.
    dialog->list->RebuildValueMenu(String("  Mesh.K "));
    std::vector<std::string> expected = {
        "Expression...",
        "-",
        "Density = Density | Units of Density",
        "Outline = Outline | Units of Outline",
        "Mesh",
        "  K* = Mesh.K | m/s",
        "  S! = Mesh.S | 1/m",       // the edited parameter itself
        "  'a.b'! = Mesh.'a.b' | ",  // quoted and never a valid name
        "2nd! = 2nd | Units of 2nd", // a name that cannot be calculated with
        "L1",
        "  L1 = L1 | kg/m3", // a contour layer's own value by its name
        "  -",
        "  Extra = L1.Extra | m",
    };
    // Twenty layers, L2 to L21, hold just their own value, so they appear as direct items without
    // a submenu.
    for (int i = 2; i <= 21; ++i) {
        const std::string name = "L" + std::to_string(i);
        expected.push_back(name + " = " + name + " | Units of " + name);
    }
    EXPECT_EQ(ValueMenu(dialog->list->GetValueMenu()->GetHandle()), expected);

    // Row 1 of a contour layer cannot refer to itself.
    dialog->Select(kDensity + 1, 1);
    dialog->list->RebuildValueMenu(String("L2"));
    std::vector<std::string> items = ValueMenu(dialog->list->GetValueMenu()->GetHandle());
    // Fatal, because the next line reads the third item, the first one after "Expression..." and
    // the separator.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[2], "Density! = Density | Units of Density");
    EXPECT_NE(std::find(items.begin(), items.end(), "L2* = L2 | Units of L2"), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), "Mesh"), items.end()) << "no node parameters here";
}

TEST_F(ALayerParamsListTest, EachChoiceTellsTheDialogInOrder)
{
    // An empty subItem picks a direct item, and an empty log says that the choice must tell the
    // dialog nothing. The trailing 0 in the log entries is the layer argument for the current
    // layer.
    struct Case {
        int32_t layer;
        int32_t parameter;
        const char* item;
        const char* subItem;
        std::vector<std::string> log;
    } cases[] = {
        // A parameter of the mesh: its reference, its units, and its name.
        {kMesh + 1, 2, "Mesh", "K", {"Expression Mesh.K 2 0", "Text m/s 2 0", "Rename K 2 0 refs"}},
        // The edited parameter is disabled in its own layer's submenu.
        {kL1 + 1, 2, "L1", "Extra", {}},
        {kL1 + 1, 2, "L1", "L1", {"Expression L1 2 0", "Text kg/m3 2 0", "Rename L1 2 0 refs"}},
        // A contour layer with only its own value is a direct choice.
        {kL1 + 1, 2, "Density", "", {"Expression Density 2 0", "Text Units of Density 2 0", "Rename Density 2 0 refs"}},
        // The layer's own value is not renamed.
        {kL1 + 1, 1, "L2", "", {"Expression L2 1 0", "Text Units of L2 1 0"}},
    };
    // Select clears the log between cases, but renames stay in the fixture's descriptions. The
    // case that picks Extra therefore has to come before those that rename it.
    for (const Case& c : cases) {
        dialog->Select(c.layer, c.parameter);
        ChooseValue(c.parameter, c.item, c.subItem);
        EXPECT_EQ(dialog->log, c.log) << c.item << " " << c.subItem;
    }
    // Dismissed: nothing.
    dialog->Select(kL1 + 1, 2);
    driver.DismissPopup();
    driver.SelectCell("LayerParams*LayerParamsList", ALayerParamsList::kValue, 2);
    driver.RunUntilIdle();
    EXPECT_EQ(dialog->log, std::vector<std::string>{});
    // The five cases and the dismissed menu make six. The case with the disabled item counts as
    // well, since its menu did open.
    EXPECT_EQ(driver.PopupCount(), int32_t(std::size(cases)) + 1);
    // Density and Outline give 2, the mesh 0 because its node parameters are not offered to a
    // contour layer, 2nd 1, L1 2 and the layers L2 to L21 20: 25 in all.
    EXPECT_EQ(dialog->list->CountMenuEntries(), 2 + 0 + 1 + 2 + 20) << "the layer-wide entries only";
}

TEST_F(ALayerParamsListTest, AClickOnAnotherRowOnlySelectsItsParameter)
{
    dialog->Select(kMesh + 1, 1);
    driver.SelectCell("LayerParams*LayerParamsList", ALayerParamsList::kValue, 2);
    driver.RunUntilIdle();
    EXPECT_EQ(dialog->log, std::vector<std::string>{"Select 2"});
    EXPECT_EQ(driver.PopupCount(), 0);

    // A row selected with the keys opens the menu at its first click.
    driver.Key(EVENT_KEY_DOWN, 0);
    driver.RunUntilIdle();
    ASSERT_EQ(dialog->GetCurrentParameterIndex(), 3);
    dialog->log.clear();
    driver.AdvanceClock(1000);
    ChooseValue(3, "Density");
    // Counts menus since the start of the test, so 1 also confirms that the earlier click on row 2
    // opened none.
    EXPECT_EQ(driver.PopupCount(), 1);
    EXPECT_EQ(dialog->log, (std::vector<std::string>{"Expression Density 3 0", "Text Units of Density 3 0",
                                                     "Rename Density 3 0 refs"}));
}

TEST_F(ALayerParamsListTest, ExpressionRunsTheEditorAndRefreshesTheLayersForTheColourParameter)
{
    // A refresh is expected only when the edited parameter supplies the layer's colours and
    // colours are shown; the second and third cases each take away one of the two.
    struct Case {
        int32_t layer;
        bool colorsShown;
        int refreshes;
    } cases[] = {
        {kDensity + 1, true, 1}, // Density's colour parameter
        {kDensity + 1, false, 0},
        {kMesh + 1, true, 0}, // no colour scale
    };
    for (const Case& c : cases) {
        fixture.document.colorsShown = c.colorsShown;
        // The counter belongs to the manager shared by the cases, so it starts from zero for each.
        fixture.manager.refreshes = 0;
        dialog->Select(c.layer, 1);
        // Queued before ChooseValue, because the editor runs inside that call and waits for these
        // steps to end it.
        driver.WhenWaiting([this] {
            auto* editor = dynamic_cast<AExprDialog*>(AWindow::FromToolkit(driver.FrontWindow()));
            ASSERT_NE(editor, nullptr);
            // The editor must open with the parameter's present text. In the second case that is
            // the "3 * 4" the first case stored.
            EXPECT_EQ(Std(editor->GetExpression()), Std(dialog->GetExpressionText(1, 0)));
            dynamic_cast<ATextField*>(editor->FindWidget(String("Expr*TField")))->SetText(String("3 * 4"));
            driver.AdvanceClock(1000);
            driver.PressButton("Ok*TButton");
        });
        ChooseValue(1, "Expression...");
        // The single entry also shows that a typed expression leaves the name and units alone,
        // unlike a choice of another parameter.
        EXPECT_EQ(dialog->log, std::vector<std::string>{"Expression 3 * 4 1 0"}) << c.layer;
        EXPECT_EQ(fixture.manager.refreshes, c.refreshes) << c.layer << " " << c.colorsShown;
    }
    // Cancel sets nothing.
    dialog->Select(kDensity + 1, 1);
    // This button is the editor's; the parameter window itself has none of that name.
    driver.WhenWaiting([this] { driver.PressButton("Cancel*TButton"); });
    ChooseValue(1, "Expression...");
    EXPECT_EQ(dialog->log, std::vector<std::string>{});
}

TEST_F(ALayerParamsListTest, RebuildingTheValueMenuKeepsOnlyTheEntriesOfItsItems)
{
    dialog->Select(kMesh + 1, 2);
    // An empty text matches no item, so nothing is checked; the number of entries does not depend
    // on it.
    dialog->list->RebuildValueMenu(String(""));
    const int32_t entries = dialog->list->CountMenuEntries();
    EXPECT_EQ(entries, 2 + 3 + 1 + 2 + 20) << "two direct layers, the mesh's three, 2nd, L1's two, L2 to L21";
    // The sum above is 28 entries. Were the old ones kept, 50 rebuilds would add 1400 more, so the
    // equal count shows that they are released with their items.
    for (int i = 0; i < 50; ++i)
        dialog->list->RebuildValueMenu(String("Mesh.K"));
    EXPECT_EQ(dialog->list->CountMenuEntries(), entries);
}

} // namespace
