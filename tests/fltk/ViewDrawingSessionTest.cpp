// What the document window draws, as a modeller sees it on the real program driven by X
// input: contour labels whole inside their frames, the overview of the document beside the
// view, a grid's selected blocks, the fixed segments of an outline while it is drawn, and
// the menus following every selection of mesh elements. Screenshots go to the screens folder.
#include "DisplayShell.h"
#include "Picture.h"
#include "ProgramSession.h"
#include "SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The main window's menu bar above its client area; the tools and the next-layer button;
// the overview's box in client points, from the resource.
constexpr int kMenuBar = 25;
constexpr int kToolX = 16, kArrowY = 42, kOutlineToolY = 94, kNextLayerX = 200, kNextLayerY = 14;
constexpr int kOverviewX = 640, kOverviewY = 30, kOverviewW = 150, kOverviewH = 110;
// The Mesh All dialog's OK, the element dialog's Cancel and the save question's "Don't Save".
constexpr int kMeshAllOkX = 200, kMeshAllOkY = 170, kElementCancelX = 280, kElementCancelY = 398;
constexpr int kDontSaveFromRight = 236, kDontSaveY = 59;
constexpr long kCmdQuit = 999, kCmdMeshAll = 616, kCmdElementsInfo = 711;

// Ink of anti-aliased text: clearly darker than the white behind it.
bool Ink(uint32_t p)
{
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 200;
}

class ViewDrawingSessionTest : public SessionFixture {
protected:
    ViewDrawingSessionTest() : SessionFixture("drawing") {}

    void WaitForIdle() { program_->WaitForTree("window \"" + title_ + "\" "); }
    // The input, then the program's idle turn after it: the dump written again.
    void Settle(const std::string& input)
    {
        std::filesystem::remove(folder_ / "tree.txt");
        Shell(input);
        WaitForIdle();
    }
    void Quit(const std::string& window)
    {
        ASSERT_TRUE(program_->ChooseMenuItem(window, title_, "File", kCmdQuit));
        if (std::string asked = program_->WaitForWindow("Tessorand", 5); !asked.empty()) {
            // The question's buttons stand at its right side, its width follows the title.
            int width = 0;
            std::sscanf(Shell("xdotool getwindowgeometry " + asked).output.c_str(), "%*[^G]Geometry: %dx", &width);
            program_->Click(asked, width - kDontSaveFromRight, kDontSaveY);
        }
        EXPECT_EQ(program_->WaitForEnd(), 0) << program_->Log();
    }
    static Picture Shot(const std::string& window, const std::string& name)
    {
        Screenshot(window, name);
        return Picture((Screens() / name).string());
    }
    // The lines of the menus' dump that name the item, the menus opened by a click and closed by Escape.
    std::vector<std::string> MenuLines(const std::string& window, long id)
    {
        std::filesystem::remove(folder_ / "tree.txt");
        program_->Click(window, 20, 12);
        const std::string tree = program_->WaitForTree("      item " + std::to_string(id) + " ", 5);
        ProgramSession::WaitForMenuShown();
        program_->Keys(window, "Escape");
        std::vector<std::string> lines;
        std::istringstream part(ProgramSession::WindowPart(tree, title_));
        for (std::string line; std::getline(part, line);)
            if (line.find("item " + std::to_string(id) + " ") != std::string::npos)
                lines.push_back(line);
        return lines;
    }
    void NextLayer(const std::string& window, const std::string& name)
    {
        program_->Click(window, kNextLayerX, kNextLayerY, kMenuBar);
        program_->WaitForTree("\"A*LayersCBox\" 8 6 \"" + name + "\"");
        WaitForIdle();
    }
};

TEST_F(ViewDrawingSessionTest, AContourLabelShowsItsWholeTextInsideItsFrame)
{
    std::string window = Open("meshing.tsb");
    ASSERT_FALSE(window.empty()) << program_->Log();
    const std::vector<std::string> labels =
        ProgramSession::ShownTexts(ProgramSession::WindowPart(program_->WaitForTree("[Density]"), title_), "A*Scroller");
    ASSERT_NE(std::find(labels.begin(), labels.end(), "0.6 [Density]"), labels.end())
        << ::testing::PrintToString(labels);
    Picture view = Shot(window, "drawing-contour-label.png");
    ASSERT_TRUE(view.Valid());
    // The frame of the label below the first well: its top row, its right column and its bottom row.
    int top = -1;
    for (int y = 236; y < 252 && top < 0; ++y)
        if (view.DarkIn(312, y + kMenuBar, 44, 1) >= 40)
            top = y + kMenuBar;
    ASSERT_GE(top, 0) << "no label frame below the first well";
    int right = 356;
    while (right < 420 && view.Dark(right + 1, top))
        ++right;
    int bottom = top;
    while (bottom < top + 30 && view.Dark(right, bottom + 1))
        ++bottom;
    ASSERT_GT(bottom - top, 8) << "the frame's right side";
    // The closing bracket stands inside the frame with a clear column before the frame.
    EXPECT_EQ(view.Count(right - 1, top + 1, 1, bottom - top - 1, Ink), 0)
        << "the text runs into the frame's right side at x " << right;
    EXPECT_GE(view.Count(right - 4, top + 1, 3, bottom - top - 1, Ink), 6) << "the label's last character";
    Quit(window);
}

TEST_F(ViewDrawingSessionTest, TheOverviewShowsTheOutlinesOfTheActiveLayerOrItsDomain)
{
    std::string window = Open("meshing.tsb");
    ASSERT_FALSE(window.empty()) << program_->Log();
    // The overview colour of contours, 0 0 49152.
    auto overviewPixels = [](const Picture& p) {
        return p.Count(kOverviewX, kOverviewY + kMenuBar, kOverviewW, kOverviewH, [](uint32_t c) {
            return (c >> 16) < 0x40 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) > 0x80;
        });
    };
    Picture domain = Shot(window, "drawing-overview-domain.png");
    ASSERT_TRUE(domain.Valid());
    EXPECT_GT(overviewPixels(domain), 150) << "the domain layer's outlines in the overview";
    // The visible part's frame in black.
    EXPECT_GT(domain.DarkIn(kOverviewX, kOverviewY + kMenuBar, kOverviewW, kOverviewH), 150);
    // The mesh layer shows the outline of its domain layer.
    NextLayer(window, "Mesh");
    Shell("sleep 0.5");
    Picture mesh = Shot(window, "drawing-overview-mesh.png");
    EXPECT_GT(overviewPixels(mesh), 150) << "the mesh layer's domain outline in the overview";
    Quit(window);
}

TEST_F(ViewDrawingSessionTest, SelectedGridBlocksShowInverted)
{
    std::string window = Open("grid.tsb");
    ASSERT_FALSE(window.empty()) << program_->Log();
    // Inside the second row's second block, clear of its icon.
    constexpr int kInsideX = 170, kInsideY = 236, kInside = 20;
    Picture before = Shot(window, "drawing-grid-before.png");
    ASSERT_TRUE(before.Valid());
    EXPECT_EQ(before.DarkIn(kInsideX, kInsideY, kInside, kInside), 0);
    // A rectangle around that block alone, dragged with the arrow tool.
    program_->PressAndMove(window, 290, 355, 106, 171);
    Settle("xdotool mouseup 1");
    Shell("sleep 0.5");
    Picture after = Shot(window, "drawing-grid-selected.png");
    EXPECT_EQ(after.DarkIn(kInsideX, kInsideY, kInside, kInside), kInside * kInside) << "the selected block";
    // Its neighbours stay as they were.
    EXPECT_EQ(after.DarkIn(kInsideX + 85, kInsideY, kInside, kInside), 0);
    EXPECT_EQ(after.DarkIn(kInsideX, kInsideY + 85, kInside, kInside), 0);
    Quit(window);
}

TEST_F(ViewDrawingSessionTest, AnOutlineBeingDrawnKeepsItsFixedSegmentsWhereverThePointerIs)
{
    std::string window = Open("");
    ASSERT_FALSE(window.empty()) << program_->Log();
    program_->Click(window, kToolX, kOutlineToolY, kMenuBar);
    Shell("sleep 0.3");
    // Dark pixels of a window row or column between two vertices, their markers left out.
    auto row = [](const Picture& p, int y, int x0, int x1) { return p.DarkIn(x0 + 6, y, x1 - x0 - 12, 1); };
    auto column = [](const Picture& p, int x, int y0, int y1) { return p.DarkIn(x, y0 + 6, 1, y1 - y0 - 12); };
    const int x0 = 150, x1 = 450, y0 = 175, y1 = 475;
    auto clickAt = [&](int x, int y) {
        program_->Click(window, x, y);
        Shell("sleep 0.4");
    };
    clickAt(x0, y0);
    // The pointer rests on the second vertex: the closing line back to the first runs over
    // the first segment.
    clickAt(x1, y0);
    Picture second = Shot(window, "drawing-outline-second-vertex.png");
    ASSERT_TRUE(second.Valid());
    EXPECT_EQ(row(second, y0, x0, x1), x1 - x0 - 12) << "the first segment";
    clickAt(x1, y1);
    Picture third = Shot(window, "drawing-outline-third-vertex.png");
    EXPECT_EQ(row(third, y0, x0, x1), x1 - x0 - 12) << "the first segment";
    EXPECT_EQ(column(third, x1, y0, y1), y1 - y0 - 12) << "the second segment";
    // Away from the vertices, the rubber lines crossing the first segment.
    Shell("xdotool mousemove --window " + window + " 380 110 sleep 0.2 mousemove --window " + window +
          " 300 120 sleep 0.6");
    Picture away = Shot(window, "drawing-outline-rubber-lines.png");
    EXPECT_EQ(row(away, y0, x0, x1), x1 - x0 - 12) << "the first segment under the rubber lines";
    EXPECT_EQ(column(away, x1, y0, y1), y1 - y0 - 12) << "the second segment";
    // Taking back every vertex gives the outline up.
    program_->Keys(window, "Delete Delete Delete");
    Shell("sleep 0.3");
    Quit(window);
}

TEST_F(ViewDrawingSessionTest, TheElementsInfoItemFollowsEveryRectangleSelection)
{
    std::string window = Open("meshing.tsb");
    ASSERT_FALSE(window.empty()) << program_->Log();
    NextLayer(window, "Mesh");
    ASSERT_TRUE(program_->ChooseMenuItem(window, title_, "Mesh", kCmdMeshAll));
    std::string meshAll = program_->WaitForWindow("Mesh All");
    ASSERT_FALSE(meshAll.empty()) << "Automatic Mesh... opened no dialog";
    program_->WaitForTree("window \"Mesh All\" ");
    program_->Click(meshAll, kMeshAllOkX, kMeshAllOkY);
    ASSERT_TRUE(WaitForWindowGone("Mesh All"));
    WaitForIdle();
    program_->Click(window, kToolX, kArrowY, kMenuBar);
    Shell("sleep 0.3");
    const std::string active = "      item 711 \"Elements Info...\"", inactive = active + " inactive";
    EXPECT_EQ(MenuLines(window, kCmdElementsInfo), std::vector<std::string>{inactive}) << "nothing selected yet";
    // From left of the mesh over some elements; then over no element; then over others.
    const struct {
        int x0, y0, x1, y1;
        bool selects;
    } rectangles[] = {{80, 100, 250, 240, true}, {60, 540, 120, 580, false}, {80, 300, 250, 400, true},
                      {80, 120, 200, 260, true}};
    int shot = 0;
    for (const auto& r : rectangles) {
        SCOPED_TRACE(::testing::Message() << "rectangle " << shot + 1);
        program_->PressAndMove(window, r.x0, r.y0, r.x1, r.y1);
        Settle("xdotool mouseup 1");
        Shot(window, "drawing-mesh-selection-" + std::to_string(++shot) + ".png");
        // The one item of the number, enabled while elements are selected.
        EXPECT_EQ(MenuLines(window, kCmdElementsInfo), std::vector<std::string>{r.selects ? active : inactive});
    }
    // And the menu item opens the values of the first selected element.
    ASSERT_TRUE(program_->ChooseMenuItem(window, title_, "Edit", kCmdElementsInfo));
    std::string element = program_->WaitForWindow("Element Information");
    ASSERT_FALSE(element.empty()) << "Elements Info... opened no dialog";
    program_->WaitForTree("window \"Element Information\" ");
    EXPECT_GT(Screenshot(element, "drawing-mesh-element-info.png"), 2);
    program_->Click(element, kElementCancelX, kElementCancelY);
    ASSERT_TRUE(WaitForWindowGone("Element Information"));
    Quit(window);
}

} // namespace
