// The document window's view as a modeller reads it, through real FLTK windows driven by
// X input: rulers and status line agree with each other and with the drawing, the tool
// buttons show icons, a pressed state and their names, the scroll bars are drawn and the
// wheel and arrow keys scroll, thin lines and empty fills show, and no text is cut or
// hidden. Screenshots of the main window on every layer kind and of the layers dialog go
// to build/screens/.
#include "DisplayShell.h"
#include "Picture.h"
#include "ProgramSession.h"
#include "SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The main window's layout, in client points (below the menu bar), from its resource.
constexpr int kMenuBar = 25;
constexpr int kContentsLeft = 52, kContentsTop = 50, kContentsRight = 617, kContentsBottom = 555;
constexpr int kToolX = 16;
constexpr int kArrowY = 42, kOutlineToolY = 94, kLassoY = 406;
constexpr int kZoomInX = 230, kZoomInY = 14, kZoomFieldX = 700, kZoomFieldY = 14;
// The rows and columns that cut the rulers' major ticks but neither the minor ticks nor the
// labels, and the rows of the horizontal ruler's glyphs.
constexpr int kMajorTickRow = 46, kMajorTickColumn = 48, kGlyphTop = 39, kGlyphBottom = 45;
// The "Don't Save" button of the save question; the layers dialog's Cancel button.
constexpr int kDontSaveX = 75, kDontSaveY = 59, kLayersCancelX = 500, kLayersCancelY = 498;

class ViewLayoutTest : public SessionFixture {
protected:
    ViewLayoutTest() : SessionFixture("view") {}

    void SetUp() override
    {
        SessionFixture::SetUp();
        std::filesystem::create_directories(SCREENS);
    }

    void Quit(const std::string& window)
    {
        ASSERT_TRUE(program_->ChooseMenuItem(window, title_, "File", 999));
        if (std::string asked = program_->WaitForWindow("Tessorand", 5); !asked.empty())
            program_->Click(asked, kDontSaveX, kDontSaveY);
        EXPECT_EQ(program_->WaitForEnd(), 0) << program_->Log();
    }

    // The window's picture, kept under that name in the screens folder.
    static Picture Shot(const std::string& window, const std::string& name)
    {
        std::string path = std::string(SCREENS) + "/" + name;
        Shell("import -window " + window + " " + path);
        std::printf("screenshot: %s\n", path.c_str());
        return Picture(path);
    }

    // Moves the pointer to the client point and waits until the status line shows a new
    // position; answers the first status field's text.
    std::string PositionAt(const std::string& window, int x, int y)
    {
        std::string before = StatusText("InfoRuler0*TArea");
        Shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y + kMenuBar));
        std::string now = before;
        for (int tenth = 0; tenth < 30 && now == before; ++tenth) {
            Shell("sleep 0.1");
            now = StatusText("InfoRuler0*TArea");
        }
        return now;
    }
    std::string StatusText(const std::string& field)
    {
        std::vector<std::string> texts =
            ProgramSession::ShownTexts(ProgramSession::WindowPart(program_->WaitForTree("", 1), title_), field);
        return texts.empty() ? std::string() : texts.back();
    }
    // The world x and y of a position text ("cm x: 5.01    y: 12.5   ").
    static bool ParsePosition(const std::string& text, double* x, double* y)
    {
        size_t ax = text.find("x:"), ay = text.find("y:");
        return ax != std::string::npos && ay != std::string::npos &&
               std::sscanf(text.c_str() + ax + 2, "%lf", x) == 1 && std::sscanf(text.c_str() + ay + 2, "%lf", y) == 1;
    }
    // The line of the dump for the text shown on the widget.
    std::string ShownLine(const std::string& widget)
    {
        std::istringstream part(ProgramSession::WindowPart(program_->WaitForTree(widget), title_));
        for (std::string line; std::getline(part, line);)
            if (line.find("text \"" + widget + "\" ") != std::string::npos)
                return line;
        return "";
    }
};

// Runs of dark pixels along a row or column of the client area: their centres.
std::vector<int> TickCentres(const Picture& picture, bool row, int at, int from, int to)
{
    std::vector<int> centres;
    int start = -1;
    for (int i = from; i <= to; ++i) {
        bool dark = i < to && (row ? picture.Dark(i, at + kMenuBar) : picture.Dark(at, i + kMenuBar));
        if (dark && start < 0)
            start = i;
        if (!dark && start >= 0) {
            centres.push_back((start + i - 1) / 2);
            start = -1;
        }
    }
    return centres;
}

TEST_F(ViewLayoutTest, RulersStatusLineAndDrawingShareOneOriginAndTheStatusFollowsATracker)
{
    std::string window = Open("");
    ASSERT_FALSE(window.empty()) << program_->Log();
    Picture view = Shot(window, "readouts-new-document.png");
    ASSERT_TRUE(view.Valid());
    // The major ticks of both rulers, and the position the status line gives at each.
    std::vector<int> xs = TickCentres(view, true, kMajorTickRow, kContentsLeft, kContentsRight);
    std::vector<int> ys = TickCentres(view, false, kMajorTickColumn, kContentsTop, kContentsBottom);
    ASSERT_GE(xs.size(), 3u);
    ASSERT_GE(ys.size(), 3u);
    EXPECT_EQ(xs.front(), kContentsLeft) << "the drawing's left edge (world 0) starts the ruler: no blank band";
    std::vector<double> worldX, worldY;
    for (int x : xs) {
        double wx = 0, wy = 0;
        ASSERT_TRUE(ParsePosition(PositionAt(window, x, 300), &wx, &wy)) << StatusText("InfoRuler0*TArea");
        worldX.push_back(wx);
    }
    for (int y : ys) {
        double wx = 0, wy = 0;
        ASSERT_TRUE(ParsePosition(PositionAt(window, 300, y), &wx, &wy)) << StatusText("InfoRuler0*TArea");
        worldY.push_back(wy);
    }
    // The ticks stand a whole division apart, and the status line reads the tick's value
    // to within a pixel there: the same origin and scale.
    const double divisionX = worldX[1] - worldX[0], divisionY = worldY[0] - worldY[1];
    ASSERT_GT(divisionX, 0);
    ASSERT_GT(divisionY, 0);
    const double pixelX = divisionX / (xs[1] - xs[0]), pixelY = divisionY / (ys[1] - ys[0]);
    EXPECT_NEAR(worldX[0], 0.0, 1.5 * pixelX) << "the status line at the ruler's 0";
    for (size_t i = 0; i < worldX.size(); ++i)
        EXPECT_NEAR(worldX[i], worldX[0] + double(i) * divisionX, 1.5 * pixelX) << "tick " << i;
    for (size_t i = 0; i < worldY.size(); ++i)
        EXPECT_NEAR(worldY[i], worldY[0] - double(i) * divisionY, 1.5 * pixelY) << "tick " << i;
    for (double value : worldX)
        EXPECT_NEAR(std::remainder(value, divisionX), 0.0, 1.5 * pixelX) << "a tick stands at a round value";

    // While an outline is drawn (the tracker holds the input, the dump waits), the status
    // line on screen follows the pointer.
    program_->Click(window, kToolX, kOutlineToolY, kMenuBar);
    Shell("sleep 0.3");
    program_->Click(window, 200, 200, kMenuBar);
    auto statusShot = [&](int x, int y, const std::string& name) {
        Shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y + kMenuBar) +
              " sleep 0.6");
        std::string path = std::string(ARTIFACTS) + "/" + name;
        Shell("import -window " + window + " -crop 220x20+32+" + std::to_string(576 + kMenuBar) + " +repage " + path);
        return path;
    };
    const std::string first = statusShot(330, 260, "status-tracking-1.png");
    const std::string second = statusShot(250, 330, "status-tracking-2.png");
    EXPECT_NE(Trim(Shell("compare -metric AE " + first + " " + second + " null: 2>&1").output), "0")
        << "the status line stands still while the outline is drawn";
    EXPECT_GT(Picture(second).DarkIn(0, 0, 220, 20), 20) << "the status line shows a position";
    // Removing the only vertex gives the outline up.
    program_->Keys(window, "Delete");
    Quit(window);
}

TEST_F(ViewLayoutTest, ToolButtonsShowIconsThePressedToolAndTheirNames)
{
    std::string window = Open("meshing.tsb");
    ASSERT_FALSE(window.empty()) << program_->Log();
    Picture before = Shot(window, "tools-arrow-pressed.png");
    ASSERT_TRUE(before.Valid());
    // A button's inside (22 x 22 below its frame) in window pixels.
    auto inside = [](int y) { return std::make_pair(5, y - 11 + kMenuBar); };
    auto darkInside = [&](const Picture& p, int y) {
        auto [x0, y0] = inside(y);
        return p.DarkIn(x0, y0, 22, 22);
    };
    // The pressed tool is drawn inverted (mostly dark, its icon light); a released tool shows
    // its icon's dark lines on light.
    EXPECT_GT(darkInside(before, kArrowY), 22 * 22 / 2) << "the current tool shows pressed";
    EXPECT_GT(darkInside(before, kLassoY), 12) << "the lasso's icon";
    EXPECT_LT(darkInside(before, kLassoY), 22 * 22 / 2);
    EXPECT_GT(darkInside(before, kOutlineToolY), 12) << "the outline tool's icon";
    // Icons differ from button to button.
    int differing = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x)
            differing +=
                before.Dark(5 + x, kLassoY - 11 + kMenuBar + y) != before.Dark(5 + x, kOutlineToolY - 11 + kMenuBar + y)
                    ? 1
                    : 0;
    EXPECT_GT(differing, 12);

    program_->Click(window, kToolX, kLassoY, kMenuBar);
    program_->WaitForTree("tip \"Lasso\"");
    Shell("sleep 0.5");
    Picture after = Shot(window, "tools-lasso-pressed.png");
    EXPECT_GT(darkInside(after, kLassoY), 22 * 22 / 2) << "the chosen tool shows pressed";
    EXPECT_LT(darkInside(after, kArrowY), 22 * 22 / 2) << "the arrow is released";
    EXPECT_GT(darkInside(after, kArrowY), 12) << "and shows its icon";

    // The name shows while the pointer rests on a button: the dump and the tooltip on screen.
    Shell("xdotool mousemove --window " + window + " " + std::to_string(kToolX) + " " +
          std::to_string(kOutlineToolY + kMenuBar));
    std::string tree = program_->WaitForTree("tip \"Outline\"");
    EXPECT_NE(ProgramSession::WindowPart(tree, title_).find("  tip \"Outline\"\n"), std::string::npos);
    Shell("sleep 1.5");
    std::string root = std::string(SCREENS) + "/tool-tip.png";
    Shell("import -window root " + root);
    Picture screen(root);
    std::string pointer = Shell("xdotool getmouselocation --shell").output;
    int px = std::atoi(pointer.c_str() + pointer.find("X=") + 2),
        py = std::atoi(pointer.c_str() + pointer.find("Y=") + 2);
    // FLTK's tooltips are pale yellow.
    EXPECT_GT(
        screen.Count(px - 10, py, 120, 50,
                     [](uint32_t p) { return (p >> 16) > 0xF0 && ((p >> 8) & 0xFF) > 0xF0 && (p & 0xFF) < 0xE8; }),
        100)
        << "no tooltip near the pointer";
    Shell("xdotool mousemove --window " + window + " 300 300");
    EXPECT_EQ(ProgramSession::WindowPart(program_->WaitForTree("InfoRuler0"), title_).find("  tip "),
              std::string::npos);
    Quit(window);
}

TEST_F(ViewLayoutTest, ScrollBarsShowAndTheWheelAndArrowKeysScroll)
{
    std::string window = Open("aquifer.tsb");
    ASSERT_FALSE(window.empty()) << program_->Log();
    program_->Click(window, kZoomInX, kZoomInY, kMenuBar);
    program_->WaitForTree("\"200\"");
    Shell("sleep 0.5");
    Picture zoomed = Shot(window, "scroll-bars.png");
    ASSERT_TRUE(zoomed.Valid());
    auto grey = [](uint32_t p) { return p == 0xC0C0C0; };
    auto white = [](uint32_t p) { return p == 0xFFFFFF; };
    // The vertical bar: a grey trough with a white thumb; the horizontal one alike.
    const int vbarX = kContentsRight, hbarY = kContentsBottom + kMenuBar;
    EXPECT_GT(zoomed.Count(vbarX + 2, kContentsTop + kMenuBar + 16, 11, 473, grey), 500) << "vertical trough";
    EXPECT_GT(zoomed.Count(vbarX + 2, kContentsTop + kMenuBar + 16, 11, 473, white), 500) << "vertical thumb";
    EXPECT_GT(zoomed.Count(kContentsLeft + 16, hbarY + 2, 533, 11, grey), 500) << "horizontal trough";
    EXPECT_GT(zoomed.Count(kContentsLeft + 16, hbarY + 2, 533, 11, white), 500) << "horizontal thumb";
    EXPECT_GT(zoomed.DarkIn(vbarX + 3, kContentsTop + kMenuBar + 3, 9, 9), 8) << "the up arrow";

    // Each way of scrolling moves the ruler's ticks.
    auto ticks = [&](bool across) {
        Picture now = Shot(window, "scroll-now.png");
        return across ? TickCentres(now, true, kMajorTickRow, kContentsLeft, kContentsRight)
                      : TickCentres(now, false, kMajorTickColumn, kContentsTop, kContentsBottom);
    };
    auto waitForChange = [&](bool across, const std::vector<int>& from) {
        std::vector<int> now = ticks(across);
        for (int tenth = 0; tenth < 30 && now == from; ++tenth) {
            Shell("sleep 0.1");
            now = ticks(across);
        }
        return now;
    };
    const std::string inView = std::to_string(300) + " " + std::to_string(300 + kMenuBar);
    // The first major tick of the ruler along the scrolled direction tells the position.
    std::vector<int> vertical = ticks(false), horizontal = ticks(true);
    ASSERT_FALSE(vertical.empty());
    ASSERT_FALSE(horizontal.empty());
    Shell("xdotool mousemove --window " + window + " " + inView + " sleep 0.3 click 5");
    std::vector<int> wheeled = waitForChange(false, vertical);
    ASSERT_FALSE(wheeled.empty());
    EXPECT_NE(wheeled.front(), vertical.front()) << "the wheel scrolls down";
    EXPECT_EQ(ticks(true).front(), horizontal.front());
    Shell("xdotool click 7");
    std::vector<int> sideways = waitForChange(true, horizontal);
    ASSERT_FALSE(sideways.empty());
    EXPECT_NE(sideways.front(), horizontal.front()) << "the sideways wheel scrolls right";
    program_->Keys(window, "Down");
    std::vector<int> keyed = waitForChange(false, wheeled);
    ASSERT_FALSE(keyed.empty());
    EXPECT_NE(keyed.front(), wheeled.front()) << "Down scrolls";
    program_->Keys(window, "Left");
    std::vector<int> back = waitForChange(true, sideways);
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.front(), horizontal.front()) << "Left scrolls back";
    // With the zoom field taking the keys, the arrows go to it and do not scroll.
    program_->Click(window, kZoomFieldX, kZoomFieldY, kMenuBar);
    Shell("sleep 0.3");
    program_->Keys(window, "Down Down");
    Shell("sleep 0.5");
    ASSERT_FALSE(ticks(false).empty());
    EXPECT_EQ(ticks(false).front(), keyed.front());
    Quit(window);
}

TEST_F(ViewLayoutTest, PenZeroAndTheEmptyPatternShowWellsAndLabelFrames)
{
    std::string window = Open("meshing.tsb");
    ASSERT_FALSE(window.empty()) << program_->Log();
    Picture view = Shot(window, "wells-and-labels.png");
    ASSERT_TRUE(view.Valid());
    // The sample's two wells (one-point contours) are 7 x 7 squares drawn with pen 0.
    for (auto [x, y] : {std::pair{335, 234}, std::pair{562, 404}}) {
        int dark = view.DarkIn(x - 5, y - 5 + kMenuBar, 11, 11);
        EXPECT_GE(dark, 24) << "the well at " << x << "," << y;
        EXPECT_LE(dark, 49) << "the well at " << x << "," << y;
    }
    // A label's frame (pen 0) with its background filled by the empty pattern: a dark line
    // along its top, white inside behind the text.
    int frameTop = -1;
    for (int y = 236; y < 252 && frameTop < 0; ++y)
        if (view.DarkIn(312, y + kMenuBar, 44, 1) >= 40)
            frameTop = y;
    ASSERT_GE(frameTop, 0) << "no label frame below the first well";
    EXPECT_GT(view.Count(312, frameTop + 1 + kMenuBar, 44, 10, [](uint32_t p) { return p == 0xFFFFFF; }), 200);
    Quit(window);
}

TEST_F(ViewLayoutTest, EveryLayerKindAndTheLayersDialogShowTheirTextsWhole)
{
    std::string window = Open("meshing.tsb");
    ASSERT_FALSE(window.empty()) << program_->Log();
    const std::vector<std::pair<std::string, std::string>> layers = {
        {"Domain Outline", "domain"}, {"Mesh", "mesh"}, {"Grid", "grid"}, {"Density", "information"}, {"Maps", "maps"}};
    for (size_t i = 0; i < layers.size(); ++i) {
        if (i > 0)
            program_->Click(window, 200, 14, kMenuBar); // the next layer
        program_->WaitForTree("\"A*LayersCBox\" 8 6 \"" + layers[i].first + "\"");
        PositionAt(window, 300, 300 + int(i));
        Shell("sleep 0.3");
        Picture shot = Shot(window, "main-" + layers[i].second + ".png");
        ASSERT_TRUE(shot.Valid());
        // No major tick runs through a label: above each tick (rows 44 to 49) the glyph rows
        // are clear.
        std::vector<int> xs = TickCentres(shot, true, kMajorTickRow, kContentsLeft, kContentsRight);
        ASSERT_FALSE(xs.empty()) << layers[i].first;
        for (int x : xs)
            EXPECT_EQ(shot.DarkIn(x, kGlyphTop + kMenuBar, 1, 44 - kGlyphTop), 0)
                << layers[i].first << ": the tick at " << x << " crosses its label";
        // The leftmost label starts right of the ruler's first tick, whole.
        EXPECT_GT(shot.DarkIn(kContentsLeft + 2, kGlyphTop + kMenuBar, 24, kGlyphBottom - kGlyphTop + 1), 10)
            << layers[i].first << ": the label of the first tick";
        // The status line stands below the view, clear of the zoom field.
        for (const char* field : {"InfoRuler0*TArea", "InfoRuler*TArea"}) {
            std::string line = ShownLine(field);
            int x = 0, y = 0;
            ASSERT_NE(line.find(field), std::string::npos) << field;
            ASSERT_EQ(std::sscanf(line.c_str() + line.find(field) + std::string(field).size() + 2, "%d %d", &x, &y), 2)
                << line;
            EXPECT_GT(y, 570) << line;
        }
    }
    // The layers dialog, with the Mesh row chosen: names, units and kinds each in their column.
    program_->Click(window, 20, 12);
    ProgramSession::WaitForMenuShown();
    program_->Keys(window, "Right Right Down Return");
    std::string dialog = program_->WaitForWindow("Layers & Parameters");
    ASSERT_FALSE(dialog.empty());
    std::string part =
        ProgramSession::WindowPart(program_->WaitForTree("\"Layers*LayersList\""), "Layers & Parameters");
    program_->Click(dialog, 300, 55);
    Shell("sleep 0.8");
    Picture shot = Shot(dialog, "layers-dialog.png");
    ASSERT_TRUE(shot.Valid());
    part = ProgramSession::WindowPart(program_->WaitForTree(""), "Layers & Parameters");
    std::vector<std::string> texts = ProgramSession::ShownTexts(part, "Layers*LayersList");
    for (const char* text : {"Domain Outline", "Mesh", "Grid", "Density", "Maps", "Domain", "Information"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    // Each text's row of the list: what one column drew ends before the next column's text.
    std::istringstream lines(part);
    std::map<int, std::vector<int>> rows;
    for (std::string line; std::getline(lines, line);) {
        int x = 0, y = 0;
        size_t at = line.find("text \"Layers*LayersList\" ");
        if (at != std::string::npos && std::sscanf(line.c_str() + at + 25, "%d %d", &x, &y) == 2)
            rows[y].push_back(x);
    }
    ASSERT_FALSE(rows.empty());
    for (auto& [y, xs] : rows) {
        std::sort(xs.begin(), xs.end());
        for (size_t i = 1; i < xs.size(); ++i)
            EXPECT_GE(xs[i] - xs[i - 1], 110) << "columns at " << xs[i - 1] << " and " << xs[i] << " in row " << y;
    }
    // The icon columns show whole icons: the current layer's check and every row's eye.
    EXPECT_GT(shot.DarkIn(10, 28, 20, 18 * 5), 8) << "the check of the current layer";
    for (int row = 0; row < 5; ++row)
        EXPECT_GT(shot.DarkIn(32, 28 + 18 * row, 20, 18), 12) << "the eye of row " << row;
    program_->Click(dialog, kLayersCancelX, kLayersCancelY);
    EXPECT_EQ(Shell("timeout 10 sh -c \"while xdotool search --onlyvisible --name '^Layers & Parameters$' >/dev/null "
                    "2>&1; do sleep 0.1; done\"")
                  .status,
              0)
        << "Cancel leaves the dialog open";
    // The session's end stops the program.
}

} // namespace
