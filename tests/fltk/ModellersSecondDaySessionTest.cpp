// A modeller's second day on the real program, by X input only: the magic wand grids the
// domain on the grid layer, a site plan is imported from DXF into the maps, and an export
// template written in the template editor is run by Export with Template. What comes back
// is read from the dump of FLTK's widgets and the files the program writes.
#include "DisplayShell.h"
#include "ProgramSession.h"
#include "SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kGridSample = "autogrid.tsb";
constexpr const char* kMeshSample = "meshing.tsb";
// The main window: its menu bar, the layers combo, the magic wand's button and a point
// inside the sample's domain outline (world 15, 15).
constexpr int kMenuBar = 25, kComboX = 84, kComboY = 14;
constexpr int kWandX = 16, kWandY = 224, kDomainX = 265, kDomainY = 404;
// The grid information dialog's OK.
constexpr int kGridInfoOkX = 290, kGridInfoOkY = 312;
// The template editor: its outline's second row, the Expression insert button, the
// expression panel's field and OK.
constexpr int kOutlineX = 100, kSecondRowY = 34, kInsertExprX = 490, kInsertExprY = 45, kExprFieldX = 490,
              kExprFieldY = 155, kEditorOkX = 590, kEditorOkY = 397;
// The export dialog's OK.
constexpr int kExportOkX = 310, kExportOkY = 248;
// The Mesh All dialog's OK.
constexpr int kMeshAllOkX = 200, kMeshAllOkY = 170;

class ModellersSecondDaySessionTest : public SessionFixture {
protected:
    ModellersSecondDaySessionTest() : SessionFixture("day2") {}

    // Starts the program on a copy of the sample; answers its window.
    std::string Open(const std::string& sample)
    {
        std::filesystem::copy_file(std::filesystem::path(EXAMPLES) / sample, folder_ / sample);
        program_->Start(sample);
        std::string main = program_->WaitForWindow(sample);
        if (!main.empty())
            WaitForIdle(sample);
        return main;
    }
    std::string WaitForIdle(const std::string& title) { return program_->WaitForTree("window \"" + title + "\" "); }
    std::string WaitForDialog(const std::string& title)
    {
        std::string dialog = program_->WaitForWindow(title);
        if (!dialog.empty())
            WaitForIdle(title);
        return dialog;
    }
    void ClickAt(const std::string& window, int x, int y)
    {
        program_->Click(window, x, y);
        Shell("sleep 0.4");
    }
    // The layer at that place of the layers combo's list.
    void ChooseLayer(const std::string& window, int index)
    {
        program_->Click(window, kComboX, kComboY, kMenuBar);
        ProgramSession::WaitForMenuShown();
        std::string keys;
        for (int i = 0; i <= index; ++i)
            keys += "Down ";
        Shell("xdotool key --delay 80 " + keys + "Return sleep 0.4");
    }
    // Whether the menus, opened by a click, show that line of the dump; Escape closes them.
    bool MenuShows(const std::string& window, const std::string& title, const std::string& line)
    {
        std::filesystem::remove(folder_ / "tree.txt");
        program_->Click(window, 20, 12);
        std::string part = ProgramSession::WindowPart(program_->WaitForTree(line, 5), title);
        ProgramSession::WaitForMenuShown();
        program_->Keys(window, "Escape");
        Shell("sleep 0.3");
        return part.find(line) != std::string::npos;
    }
    std::vector<std::string> Shown(const std::string& title, const std::string& widget, const std::string& text)
    {
        const std::string tree = program_->WaitForTree(text, 10);
        return ProgramSession::ShownTexts(ProgramSession::WindowPart(tree, title), widget);
    }
    // The template editor has no title until it saves or loads a file: the shown window
    // without a name of its size.
    static std::string Editor()
    {
        Shell("sleep 0.8");
        return Trim(Shell("for w in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do "
                          "xdotool getwindowgeometry $w | grep -q 'Geometry: 640x420' && echo $w; done | head -1")
                        .output);
    }
    // Chooses the item of a submenu of the File menu by a click on the bar and the arrow
    // keys (they pass over inactive items); false when the dump shows no such item.
    bool ChooseFileSubmenuItem(const std::string& window, const std::string& title, long submenu, long id)
    {
        std::filesystem::remove(folder_ / "tree.txt");
        program_->Click(window, 20, 12);
        const std::string part = ProgramSession::WindowPart(WaitForTree("window \"" + title + "\""), title);
        std::istringstream lines(part);
        int menus = 0, before = 0, inside = 0;
        bool inFile = false, inSubmenu = false, found = false;
        for (std::string line; std::getline(lines, line) && !found;) {
            if (line.rfind("    item ", 0) == 0) {
                inFile = ++menus == 1;
            } else if (inFile && line.rfind("      item ", 0) == 0) {
                inSubmenu = std::atol(line.c_str() + 11) == submenu;
                if (!inSubmenu && line.find(" inactive") == std::string::npos && !inside)
                    ++before;
            } else if (inFile && inSubmenu && line.rfind("        item ", 0) == 0) {
                if (std::atol(line.c_str() + 13) == id)
                    found = true;
                else if (line.find(" inactive") == std::string::npos)
                    ++inside;
            }
        }
        ProgramSession::WaitForMenuShown();
        std::string keys;
        for (int i = 0; i <= before; ++i)
            keys += "Down ";
        keys += "Right ";
        for (int i = 0; i < inside; ++i)
            keys += "Down ";
        Shell("xdotool key --delay 80 " + (found ? keys + "Return" : std::string("Escape")));
        return found;
    }
    std::string WaitForTree(const std::string& text) { return program_->WaitForTree(text); }
};

// Whether a text holds the words (outline rows are indented).
bool Holds(const std::vector<std::string>& texts, const std::string& words)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.find(words) != std::string::npos; });
}

TEST_F(ModellersSecondDaySessionTest, TheMagicWandGridsTheDomainOnTheGridLayer)
{
    const std::string main = Open(kGridSample);
    ASSERT_FALSE(main.empty()) << program_->Log();
    ChooseLayer(main, 2);
    EXPECT_TRUE(MenuShows(main, kGridSample, "      item 710 \"Grid Info...\" inactive\n")) << "a grid before the wand";
    ClickAt(main, kWandX, kWandY + kMenuBar);
    ClickAt(main, kDomainX, kDomainY + kMenuBar);
    WaitForIdle(kGridSample);
    EXPECT_GT(Screenshot(main, "day2-wand-grid.png"), 2);
    ASSERT_TRUE(MenuShows(main, kGridSample, "      item 710 \"Grid Info...\"\n")) << "the wand made no grid";
    ASSERT_TRUE(program_->ChooseMenuItem(main, kGridSample, "Edit", 710));
    const std::string info = WaitForDialog("Grid Information");
    ASSERT_FALSE(info.empty());
    const std::vector<std::string> values = Shown("Grid Information", "NumCells*TArea", "\"NumCells*TArea\"");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_GT(std::atoi(values[0].c_str()), 1) << "the grid's blocks: " << values[0];
    ClickAt(info, kGridInfoOkX, kGridInfoOkY);
    ASSERT_TRUE(WaitForWindowGone("Grid Information"));
}

TEST_F(ModellersSecondDaySessionTest, ASitePlanFromDxfGoesIntoTheMaps)
{
    const std::string main = Open(kMeshSample);
    ASSERT_FALSE(main.empty()) << program_->Log();
    std::filesystem::copy_file(std::filesystem::path(DISPLAY_DATA) / "site-plan.dxf", folder_ / "site-plan.dxf");
    ChooseLayer(main, 4);
    EXPECT_TRUE(MenuShows(main, kMeshSample, "      item 109 \"Select All\" inactive\n")) << "the maps hold nothing first";
    ASSERT_TRUE(ChooseFileSubmenuItem(main, kMeshSample, 1515, 15152)) << ReadFile(folder_ / "tree.txt");
    const std::string chooser = program_->WaitForWindow("Choose DXF file to import:");
    ASSERT_FALSE(chooser.empty()) << "Import DXF... asked for no file\n" << ReadFile(folder_ / "tree.txt");
    program_->Type(chooser, "site-plan.dxf");
    program_->Keys(chooser, "Return");
    WaitForIdle(kMeshSample);
    Shell("sleep 0.5");
    EXPECT_GT(Screenshot(main, "day2-dxf-maps.png"), 2);
    EXPECT_TRUE(MenuShows(main, kMeshSample, "      item 109 \"Select All\"\n")) << "the DXF's drawing is not in the maps";
}

TEST_F(ModellersSecondDaySessionTest, ATemplateWrittenInTheEditorIsRunByExportWithTemplate)
{
    const std::string main = Open(kMeshSample);
    ASSERT_FALSE(main.empty()) << program_->Log();
    ChooseLayer(main, 1);
    ASSERT_TRUE(program_->ChooseMenuItem(main, kMeshSample, "Mesh", 616));
    const std::string meshAll = WaitForDialog("Mesh All");
    ASSERT_FALSE(meshAll.empty());
    ClickAt(meshAll, kMeshAllOkX, kMeshAllOkY);
    ASSERT_TRUE(WaitForWindowGone("Mesh All"));
    WaitForIdle(kMeshSample);

    // A new expression in the template's first line, typed in its panel.
    ASSERT_TRUE(program_->ChooseMenuItem(main, kMeshSample, "File", 15355));
    const std::string editor = Editor();
    ASSERT_FALSE(editor.empty()) << "Edit Export Template... opened no editor";
    ClickAt(editor, kOutlineX, kSecondRowY);
    ClickAt(editor, kInsertExprX, kInsertExprY);
    ClickAt(editor, kExprFieldX, kExprFieldY);
    program_->Type(editor, "NumNodes() * 2");
    program_->Keys(editor, "Tab");
    const std::vector<std::string> items = Shown("", "Items*ExportOutline", "Export expression: NumNodes() * 2");
    EXPECT_TRUE(Holds(items, "Export expression: NumNodes() * 2")) << ::testing::PrintToString(items);
    EXPECT_GT(Screenshot(editor, "day2-template-editor.png"), 2);
    ClickAt(editor, kEditorOkX, kEditorOkY);
    Shell("sleep 0.5");

    ASSERT_TRUE(program_->ChooseMenuItem(main, kMeshSample, "File", 15352));
    const std::string options = WaitForDialog("Export");
    ASSERT_FALSE(options.empty()) << "Export with Template... opened no dialog";
    ClickAt(options, kExportOkX, kExportOkY);
    const std::string chooser = program_->WaitForWindow("Enter export file name:");
    ASSERT_FALSE(chooser.empty()) << "the template export asked for no file name";
    program_->Type(chooser, "day2.txt");
    program_->Keys(chooser, "Return");
    ASSERT_TRUE(WaitForWindowGone("Enter export file name:"));
    WaitForIdle(kMeshSample);
    Shell("sleep 0.5");
    const std::string exported = ReadFile(folder_ / "day2.txt");
    ASSERT_FALSE(exported.empty()) << "nothing exported";
    const std::string first = exported.substr(0, exported.find('\n'));
    // The typed expression first, then the template's four counts.
    std::istringstream counts(first);
    double typed = -1;
    int elements = -1, nodes = -1, elementParameters = -1, nodeParameters = -1;
    counts >> typed >> elements >> nodes >> elementParameters >> nodeParameters;
    EXPECT_TRUE(counts) << first;
    EXPECT_GT(nodes, 0) << first;
    EXPECT_EQ(typed, 2.0 * nodes) << first;
    EXPECT_NE(exported.find("\nN "), std::string::npos) << "the template's node lines";
}

} // namespace
