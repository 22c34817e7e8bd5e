// Every dialog of the resource file on the real program, reached by X input the way a
// user reaches it (menus, buttons, double clicks), photographed into the screens folder
// and closed again. One row a dialog: the sample, the way there and the dialog's title.
#include "DisplayShell.h"
#include "ProgramSession.h"
#include "SessionFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The main window's menu bar, and its layers combo (in client points below the bar).
constexpr int kMenuBar = 25;
constexpr int kComboX = 84, kComboY = 14;

struct Session {
    ProgramSession& program;
    std::string main;  // the X window of the document
    std::string title; // its title
    // The front dialog of that title, waited for and drawn; an untitled one (the template
    // editor's before it loads a file) is the shown window without a name of the editor's size.
    std::string Dialog(const std::string& name) const
    {
        if (name.empty()) {
            Shell("sleep 0.8");
            return Trim(Shell("for w in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do "
                              "xdotool getwindowgeometry $w | grep -q 'Geometry: 640x420' && echo $w; done | head -1")
                            .output);
        }
        std::string dialog = program.WaitForWindow(name);
        if (!dialog.empty())
            program.WaitForTree("window \"" + name + "\" ");
        return dialog;
    }
};

using Step = std::function<bool(Session&)>;

Step Menu(const char* menu, long id)
{
    return [menu, id](Session& s) {
        const bool chosen = s.program.ChooseMenuItem(s.main, s.title, menu, id);
        Shell("sleep 0.4");
        return chosen;
    };
}
// A click at a point of the document window, below its menu bar.
Step ClickMain(int x, int y, int times = 1)
{
    return [x, y, times](Session& s) {
        Shell("xdotool mousemove --window " + s.main + " " + std::to_string(x) + " " + std::to_string(y + kMenuBar) +
              " sleep 0.1 click --repeat " + std::to_string(times) + " --delay 80 1 sleep 0.4");
        return true;
    };
}
// A click at a point of a dialog, which must be open.
Step ClickIn(const char* dialog, int x, int y)
{
    return [dialog, x, y](Session& s) {
        std::string window = s.Dialog(dialog);
        if (window.empty())
            return false;
        s.program.Click(window, x, y);
        Shell("sleep 0.4");
        return true;
    };
}
// The layer at that place of the layers combo's list.
Step Layer(int index)
{
    return [index](Session& s) {
        s.program.Click(s.main, kComboX, kComboY, kMenuBar);
        ProgramSession::WaitForMenuShown();
        std::string keys;
        for (int i = 0; i <= index; ++i)
            keys += "Down ";
        Shell("xdotool key --delay 80 " + keys + "Return sleep 0.4");
        return true;
    };
}
Step Type(const char* dialog, const std::string& text)
{
    return [dialog, text](Session& s) {
        std::string window = s.Dialog(dialog);
        if (window.empty())
            return false;
        s.program.Type(window, text);
        return true;
    };
}
// Automatic Mesh on the sample's outlines, confirmed.
std::vector<Step> Meshed(std::vector<Step> then)
{
    std::vector<Step> steps{Layer(1), Menu("Mesh", 616), ClickIn("Mesh All", 200, 170)};
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

struct DialogShot {
    const char* name;     // the screenshot's name
    const char* document; // a sample of examples/, or "" for a new document
    std::vector<Step> steps;
    const char* title; // the dialog's window title
};

// Points from the resource files: the dialogs' widgets at their boxes' centres, the
// main window's below the menu bar; the grid's blocks where the sample draws them.
const DialogShot kShots[] = {
    {"scale-units", "", {Menu("View", 614)}, "Scale & Units"},
    {"drawing-size", "", {Menu("View", 613)}, "Drawing Size"},
    {"preferences", "", {Menu("View", 615)}, "Preferences"},
    {"preferences-copy", "", {Menu("View", 615), ClickIn("Preferences", 45, 60)}, "Preferences"},
    {"preferences-export", "", {Menu("View", 615), ClickIn("Preferences", 45, 90)}, "Preferences"},
    {"goto-position", "", {Menu("Edit", 703)}, "Go to Position"},
    {"layers", "", {Menu("Layers", 520)}, "Layers & Parameters"},
    {"add-parameters", "", {Menu("Layers", 520), ClickIn("Layers & Parameters", 270, 55), ClickIn("Layers & Parameters", 575, 416)},
     "Add Parameters"},
    {"template-editor", "meshing.tsb", {Layer(1), Menu("File", 15355)}, ""},
    {"expression", "meshing.tsb",
     {Layer(1), Menu("File", 15355), ClickIn("", 100, 50), ClickIn("", 450, 180)}, "Expression"},
    {"expression-errors", "meshing.tsb",
     {Layer(1), Menu("File", 15355), ClickIn("", 100, 50), ClickIn("", 450, 180), ClickIn("Expression", 200, 22),
      Type("Expression", "1+"), ClickIn("Expression", 300, 276)},
     "The Expression Does Not Parse"},
    {"number-format", "meshing.tsb", {Layer(1), Menu("File", 15355), ClickIn("", 100, 50), ClickIn("", 550, 180)},
     "Number Format"},
    {"mesh-all", "meshing.tsb", {Layer(1), Menu("Mesh", 616)}, "Mesh All"},
    {"export-mesh", "meshing.tsb", Meshed({Menu("File", 15351)}), "Export"},
    {"export-template", "meshing.tsb", Meshed({Menu("File", 15352)}), "Export"},
    {"search-mesh", "meshing.tsb", Meshed({Menu("Mesh", 120)}), "Search"},
    {"mesh-info", "meshing.tsb", Meshed({Menu("Edit", 710)}), "Mesh Information"},
    {"element-info", "meshing.tsb", Meshed({Menu("Edit", 109), Menu("Edit", 711)}), "Element Information"},
    {"node-info", "meshing.tsb", Meshed({Menu("Edit", 109), Menu("Edit", 712)}), "Node Information"},
    {"goto-node", "meshing.tsb", Meshed({Menu("Edit", 701)}), "Goto"},
    {"renumber", "meshing.tsb", Meshed({Menu("Mesh", 611)}), "Renumber"},
    {"contour-info", "meshing.tsb", {Layer(0), Menu("Edit", 711)}, "Contour Information"},
    {"goto-contour", "meshing.tsb", {Layer(0), Menu("Edit", 701)}, "Goto Contour"},
    {"search-contours", "meshing.tsb", {Layer(0), Menu("Mesh", 120)}, "Search"},
    {"grid-info", "grid.tsb", {Layer(2), Menu("Edit", 710)}, "Grid Information"},
    {"goto-block", "grid.tsb", {Layer(2), Menu("Edit", 701)}, "Go to Block"},
    {"search-blocks", "grid.tsb", {Layer(2), Menu("Mesh", 120)}, "Search"},
    // The lever selects and locks the grid; "Lock Grid" unlocks it for its blocks and lines.
    {"block-info", "grid.tsb", {Layer(2), ClickMain(82, 123), Menu("Edit", 140), ClickMain(123, 333, 2)},
     "Block Information"},
    {"line-position", "grid.tsb", {Layer(2), ClickMain(82, 123), Menu("Edit", 140), ClickMain(123, 291, 2)},
     "Line Position"},
    {"automatic-grid", "autogrid.tsb",
     {Layer(2), ClickMain(16, 224), ClickMain(265, 404), ClickMain(16, 224), ClickMain(265, 404)}, "Automatic Grid"},
};

class EveryDialogSessionTest : public SessionFixture, public ::testing::WithParamInterface<DialogShot> {
protected:
    EveryDialogSessionTest() : SessionFixture("dialogs") {}
};

void PrintTo(const DialogShot& shot, std::ostream* out)
{
    *out << shot.name;
}

TEST_P(EveryDialogSessionTest, ShowsTheDialogWhereAUserOpensIt)
{
    const DialogShot& shot = GetParam();
    std::string title = "untitled";
    // The program of the row before, stopped, may still show its window of the same title.
    WaitForWindowGone(*shot.document ? shot.document : title);
    if (*shot.document) {
        std::filesystem::copy_file(std::filesystem::path(EXAMPLES) / shot.document, folder_ / shot.document);
        program_->Start(shot.document);
        title = shot.document;
    } else {
        program_->Start();
    }
    Session session{*program_, program_->WaitForWindow(title), title};
    ASSERT_FALSE(session.main.empty()) << program_->Log();
    program_->WaitForTree("window \"" + title + "\" ");
    for (size_t i = 0; i < shot.steps.size(); ++i)
        ASSERT_TRUE(shot.steps[i](session)) << "step " << i << " of " << shot.name;
    const std::string dialog = session.Dialog(shot.title);
    ASSERT_FALSE(dialog.empty()) << shot.title << " did not open\n"
                                  << program_->Log() << ReadFile(folder_ / "tree.txt");
    Shell("sleep 0.5");
    EXPECT_GT(Screenshot(dialog, std::string("dialog-") + shot.name + ".png"), 2);
    program_->Keys(dialog, "Escape");
}

INSTANTIATE_TEST_SUITE_P(Shots, EveryDialogSessionTest, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<DialogShot>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += *c == '-' ? '_' : *c;
                             return name;
                         });

} // namespace
