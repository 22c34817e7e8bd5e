// A list that holds more rows than fit, on the real program by X input only: the template
// editor's outline shows a scroll bar, the wheel and the bar's arrow scroll it, and a row
// that only scrolling brings into view is chosen by a click. What the outline shows and
// what the editor's panel shows for the chosen row are read from the dump of FLTK's widgets.
#include "DisplayShell.h"
#include "Picture.h"
#include "ProgramSession.h"
#include "SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr const char* kSample = "meshing.tsb";
constexpr const char* kOutline = "Items*ExportOutline";
constexpr int kMenuBar = 25, kComboX = 84, kComboY = 14;
// The outline's box in the editor, its rows' height and its bar's thickness.
constexpr int kListX = 10, kListY = 10, kListW = 330, kListH = 300, kRow = 16, kBar = 15;

class ListScrollSessionTest : public SessionFixture {
protected:
    ListScrollSessionTest() : SessionFixture("list") {}

    // The template editor has no title until it saves or loads a file: the shown window
    // without a name of its size.
    static std::string Editor()
    {
        Shell("sleep 0.8");
        return Trim(Shell("for w in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do "
                          "xdotool getwindowgeometry $w | grep -q 'Geometry: 640x420' && echo $w; done | head -1")
                        .output);
    }
    // The texts the outline shows, by their height in the editor, once the dump has one
    // that is not the given top row's.
    std::map<int, std::string> Rows(const std::string& notTop = "")
    {
        std::map<int, std::string> rows;
        for (int tenth = 0; tenth < 50; ++tenth) {
            rows.clear();
            std::istringstream lines(ProgramSession::WindowPart(program_->WaitForTree(kOutline, 5), ""));
            const std::string prefix = std::string("text \"") + kOutline + "\" ";
            for (std::string line; std::getline(lines, line);) {
                size_t at = line.find(prefix);
                if (at == std::string::npos)
                    continue;
                int x = 0, y = 0;
                if (std::sscanf(line.c_str() + at + prefix.size(), "%d %d", &x, &y) != 2)
                    continue;
                size_t open = line.find('"', at + prefix.size()), close = line.rfind('"');
                if (open != std::string::npos && close > open)
                    rows[y] = line.substr(open + 1, close - open - 1);
            }
            if (!rows.empty() && rows.begin()->second != notTop)
                break;
            Shell("sleep 0.1");
        }
        return rows;
    }
    // The texts the editor shows on a widget.
    std::vector<std::string> Shown(const std::string& widget)
    {
        return ProgramSession::ShownTexts(ProgramSession::WindowPart(program_->WaitForTree(kOutline, 5), ""), widget);
    }
};

std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

TEST_F(ListScrollSessionTest, TheTemplateOutlineScrollsByWheelAndBarAndALowerRowIsChosen)
{
    const std::string main = Open(kSample);
    ASSERT_FALSE(main.empty()) << program_->Log();
    // The mesh layer, whose template is longer than the outline.
    program_->Click(main, kComboX, kComboY, kMenuBar);
    ProgramSession::WaitForMenuShown();
    Shell("xdotool key --delay 80 Down Down Return sleep 0.4");
    ASSERT_TRUE(program_->ChooseMenuItem(main, kSample, "File", 15355));
    const std::string editor = Editor();
    ASSERT_FALSE(editor.empty()) << "Edit Export Template... opened no editor";

    const std::map<int, std::string> first = Rows();
    ASSERT_GE(first.size(), size_t(kListH / kRow)) << "the outline does not fill its box";
    std::vector<std::string> texts;
    for (const auto& [y, text] : first)
        texts.push_back(text);
    // The bar at the outline's right edge: a grey trough, a white thumb; the rows' texts
    // start left of it.
    Screenshot(editor, "list-outline-top.png");
    const Picture before((Screens() / "list-outline-top.png").string());
    ASSERT_TRUE(before.Valid());
    const int barX = kListX + kListW - kBar;
    EXPECT_GT(before.Count(barX + 2, kListY + kBar + 2, kBar - 4, kListH - 2 * kBar - 4,
                           [](uint32_t p) { return p == 0xC0C0C0; }),
              200)
        << "no trough";
    EXPECT_GT(before.Count(barX + 2, kListY + kBar + 2, kBar - 4, kListH - 2 * kBar - 4,
                           [](uint32_t p) { return p == 0xFFFFFF; }),
              200)
        << "no thumb";
    EXPECT_GT(before.DarkIn(barX + 3, kListY + 3, kBar - 6, kBar - 6), 8) << "no up arrow";

    // Three notches of the wheel over the rows: the fourth row is the top one.
    Shell("xdotool mousemove --window " + editor + " 120 150 sleep 0.3 click --repeat 3 --delay 80 5");
    std::map<int, std::string> wheeled = Rows(texts[0]);
    ASSERT_FALSE(wheeled.empty());
    EXPECT_EQ(wheeled.begin()->second, texts[3]);
    // The bar's down arrow: one row more.
    program_->Click(editor, barX + kBar / 2, kListY + kListH - kBar / 2);
    std::map<int, std::string> stepped = Rows(texts[3]);
    ASSERT_FALSE(stepped.empty());
    EXPECT_EQ(stepped.begin()->second, texts[4]);

    // The wheel to the end: the last rows show; the lowest is chosen by a click.
    Shell("xdotool mousemove --window " + editor + " 120 150 sleep 0.2 click --repeat 40 --delay 20 5 sleep 0.5");
    std::map<int, std::string> last = Rows(texts[4]);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), last.rbegin()->second), texts.end())
        << "the lowest row shown at the end was shown at first";
    Screenshot(editor, "list-outline-end.png");
    // The lowest expression that scrolling alone shows, so that no row of the same text
    // could have been chosen.
    const auto chosen = std::find_if(last.rbegin(), last.rend(), [&](const auto& row) {
        return Trimmed(row.second).rfind("Export expression: ", 0) == 0 &&
               std::find(texts.begin(), texts.end(), row.second) == texts.end();
    });
    ASSERT_NE(chosen, last.rend()) << "no new expression among the last rows";
    program_->Click(editor, 60, chosen->first + kRow / 2);
    Shell("sleep 0.5");
    Screenshot(editor, "list-outline-chosen.png");
    // The expression panel shows the chosen row's expression.
    std::string expression = Trimmed(chosen->second).substr(19);
    expression = expression.substr(0, expression.rfind(" ["));
    std::string panel;
    for (int tenth = 0; tenth < 30; ++tenth) {
        const std::vector<std::string> field = Shown("Expr*TField");
        panel = field.empty() ? std::string() : field.back();
        if (panel == expression)
            break;
        Shell("sleep 0.1");
    }
    EXPECT_EQ(panel, expression) << "the panel does not show the chosen row " << chosen->second;
    program_->Keys(editor, "Escape");
}

} // namespace
