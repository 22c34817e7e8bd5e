// A modeller's day on the real program, by X input only: a domain drawn with the outline
// tool, its density set in the outline's values dialog, the mesh made and edited, its
// values looked at, exported, saved and reopened. What comes back is read from the dump
// of FLTK's widgets, the files the program writes and screenshots in the screens folder.
#include "DisplayShell.h"
#include "ProgramSession.h"
#include "SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* kUntitled = "untitled";
// The main window's height of the menu bar, the outline tool's button and the layers combo.
constexpr int kMenuBar = 25;
constexpr int kOutlineToolX = 16, kOutlineToolY = 94, kComboX = 84, kComboY = 14;
// The outline and its island, corners in window pixels inside the view.
constexpr int kOutline[] = {150, 150, 450, 450};
constexpr int kIsland[] = {250, 250, 350, 350};
// The values dialog of a contour: the first value cell and OK.
constexpr int kFirstValueX = 180, kFirstValueY = 180, kValuesOkX = 370, kValuesOkY = 418;
// The Mesh All dialog's OK.
constexpr int kMeshAllOkX = 200, kMeshAllOkY = 170;
// The layers dialog: the Mesh row, the parameter list's first value cell (rows 16 pixels
// apart), the parameters' New button, the Element kind button and OK; the expression
// dialog's field and OK.
constexpr int kMeshRowX = 270, kMeshRowY = 55, kParamValueX = 420, kParamRowY = 275, kParamRowHeight = 16;
constexpr int kNewParamX = 575, kNewParamY = 277, kElementKindX = 200, kKindY = 452, kLayersOkX = 590,
              kLayersOkY = 497;
constexpr int kExprFieldX = 200, kExprFieldY = 22, kExprOkX = 300, kExprOkY = 276;
// The tools: the arrow and the lasso.
constexpr int kArrowToolX = 16, kArrowToolY = 42, kLassoToolX = 16, kLassoToolY = 406;
// The Renumber dialog's OK.
constexpr int kRenumberOkX = 240, kRenumberOkY = 168;
// The "Don't Save" button of the save question.
constexpr int kDontSaveX = 75, kDontSaveY = 59;
// The export dialog's OK.
constexpr int kExportOkX = 310, kExportOkY = 248;
// Commands of the menus.
constexpr long kCmdSaveAs = 1540, kCmdQuit = 999, kCmdLayers = 520, kCmdMeshAll = 616, kCmdRefine = 610,
               kCmdRenumber = 611, kCmdSmooth = 612, kCmdElementsInfo = 711, kCmdExport = 15351,
               kCmdExportTemplate = 15352;

class ModellersDaySessionTest : public SessionFixture {
protected:
    ModellersDaySessionTest() : SessionFixture("day") {}

    // Waits until the dump shows the window drawn and waiting for input.
    std::string WaitForIdle(const std::string& title) { return program_->WaitForTree("window \"" + title + "\" "); }
    // The window of the dialog, drawn.
    std::string WaitForDialog(const std::string& title)
    {
        std::string dialog = program_->WaitForWindow(title);
        if (!dialog.empty())
            WaitForIdle(title);
        return dialog;
    }
    // The input, then the program's idle turn after it: the dump written again.
    void Settle(const std::string& input)
    {
        std::filesystem::remove(folder_ / "tree.txt");
        Shell(input);
        WaitForIdle(kUntitled);
    }
    void ReleaseAndSettle() { Settle("xdotool mouseup 1"); }
    // A click, then the program's turn to answer it.
    void ClickAt(const std::string& window, int x, int y)
    {
        program_->Click(window, x, y);
        Shell("sleep 0.3");
    }
    // A closed contour drawn with the current tool: a click on each corner, the last on the first.
    void DrawSquare(const std::string& window, const int (&box)[4])
    {
        const int corners[][2] = {{box[0], box[1]}, {box[2], box[1]}, {box[2], box[3]}, {box[0], box[3]}, {box[0], box[1]}};
        for (const auto& corner : corners)
            ClickAt(window, corner[0], corner[1]);
    }
    // The texts the window shows on the widget, from the dump once it holds the text.
    std::vector<std::string> Shown(const std::string& title, const std::string& widget, const std::string& text = "")
    {
        const std::string tree = program_->WaitForTree(text.empty() ? "window \"" + title + "\"" : text, 10);
        return ProgramSession::ShownTexts(ProgramSession::WindowPart(tree, title), widget);
    }
    // Chooses the layer in the combo's list by the arrow keys from the current one.
    void ChooseLayer(const std::string& window, const std::string& keys)
    {
        std::filesystem::remove(folder_ / "tree.txt");
        program_->Click(window, kComboX, kComboY, kMenuBar);
        program_->WaitForTree("\npopup\n");
        ProgramSession::WaitForMenuShown();
        Shell("xdotool key --delay 80 " + keys);
    }

    // Whether the menus, opened by a click, show that line of the dump; Escape closes them again.
    bool MenuShows(const std::string& window, const std::string& title, const std::string& line)
    {
        std::filesystem::remove(folder_ / "tree.txt");
        program_->Click(window, 20, 12);
        std::string part = ProgramSession::WindowPart(program_->WaitForTree(line, 5), title);
        ProgramSession::WaitForMenuShown();
        program_->Keys(window, "Escape");
        return part.find(line) != std::string::npos;
    }
    // The menu command, then the program's idle turn with the window.
    bool Choose(const std::string& window, const std::string& title, const std::string& menu, long id)
    {
        const bool chosen = program_->ChooseMenuItem(window, title, menu, id);
        Shell("sleep 0.3");
        WaitForIdle(title);
        return chosen;
    }
    // Types the expression into the parameter's value cell through its menu's "Expression...".
    void EnterExpression(const std::string& dialog, int row, const std::string& expression)
    {
        std::filesystem::remove(folder_ / "tree.txt");
        program_->Click(dialog, kParamValueX, kParamRowY + row * kParamRowHeight);
        program_->WaitForTree("\npopup\n");
        ProgramSession::WaitForMenuShown();
        Shell("xdotool key --delay 80 Down Return");
        const std::string editor = WaitForDialog("Expression");
        ASSERT_FALSE(editor.empty()) << "\"Expression...\" opened no editor";
        ClickAt(editor, kExprFieldX, kExprFieldY);
        program_->Type(editor, expression);
        EXPECT_EQ(Shown("Expression", "Expr*TField", "\"" + expression + "\""), (std::vector<std::string>{expression}));
        ClickAt(editor, kExprOkX, kExprOkY);
        ASSERT_TRUE(WaitForWindowGone("Expression"));
    }
    // The names of the program's visible windows.
    static std::string WindowNames()
    {
        return Shell("xdotool search --onlyvisible --name '.+' getwindowname %@ 2>/dev/null").output;
    }

};

bool Holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(ModellersDaySessionTest, OutlineDensityMeshEditExportSaveAndReopen)
{
    program_->Start();
    const std::string main = program_->WaitForWindow(kUntitled);
    ASSERT_FALSE(main.empty()) << program_->Log();
    WaitForIdle(kUntitled);

    // The outline: its values dialog opens as it closes, where its density is set.
    ClickAt(main, kOutlineToolX, kOutlineToolY + kMenuBar);
    DrawSquare(main, kOutline);
    std::string values = WaitForDialog("Contour Information");
    ASSERT_FALSE(values.empty()) << "closing the outline opened no values dialog";
    EXPECT_EQ(Shown("Contour Information", "NumVertices*TArea"), (std::vector<std::string>{"     4"}));
    ClickAt(values, kFirstValueX, kFirstValueY);
    program_->Type(values, "2");
    program_->Keys(values, "Tab");
    std::vector<std::string> cells = Shown("Contour Information", "LayersData*LayersDataList", "\"2\"");
    EXPECT_TRUE(Holds(cells, "2")) << "the typed density is not shown: " << ::testing::PrintToString(cells);
    EXPECT_GT(Screenshot(values, "day-outline-values.png"), 2);
    ClickAt(values, kValuesOkX, kValuesOkY);
    ASSERT_TRUE(WaitForWindowGone("Contour Information"));

    // The island inside it keeps density 0: a hole.
    DrawSquare(main, kIsland);
    values = WaitForDialog("Contour Information");
    ASSERT_FALSE(values.empty()) << "closing the island opened no values dialog";
    ClickAt(values, kValuesOkX, kValuesOkY);
    ASSERT_TRUE(WaitForWindowGone("Contour Information"));
    WaitForIdle(kUntitled);
    EXPECT_GT(Screenshot(main, "day-outline-and-island.png"), 2);

    // Automatic Mesh on the Mesh layer.
    ChooseLayer(main, "Down Down Return");
    EXPECT_EQ(Shown(kUntitled, "A*LayersCBox", "\"A*LayersCBox\" 8 6 \"Mesh\""), (std::vector<std::string>{"Mesh"}));
    ASSERT_TRUE(program_->ChooseMenuItem(main, kUntitled, "Mesh", kCmdMeshAll));
    std::string meshAll = WaitForDialog("Mesh All");
    ASSERT_FALSE(meshAll.empty()) << "Automatic Mesh... opened no dialog";
    EXPECT_GT(Screenshot(meshAll, "day-mesh-all.png"), 2);
    ClickAt(meshAll, kMeshAllOkX, kMeshAllOkY);
    ASSERT_TRUE(WaitForWindowGone("Mesh All"));
    WaitForIdle(kUntitled);
    EXPECT_GT(Screenshot(main, "day-mesh.png"), 2);

    // A layer parameter and an element parameter of the mesh, each with an expression.
    ASSERT_TRUE(program_->ChooseMenuItem(main, kUntitled, "Layers", kCmdLayers));
    std::string layers = WaitForDialog("Layers & Parameters");
    ASSERT_FALSE(layers.empty()) << "Layers > Layers... opened no dialog";
    ClickAt(layers, kMeshRowX, kMeshRowY);
    ClickAt(layers, kNewParamX, kNewParamY);
    ASSERT_TRUE(Holds(Shown("Layers & Parameters", "LayerParams*LayerParamsList", "\"New Parameter\""), "New Parameter"));
    EnterExpression(layers, 0, "3 * 2");
    ClickAt(layers, kNewParamX, kNewParamY);
    ASSERT_TRUE(Holds(Shown("Layers & Parameters", "LayerParams*LayerParamsList", "\"New Parameter 1\""), "New Parameter 1"));
    ClickAt(layers, kElementKindX, kKindY);
    EnterExpression(layers, 1, "4 + 3");
    cells = Shown("Layers & Parameters", "LayerParams*LayerParamsList");
    EXPECT_EQ(std::count(cells.begin(), cells.end(), "Expression..."), 2) << "the expressions are not kept";
    EXPECT_GT(Screenshot(layers, "day-layers-parameters.png"), 2);
    ClickAt(layers, kLayersOkX, kLayersOkY);
    ASSERT_TRUE(WaitForWindowGone("Layers & Parameters"));
    WaitForIdle(kUntitled);

    // Elements chosen by the arrow tool's rectangle, then by the lasso; Refine, Smooth, Renumber.
    EXPECT_TRUE(MenuShows(main, kUntitled, "      item 711 \"Elements Info...\" inactive\n"));
    ClickAt(main, kArrowToolX, kArrowToolY + kMenuBar);
    program_->PressAndMove(main, 140, 140, 250, 240);
    ReleaseAndSettle();
    EXPECT_TRUE(MenuShows(main, kUntitled, "      item 711 \"Elements Info...\"\n")) << "the rectangle selected nothing";
    EXPECT_GT(Screenshot(main, "day-rectangle-selection.png"), 2);
    ASSERT_TRUE(Choose(main, kUntitled, "Mesh", kCmdRefine));
    EXPECT_GT(Screenshot(main, "day-refined.png"), 2);
    ClickAt(main, kLassoToolX, kLassoToolY + kMenuBar);
    Settle("xdotool mousemove --window " + main + " 360 460 sleep 0.1 mousedown 1 sleep 0.1 mousemove --window " + main +
          " 460 460 sleep 0.1 mousemove --window " + main + " 460 360 sleep 0.1 mousemove --window " + main +
          " 420 340 sleep 0.1 mousemove --window " + main + " 360 400 sleep 0.1 mouseup 1");
    EXPECT_TRUE(MenuShows(main, kUntitled, "      item 712 \"Nodes Info...\"\n")) << "the lasso selected no node";
    EXPECT_GT(Screenshot(main, "day-lasso-selection.png"), 2);
    ASSERT_TRUE(Choose(main, kUntitled, "Mesh", kCmdSmooth));
    ASSERT_TRUE(program_->ChooseMenuItem(main, kUntitled, "Mesh", kCmdRenumber));
    std::string renumber = WaitForDialog("Renumber");
    ASSERT_FALSE(renumber.empty()) << "Renumber... opened no dialog";
    EXPECT_GT(Screenshot(renumber, "day-renumber.png"), 2);
    ClickAt(renumber, kRenumberOkX, kRenumberOkY);
    ASSERT_TRUE(WaitForWindowGone("Renumber"));
    WaitForIdle(kUntitled);

    // The values of one element: a double click on it with the arrow tool.
    ClickAt(main, kArrowToolX, kArrowToolY + kMenuBar);
    Shell("xdotool mousemove --window " + main + " 435 175 sleep 0.1 click --repeat 2 --delay 80 1");
    std::string element = WaitForDialog("Element Information");
    ASSERT_FALSE(element.empty()) << "Elements Info... opened no dialog\n" << WindowNames() << ReadFile(folder_ / "tree.txt");
    cells = Shown("Element Information", "LayersData*LayersDataList");
    EXPECT_TRUE(Holds(cells, "New Parameter 1")) << "the element parameter is not listed";
    EXPECT_TRUE(Holds(cells, "7")) << "the element parameter's value";
    EXPECT_TRUE(Holds(cells, "6")) << "the layer parameter's value";
    EXPECT_GT(Screenshot(element, "day-element-info.png"), 2);
    ClickAt(element, 280, 398);
    ASSERT_TRUE(WaitForWindowGone("Element Information"));

    // The mesh exported as text.
    std::string chooser;
    ASSERT_TRUE(program_->ChooseMenuItem(main, kUntitled, "File", kCmdExport));
    std::string options = WaitForDialog("Export");
    ASSERT_FALSE(options.empty()) << "Export Mesh... opened no dialog";
    EXPECT_GT(Screenshot(options, "day-export-mesh.png"), 2);
    ClickAt(options, kExportOkX, kExportOkY);
    chooser = program_->WaitForWindow("Enter export file name:");
    ASSERT_FALSE(chooser.empty()) << "the export asked for no file name";
    program_->Type(chooser, "mesh.txt");
    program_->Keys(chooser, "Return");
    ASSERT_TRUE(WaitForWindowGone("Enter export file name:"));
    WaitForIdle(kUntitled);
    const std::string exported = ReadFile(folder_ / "mesh.txt");
    std::istringstream lines(exported);
    int elements = 0, nodes = 0, nodeLines = 0, elementLines = 0;
    lines >> elements >> nodes;
    for (std::string line; std::getline(lines, line);) {
        nodeLines += line.rfind("N ", 0) == 0;
        elementLines += line.rfind("E ", 0) == 0;
    }
    EXPECT_GT(nodes, 20) << exported.substr(0, 400);
    EXPECT_EQ(nodeLines, nodes) << "a line for each node";
    EXPECT_EQ(elementLines, elements) << "a line for each element";

    // And with the layer's export template.
    ASSERT_TRUE(program_->ChooseMenuItem(main, kUntitled, "File", kCmdExportTemplate));
    options = WaitForDialog("Export");
    ASSERT_FALSE(options.empty()) << "Export with Template... opened no dialog";
    EXPECT_EQ(Shown("Export", "WrapLabel*TArea"), (std::vector<std::string>{"Line width:"}));
    EXPECT_GT(Screenshot(options, "day-export-template.png"), 2);
    ClickAt(options, kExportOkX, kExportOkY);
    chooser = program_->WaitForWindow("Enter export file name:");
    ASSERT_FALSE(chooser.empty()) << "the template export asked for no file name\n" << WindowNames();
    program_->Type(chooser, "template.txt");
    program_->Keys(chooser, "Return");
    ASSERT_TRUE(WaitForWindowGone("Enter export file name:"));
    WaitForIdle(kUntitled);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "template.txt")) << WindowNames();

    // Save As, Quit, and the document opened again holds the mesh and its parameters.
    ASSERT_TRUE(program_->ChooseMenuItem(main, kUntitled, "File", kCmdSaveAs));
    chooser = program_->WaitForWindow("Save as:");
    ASSERT_FALSE(chooser.empty());
    program_->Type(chooser, "day.tsb");
    program_->Keys(chooser, "Return");
    ASSERT_FALSE(program_->WaitForWindow("day.tsb").empty());
    const std::string saved = ReadFile(folder_ / "day.tsb");
    EXPECT_NE(saved.find("New Parameter 1"), std::string::npos) << "the parameters are not saved";
    ASSERT_TRUE(program_->ChooseMenuItem(main, "day.tsb", "File", kCmdQuit));
    if (std::string asked = program_->WaitForWindow("Tessorand", 3); !asked.empty())
        program_->Keys(asked, "Return");
    EXPECT_EQ(program_->WaitForEnd(), 0) << program_->Log();

    program_->Start("day.tsb");
    const std::string reopened = program_->WaitForWindow("day.tsb");
    ASSERT_FALSE(reopened.empty()) << program_->Log();
    WaitForIdle("day.tsb");
    EXPECT_GT(Screenshot(reopened, "day-reopened.png"), 2);
    EXPECT_EQ(Shown("day.tsb", "A*LayersCBox"), (std::vector<std::string>{"Mesh"}));
    Shell("xdotool mousemove --window " + reopened + " 435 175 sleep 0.1 click --repeat 2 --delay 80 1");
    element = WaitForDialog("Element Information");
    ASSERT_FALSE(element.empty()) << "the reopened document shows no element at the point\n" << WindowNames();
    cells = Shown("Element Information", "LayersData*LayersDataList");
    EXPECT_TRUE(Holds(cells, "New Parameter 1"));
    EXPECT_TRUE(Holds(cells, "7"));
    EXPECT_TRUE(Holds(cells, "6"));
    ClickAt(element, 280, 398);
    ASSERT_TRUE(WaitForWindowGone("Element Information"));
    ASSERT_TRUE(program_->ChooseMenuItem(reopened, "day.tsb", "File", kCmdQuit));
    if (std::string asked = program_->WaitForWindow("Tessorand", 3); !asked.empty())
        program_->Click(asked, kDontSaveX, kDontSaveY);
    EXPECT_EQ(program_->WaitForEnd(), 0) << program_->Log();
}

} // namespace
