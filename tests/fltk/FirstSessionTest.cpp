// The program in real FLTK windows through a modeller's first session: only
// keys and clicks go in, and what comes back is read from the X server, the
// dump of FLTK's widgets and the files the program writes.
#include "DisplayShell.h"
#include "ProgramSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::vector<std::string> kDefaultLayers = {"Domain Outline", "Mesh", "Grid", "Density", "Maps"};
// The layers combo's list: the layers, then (past a separator) the layers dialog.
const std::vector<std::string> kComboList = {"Domain Outline", "Mesh", "Grid", "Density", "Maps", "Layers..."};

// Client points of the dialogs' fields and buttons, from their resources.
constexpr int kRealUnitsX = 50, kRealUnitsY = 120, kScaleOkX = 180, kScaleOkY = 158, kScaleCancelX = 270;
constexpr int kWidthX = 180, kWidthY = 20, kDrawingOkX = 160, kDrawingOkY = 148, kDrawingCancelX = 250;
// The "Don't Save" button of the save question.
constexpr int kDontSaveX = 75, kDontSaveY = 59;
// The height of the main window's menu bar above its client area.
constexpr int kMenuBar = 25;
// The main window's layers combo and zoom-in button, and the Cancel button of the layers dialog.
constexpr int kComboX = 84, kComboY = 14, kZoomInX = 230, kZoomInY = 14, kLayersCancelX = 500, kLayersCancelY = 498;
// The view's inside below and right of its rulers and left of and above its scroll bars, in
// window pixels (below the menu bar).
constexpr const char* kViewInside = "565x505+52+75";

class FirstSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DISPLAY_TEST_REQUIRE_DISPLAY();
        folder_ = std::filesystem::temp_directory_path() / ("fltk-session-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(ARTIFACTS);
        program_ = std::make_unique<ProgramSession>(folder_);
    }
    void TearDown() override
    {
        program_.reset();
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }

    // Saves the window as a PNG under the artifacts and names it; answers its number of colours.
    static int Screenshot(const std::string& window, const std::string& name)
    {
        std::string path = std::string(ARTIFACTS) + "/" + name;
        Shell("import -window " + window + " " + path);
        std::printf("screenshot: %s\n", path.c_str());
        return std::atoi(Shell("identify -format %k " + path + " 2>/dev/null").output.c_str());
    }

    // The layers the Layers menu's "Layer" submenu shows or hides, read from the dump
    // once a click on the menu bar opened the menus, which Escape closes again.
    std::vector<std::string> LayerMenu(const std::string& window, const std::string& title)
    {
        std::filesystem::remove(folder_ / "tree.txt");
        program_->Click(window, 20, 12);
        // Written as the menus open.
        std::string tree = program_->WaitForTree("item 530 ");
        ProgramSession::WaitForMenuShown();
        program_->Keys(window, "Escape");
        std::vector<std::string> layers;
        std::istringstream part(ProgramSession::WindowPart(tree, title));
        for (std::string line; std::getline(part, line);)
            if (size_t at = line.find("        item 53"); at == 0 && line.find(" \"Hide ") != std::string::npos)
                layers.push_back(line.substr(line.find("Hide ") + 5, line.rfind('"') - line.find("Hide ") - 5));
        return layers;
    }

    // The window of the dialog the menu item opens.
    std::string OpenDialog(const std::string& window, const std::string& title, const std::string& menu, long id,
                           const std::string& dialog)
    {
        if (!program_->ChooseMenuItem(window, title, menu, id))
            return "";
        return program_->WaitForWindow(dialog);
    }

    // What the dialog's field shows, read from the dump.
    std::string FieldText(const std::string& dialog, const std::string& field)
    {
        std::vector<std::string> texts =
            ProgramSession::ShownTexts(ProgramSession::WindowPart(program_->WaitForTree(dialog), dialog), field);
        return texts.empty() ? std::string("(nothing)") : texts.back();
    }

    // Waits until the dump shows the field with that text; answers what it shows.
    std::string WaitForFieldText(const std::string& dialog, const std::string& field, const std::string& text)
    {
        program_->WaitForTree("\"" + field + "\" ", 10);
        for (int tenth = 0; tenth < 200 && FieldText(dialog, field) != text; ++tenth)
            Shell("sleep 0.1");
        return FieldText(dialog, field);
    }

    // The labels of the layers combo's list, read from the dump once a click opened it;
    // the keys are given to the open list.
    std::vector<std::string> ComboList(const std::string& window, const std::string& keys)
    {
        std::filesystem::remove(folder_ / "tree.txt");
        program_->Click(window, kComboX, kComboY, kMenuBar);
        std::vector<std::string> labels = ProgramSession::PopupLabels(program_->WaitForTree("\npopup\n"));
        ProgramSession::WaitForMenuShown();
        Shell("xdotool key --delay 80 " + keys);
        return labels;
    }

    // Whether the menus, opened by a click, show that line of the dump; Escape closes them again.
    bool MenuShows(const std::string& window, const std::string& title, const std::string& line)
    {
        std::filesystem::remove(folder_ / "tree.txt");
        program_->Click(window, 20, 12);
        std::string part = ProgramSession::WindowPart(program_->WaitForTree(line), title);
        ProgramSession::WaitForMenuShown();
        program_->Keys(window, "Escape");
        return part.find(line) != std::string::npos;
    }

    // A screenshot of the view's inside under the artifacts; answers its path.
    static std::string ViewShot(const std::string& window, const std::string& name)
    {
        std::string path = std::string(ARTIFACTS) + "/" + name;
        Shell("import -window " + window + " -crop " + kViewInside + " +repage " + path);
        return path;
    }

    // How the view differs from the picture: the number of pixels and the box around
    // them, or "0". Waits until it differs as expected; answers the last difference.
    static std::string WaitForViewDifference(const std::string& window, const std::string& before,
                                             const std::string& expected)
    {
        std::string difference;
        for (int tenth = 0; tenth < 100 && difference != expected; ++tenth) {
            if (tenth > 0)
                Shell("sleep 0.1");
            std::string now = ViewShot(window, "view-now.png");
            difference = Trim(Shell("compare -metric AE " + before + " " + now + " null: 2>&1").output);
            if (difference != "0")
                difference += " " + Trim(Shell("convert " + before + " " + now +
                                               " -compose difference -composite -format %@ info: 2>/dev/null")
                                             .output);
        }
        return difference;
    }

    // Waits until the program, its window drawn, waits for input with it.
    void WaitForIdle(const std::string& title) { program_->WaitForTree("window \"" + title + "\" "); }

    bool WaitForWindowGone(const std::string& title)
    {
        return Shell("timeout 10 sh -c \"while xdotool search --onlyvisible --name '^" + title +
                     "$' >/dev/null 2>&1; do sleep 0.1; done\"")
                   .status == 0;
    }

    std::filesystem::path folder_;
    std::unique_ptr<ProgramSession> program_;
};

// The fields of the scale manager's record in a saved document, after its tag: the
// screen and real unit kinds, the screen and real counts, the orientations, the
// origin, the size and the zoom, each a number in a text field of its own width.
std::vector<double> ScaleRecord(const std::string& bytes)
{
    constexpr int kShort = 7, kDouble = 25;
    const int widths[] = {kShort,  kShort,  kDouble, kDouble, kShort, kShort,
                          kDouble, kDouble, kDouble, kDouble, kDouble};
    std::vector<double> fields;
    size_t at = bytes.find("SMgr");
    if (at == std::string::npos)
        return fields;
    at += 4;
    for (int width : widths) {
        if (at + width > bytes.size())
            break;
        fields.push_back(std::atof(bytes.substr(at, width).c_str()));
        at += width;
    }
    return fields;
}

TEST_F(FirstSessionTest, NewScaleSaveAsQuitWithSaveAndReopen)
{
    program_->Start();
    std::string first = program_->WaitForWindow("untitled");
    ASSERT_FALSE(first.empty()) << program_->Log();
    WaitForIdle("untitled");
    EXPECT_GT(Screenshot(first, "main-window.png"), 8) << "the main window is blank";

    ASSERT_TRUE(program_->ChooseMenuItem(first, "untitled", "File", 1520)) << program_->WaitForTree("");
    std::string second = program_->WaitForWindow("untitled1");
    ASSERT_FALSE(second.empty()) << "New opened no second document";
    WaitForIdle("untitled1");
    EXPECT_EQ(LayerMenu(second, "untitled1"), kDefaultLayers);
    EXPECT_EQ(ComboList(second, "Escape"), kComboList);

    std::string scale = OpenDialog(second, "untitled1", "View", 614, "Scale & Units");
    ASSERT_FALSE(scale.empty()) << "View > Scale & Units... opened no dialog";
    WaitForIdle("Scale & Units");
    EXPECT_GT(Screenshot(scale, "scale-units-dialog.png"), 8) << "the scale-and-units dialog is blank";
    EXPECT_EQ(FieldText("Scale & Units", "RealUnitsCount*TField"), "1");
    program_->Retype(scale, kRealUnitsX, kRealUnitsY, "250");
    EXPECT_EQ(WaitForFieldText("Scale & Units", "RealUnitsCount*TField", "250"), "250");
    program_->Click(scale, kScaleOkX, kScaleOkY);
    ASSERT_TRUE(WaitForWindowGone("Scale & Units"));

    // Zoom steps by the menu, by Undo and by the zoom-in button.
    EXPECT_EQ(WaitForFieldText("untitled1", "Zoom*ZoomField", "100"), "100");
    ASSERT_TRUE(program_->ChooseMenuItem(second, "untitled1", "View", 601));
    EXPECT_EQ(WaitForFieldText("untitled1", "Zoom*ZoomField", "200"), "200");
    EXPECT_TRUE(MenuShows(second, "untitled1", "      item 100 \"Undo Zoom\"\n"));
    ASSERT_TRUE(program_->ChooseMenuItem(second, "untitled1", "Edit", 100));
    EXPECT_EQ(WaitForFieldText("untitled1", "Zoom*ZoomField", "100"), "100");
    program_->Click(second, kZoomInX, kZoomInY, kMenuBar);
    EXPECT_EQ(WaitForFieldText("untitled1", "Zoom*ZoomField", "200"), "200");

    // Nothing is drawn yet; the arrow tool's selection rectangle runs from the press to the
    // pointer, drawn inverted over the empty view, and is erased at the release.
    const std::string emptyView = ViewShot(second, "view-empty.png");
    EXPECT_EQ(Trim(Shell("identify -format %k " + emptyView).output), "1") << "something is drawn in the view";
    program_->PressAndMove(second, 150, 150, 350, 310);
    EXPECT_EQ(WaitForViewDifference(second, emptyView, "720 201x161+98+75"), "720 201x161+98+75")
        << "the rectangle's outline";
    program_->Release();
    EXPECT_EQ(WaitForViewDifference(second, emptyView, "0"), "0") << "the rectangle is not erased";

    std::string chooser = OpenDialog(second, "untitled1", "File", 1540, "Save as:");
    ASSERT_FALSE(chooser.empty()) << "File > Save As... opened no file chooser";
    program_->Type(chooser, "session.tsb");
    program_->Keys(chooser, "Return");
    ASSERT_FALSE(program_->WaitForWindow("session.tsb").empty()) << "the title does not follow the saved file";
    const std::filesystem::path saved = folder_ / "session.tsb";
    ASSERT_TRUE(std::filesystem::exists(saved));

    // Two more changes, then Quit asks whether to save them.
    ASSERT_TRUE(program_->ChooseMenuItem(second, "session.tsb", "View", 601));
    EXPECT_EQ(WaitForFieldText("session.tsb", "Zoom*ZoomField", "400"), "400");
    std::string size = OpenDialog(second, "session.tsb", "View", 613, "Drawing Size");
    ASSERT_FALSE(size.empty()) << "View > Drawing Size... opened no dialog";
    program_->Retype(size, kWidthX, kWidthY, "3000");
    EXPECT_EQ(WaitForFieldText("Drawing Size", "Horizontal*TField", "3000"), "3000");
    program_->Click(size, kDrawingOkX, kDrawingOkY);
    ASSERT_TRUE(WaitForWindowGone("Drawing Size"));
    ASSERT_TRUE(program_->ChooseMenuItem(second, "session.tsb", "File", 999));
    std::string question = program_->WaitForWindow("Tessorand");
    ASSERT_FALSE(question.empty()) << "Quit asked nothing";
    EXPECT_NE(program_->WaitForTree("save session.tsb").find("save session.tsb"), std::string::npos)
        << "the question names the document";
    program_->Keys(question, "Return");
    EXPECT_EQ(program_->WaitForEnd(), 0) << program_->Log();

    std::vector<double> record = ScaleRecord(ReadFile(saved));
    ASSERT_EQ(record.size(), 11u) << "no scale record in the saved file";
    EXPECT_EQ(record[3], 250) << "real units count";
    EXPECT_EQ(record[8], 3000) << "drawing width";
    EXPECT_EQ(record[10], 4) << "zoom";

    program_->Start("session.tsb");
    std::string reopened = program_->WaitForWindow("session.tsb");
    ASSERT_FALSE(reopened.empty()) << program_->Log();
    WaitForIdle("session.tsb");
    EXPECT_EQ(LayerMenu(reopened, "session.tsb"), kDefaultLayers);
    EXPECT_EQ(WaitForFieldText("session.tsb", "Zoom*ZoomField", "400"), "400");
    scale = OpenDialog(reopened, "session.tsb", "View", 614, "Scale & Units");
    ASSERT_FALSE(scale.empty());
    EXPECT_EQ(WaitForFieldText("Scale & Units", "RealUnitsCount*TField", "250"), "250");
    program_->Click(scale, kScaleCancelX, kScaleOkY);
    ASSERT_TRUE(WaitForWindowGone("Scale & Units"));
    // The combo's last entry opens the layers dialog, which lists the layers.
    EXPECT_EQ(ComboList(reopened, "Up Return"), kComboList);
    std::string layers = program_->WaitForWindow("Layers & Parameters");
    ASSERT_FALSE(layers.empty()) << "the combo's \"Layers...\" opened no dialog";
    std::vector<std::string> listed = ProgramSession::ShownTexts(
        ProgramSession::WindowPart(program_->WaitForTree("\"Layers*LayersList\""), "Layers & Parameters"),
        "Layers*LayersList");
    for (const std::string& layer : kDefaultLayers)
        EXPECT_NE(std::find(listed.begin(), listed.end(), layer), listed.end()) << layer;
    program_->Click(layers, kLayersCancelX, kLayersCancelY);
    ASSERT_TRUE(WaitForWindowGone("Layers & Parameters"));
    // The dialogs' commands count as changes even when cancelled: nothing more is saved.
    ASSERT_TRUE(program_->ChooseMenuItem(reopened, "session.tsb", "File", 999));
    if (std::string asked = program_->WaitForWindow("Tessorand", 5); !asked.empty())
        program_->Click(asked, kDontSaveX, kDontSaveY);
    EXPECT_EQ(program_->WaitForEnd(), 0) << program_->Log();
    EXPECT_EQ(ScaleRecord(ReadFile(saved)), record);
}

TEST_F(FirstSessionTest, ArrowToolSelectsTheGridBlocksInADraggedRectangle)
{
    std::filesystem::copy_file(std::string(EXAMPLES) + "/grid.tsb", folder_ / "grid.tsb");
    program_->Start("grid.tsb");
    std::string window = program_->WaitForWindow("grid.tsb");
    ASSERT_FALSE(window.empty()) << program_->Log();
    WaitForIdle("grid.tsb");
    // The grid's block items are enabled only while blocks are selected.
    EXPECT_TRUE(MenuShows(window, "grid.tsb", "      item 711 \"Blocks Info...\" inactive\n"));
    const std::string before = ViewShot(window, "grid-view.png");
    // From below right of the second row's second block to above left of the first block.
    program_->PressAndMove(window, 290, 355, 106, 171);
    EXPECT_EQ(WaitForViewDifference(window, before, "736 185x185+54+96"), "736 185x185+54+96")
        << "the rectangle's outline";
    program_->Release();
    // The rectangle erased, and the one block wholly inside it shown inverted (the icon in
    // it drawn on top): the inside of the second row's second block, nothing else.
    EXPECT_EQ(WaitForViewDifference(window, before, "6656 84x84+114+157"), "6656 84x84+114+157")
        << "the rectangle is not erased or the selected block does not show";
    EXPECT_TRUE(MenuShows(window, "grid.tsb", "      item 711 \"Blocks Info...\"\n")) << "no block selected";
    EXPECT_TRUE(MenuShows(window, "grid.tsb", "      item 720 \"Block Icon\"\n"));
    ASSERT_TRUE(program_->ChooseMenuItem(window, "grid.tsb", "File", 999));
    if (std::string asked = program_->WaitForWindow("Tessorand", 5); !asked.empty())
        program_->Click(asked, kDontSaveX, kDontSaveY);
    EXPECT_EQ(program_->WaitForEnd(), 0) << program_->Log();
}

TEST_F(FirstSessionTest, OpenTakesATypedNameAndShowsTheDocument)
{
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(std::string(EXAMPLES) + "/aquifer.tsb", folder_ / "aquifer.tsb");
    program_->Start();
    std::string first = program_->WaitForWindow("untitled");
    ASSERT_FALSE(first.empty()) << program_->Log();
    std::string chooser = OpenDialog(first, "untitled", "File", 1510, "Choose file to open:");
    ASSERT_FALSE(chooser.empty()) << "File > Open... opened no file chooser";
    program_->Type(chooser, "aquifer.tsb");
    program_->Keys(chooser, "Return");
    std::string opened = program_->WaitForWindow("aquifer.tsb");
    ASSERT_FALSE(opened.empty()) << "the document did not open";
    WaitForIdle("aquifer.tsb");
    EXPECT_EQ(LayerMenu(opened, "aquifer.tsb"), kDefaultLayers);
    // The sample's drawing is 2 km by 1.5 km.
    std::string size = OpenDialog(opened, "aquifer.tsb", "View", 613, "Drawing Size");
    ASSERT_FALSE(size.empty());
    EXPECT_EQ(WaitForFieldText("Drawing Size", "Horizontal*TField", "2000"), "2000");
    EXPECT_EQ(FieldText("Drawing Size", "Vertical*TField"), "1500");
    program_->Click(size, kDrawingCancelX, kDrawingOkY);
    ASSERT_TRUE(WaitForWindowGone("Drawing Size"));
    ASSERT_TRUE(program_->ChooseMenuItem(opened, "aquifer.tsb", "File", 999));
    if (std::string asked = program_->WaitForWindow("Tessorand", 5); !asked.empty())
        program_->Click(asked, kDontSaveX, kDontSaveY);
    EXPECT_EQ(program_->WaitForEnd(), 0) << program_->Log();
}

} // namespace

namespace {

// The zoom field edits as a text field does: the keys select, typing replaces the selection.
TEST_F(FirstSessionTest, TheZoomFieldTakesTheEditingKeys)
{
    constexpr int kZoomFieldX = 709, kZoomFieldY = 14;
    program_->Start();
    std::string window = program_->WaitForWindow("untitled");
    ASSERT_FALSE(window.empty()) << program_->Log();
    WaitForIdle("untitled");
    struct Case {
        const char* keys;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"ctrl+a", "200", "200"},                  // over "100", not after it
        {"Home shift+End", "50", "50"},            // over "200"
        {"End shift+Left", "00", "500"},           // over the last "0" of "50"
        {"Home Delete", "3", "300"},               // "00" left, "3" before it
        {"End shift+Home BackSpace", "75", "75"},  // Backspace takes the selection
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        program_->Click(window, kZoomFieldX, kZoomFieldY, kMenuBar);
        Shell("sleep 0.2");
        program_->Keys(window, c.keys);
        program_->Type(window, c.typed);
        program_->Keys(window, "Return");
        EXPECT_EQ(WaitForFieldText("untitled", "Zoom*ZoomField", c.shown), c.shown);
    }
}

} // namespace

namespace {

// The Window menu lists the open documents; choosing one brings it to the front.
TEST_F(FirstSessionTest, TheWindowMenuListsTheDocumentsAndBringsTheChosenToTheFront)
{
    std::filesystem::create_directories(folder_);
    for (const char* name : {"aquifer.tsb", "grid.tsb"})
        std::filesystem::copy_file(std::string(EXAMPLES) + "/" + name, folder_ / name);
    program_->Start("aquifer.tsb grid.tsb");
    std::string aquifer = program_->WaitForWindow("aquifer.tsb");
    std::string grid = program_->WaitForWindow("grid.tsb");
    ASSERT_FALSE(aquifer.empty()) << program_->Log();
    ASSERT_FALSE(grid.empty()) << program_->Log();
    WaitForIdle("grid.tsb");
    // The list in opening order, the front one checked.
    ASSERT_TRUE(program_->ChooseMenuItem(grid, "grid.tsb", "Window", 3101)) << program_->WaitForTree("");
    std::filesystem::remove(folder_ / "tree.txt");
    program_->Click(aquifer, 20, 12);
    // Written as the menus open.
    std::string part;
    for (int tenth = 0; tenth < 100 && part.find("item 3102 ") == std::string::npos; ++tenth) {
        part = ProgramSession::WindowPart(program_->WaitForTree("item 3102 ", 1), "aquifer.tsb");
        Shell("sleep 0.1");
    }
    ProgramSession::WaitForMenuShown();
    program_->Keys(aquifer, "Escape");
    EXPECT_NE(part.find("item 3101 \"aquifer.tsb\" checked"), std::string::npos) << part;
    EXPECT_NE(part.find("item 3102 \"grid.tsb\"\n"), std::string::npos) << part;
}

} // namespace
