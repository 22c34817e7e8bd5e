// Parameters made in the layers dialog of the real program, by clicks only: the rows
// they get, the add-several dialog, and what the document keeps after OK and on disk.
#include "DisplayShell.h"
#include "ProgramSession.h"
#include "SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Client points of the layers dialog, from its resource: the layer rows (18 pixels from
// y 28), the parameter buttons, the kind buttons and OK, Cancel.
constexpr int kLayerNameX = 270, kMeshRowY = 55, kOutlineRowY = 37;
constexpr int kParamButtonX = 575, kNewParamY = 277, kAddSeveralY = 416;
constexpr int kElementKindX = 200, kNodeKindX = 330, kKindY = 452;
constexpr int kOkX = 590, kCancelX = 500, kButtonsY = 497;
// The add-several dialog: its rows (16 pixels from y 30) and OK.
constexpr int kAddRowX = 100, kAddRowsY = 30, kAddRowHeight = 16, kAddOkX = 270, kAddOkY = 336;
constexpr const char* kDialog = "Layers & Parameters";
constexpr const char* kParameters = "LayerParams*LayerParamsList";

class LayersDialogSessionTest : public SessionFixture {
protected:
    LayersDialogSessionTest() : SessionFixture("layers") {}

    // The layers dialog, opened from the Layers menu.
    std::string OpenLayersDialog(const std::string& window, const std::string& title)
    {
        if (!program_->ChooseMenuItem(window, title, "Layers", 520))
            return "";
        std::string dialog = program_->WaitForWindow(kDialog);
        program_->WaitForTree("window \"" + std::string(kDialog) + "\"");
        return dialog;
    }
    // The texts of the dialog's parameter rows once the dump shows the text.
    std::vector<std::string> ParameterTexts(const std::string& text)
    {
        const std::string tree = program_->WaitForTree("\"" + text + "\"", 10);
        return ProgramSession::ShownTexts(ProgramSession::WindowPart(tree, kDialog), kParameters);
    }
    void ClickAndSettle(const std::string& window, int x, int y)
    {
        program_->Click(window, x, y);
        Shell("sleep 0.4");
    }

};

bool Holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(LayersDialogSessionTest, ParametersOfEveryKindAndFromOtherLayersGetRowsAndAreKept)
{
    program_->Start();
    std::string main = program_->WaitForWindow("untitled");
    ASSERT_FALSE(main.empty()) << program_->Log();
    program_->WaitForTree("window \"untitled\" ");
    std::string dialog = OpenLayersDialog(main, "untitled");
    ASSERT_FALSE(dialog.empty()) << "Layers > Layers... opened no dialog";

    // The click on the Mesh row, then New: the crash happened here.
    ClickAndSettle(dialog, kLayerNameX, kMeshRowY);
    ClickAndSettle(dialog, kParamButtonX, kNewParamY);
    std::vector<std::string> rows = ParameterTexts("New Parameter");
    ASSERT_TRUE(Holds(rows, "New Parameter")) << "no row for the new parameter\n" << program_->Log();
    EXPECT_GT(Screenshot(dialog, "layers-dialog-one-parameter.png"), 8);

    // An element parameter after it, then that one made a node parameter and one more of that kind.
    ClickAndSettle(dialog, kElementKindX, kKindY);
    ClickAndSettle(dialog, kParamButtonX, kNewParamY);
    ASSERT_TRUE(Holds(ParameterTexts("New Parameter 1"), "New Parameter 1"));
    ClickAndSettle(dialog, kNodeKindX, kKindY);
    ClickAndSettle(dialog, kParamButtonX, kNewParamY);
    rows = ParameterTexts("New Parameter 2");
    for (const char* name : {"New Parameter", "New Parameter 1", "New Parameter 2"})
        EXPECT_TRUE(Holds(rows, name)) << name;

    // Add Several... lists the parameters of the other layers: the own values of the outline
    // layer (row 2) and of the Density layer (row 4), both taken, the second with Ctrl.
    ClickAndSettle(dialog, kParamButtonX, kAddSeveralY);
    std::string add = program_->WaitForWindow("Add Parameters");
    ASSERT_FALSE(add.empty()) << "Add Several... opened no dialog";
    const std::string addTree = program_->WaitForTree("\"Parameters*MAListBox\"");
    const std::vector<std::string> offered =
        ProgramSession::ShownTexts(ProgramSession::WindowPart(addTree, "Add Parameters"), "Parameters*MAListBox");
    EXPECT_EQ(offered, (std::vector<std::string>{"Domain Outline", " Density", "Density", " Density"}));
    ClickAndSettle(add, kAddRowX, kAddRowsY + kAddRowHeight + kAddRowHeight / 2);
    Shell("xdotool mousemove --window " + add + " " + std::to_string(kAddRowX) + " " +
          std::to_string(kAddRowsY + 3 * kAddRowHeight + kAddRowHeight / 2) +
          " sleep 0.1 keydown ctrl click 1 keyup ctrl sleep 0.4");
    EXPECT_GT(Screenshot(add, "layers-add-several-dialog.png"), 2);
    program_->Click(add, kAddOkX, kAddOkY);
    ASSERT_TRUE(WaitForWindowGone("Add Parameters"));
    rows = ParameterTexts("Density1");
    EXPECT_TRUE(Holds(rows, "Density")) << "the first added parameter has no row";
    EXPECT_TRUE(Holds(rows, "Density1")) << "the second added parameter has no row";
    EXPECT_TRUE(Holds(rows, "Domain Outline")) << "its expression, the outline layer's value";
    EXPECT_GT(Screenshot(dialog, "layers-dialog-new-parameters.png"), 8);

    // OK keeps them: the dialog opened again shows them on the Mesh row.
    program_->Click(dialog, kOkX, kButtonsY);
    ASSERT_TRUE(WaitForWindowGone(kDialog));
    dialog = OpenLayersDialog(main, "untitled");
    ASSERT_FALSE(dialog.empty());
    ClickAndSettle(dialog, kLayerNameX, kOutlineRowY);
    ClickAndSettle(dialog, kLayerNameX, kMeshRowY);
    rows = ParameterTexts("Density1");
    for (const char* name : {"New Parameter", "New Parameter 1", "New Parameter 2", "Density", "Density1"})
        EXPECT_TRUE(Holds(rows, name)) << name << " is not kept after OK";
    EXPECT_GT(Screenshot(dialog, "layers-dialog-reopened.png"), 8);
    program_->Click(dialog, kCancelX, kButtonsY);
    ASSERT_TRUE(WaitForWindowGone(kDialog));

    // And the saved document holds them.
    ASSERT_TRUE(program_->ChooseMenuItem(main, "untitled", "File", 1540));
    std::string chooser = program_->WaitForWindow("Save as:");
    ASSERT_FALSE(chooser.empty());
    program_->Type(chooser, "parameters.tsb");
    program_->Keys(chooser, "Return");
    ASSERT_FALSE(program_->WaitForWindow("parameters.tsb").empty());
    const std::string saved = ReadFile(folder_ / "parameters.tsb");
    EXPECT_NE(saved.find("New Parameter 2"), std::string::npos) << "the parameters are not saved";
    ASSERT_TRUE(program_->ChooseMenuItem(main, "parameters.tsb", "File", 999));
    EXPECT_EQ(program_->WaitForEnd(), 0) << program_->Log();
}

} // namespace
